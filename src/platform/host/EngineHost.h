#pragma once
// A complete engine: the core engine with its input, resources and preferences attached.
// Programs, tests and benchmarks build this one; the core layer alone has none of them.
#include "platform/core/Engine.h"

namespace platform {

class EngineHost : public Engine {
 public:
  explicit EngineHost(EngineOptions options = {});
};

}  // namespace platform
