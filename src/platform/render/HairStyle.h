#pragma once
// Hair shapes of the vinyl-toy figures.
#include "platform/assets/CodecFwd.h"

namespace platform {

enum class HairStyle { Short, Spiky, Bald, Mohawk, Ponytail, Long, Bun };

}  // namespace platform

template <>
struct platform::EnumNames<platform::HairStyle> {
  static constexpr const char* names[] = {"Short", "Spiky", "Bald", "Mohawk", "Ponytail", "Long", "Bun"};
};
