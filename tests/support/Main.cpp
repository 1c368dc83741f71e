#include <gtest/gtest.h>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Log lines stay readable by tests without flooding the output.
  platform::Log::SetEcho(false);
  return RUN_ALL_TESTS();
}
