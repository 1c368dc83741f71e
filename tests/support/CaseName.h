#pragma once
// Names for the cases of parametrised tests. Without them GoogleTest names a case by its index
// and shows its bytes; with them `ctest -R` finds a case by what it tests, in every build.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testsupport {

// "one-shot at scale 0" -> "OneShotAtScale0": letters and digits kept, each word capitalised.
std::string Identifier(std::string_view text);

// 0.25 -> "0_25", -0.3 -> "Minus0_3": a number inside a test name.
std::string Decimal(float value);

// Names each case after its `name` member.
struct ByName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return Identifier(info.param.name);
  }
};

}  // namespace testsupport
