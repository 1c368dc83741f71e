#pragma once
// A fighter's sex: selects the voice sounds and an enemy's random name.
#include <cstdint>

#include "platform/assets/CodecFwd.h"

namespace game {

enum class cinsiyet : int32_t {
  Male = 0,
  Female = 1,
};

}  // namespace game

template <>
struct platform::EnumNames<game::cinsiyet> {
  static constexpr const char* names[] = {"Male", "Female"};
};
