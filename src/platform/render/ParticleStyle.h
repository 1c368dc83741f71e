#pragma once
// How each particle of a burst looks: "Spark" a four-pointed star that flies out (hit sparks),
// "Flash" an expanding ring (guard flashes), "Dust" a soft puff that grows and fades (landing
// and jump dust), "Glow" a soft bright disc (the power-up glow on the hands).
#include "platform/assets/CodecFwd.h"

namespace platform {

enum class ParticleStyle { Spark, Flash, Dust, Glow };

}  // namespace platform

template <>
struct platform::EnumNames<platform::ParticleStyle> {
  static constexpr const char* names[] = {"Spark", "Flash", "Dust", "Glow"};
};
