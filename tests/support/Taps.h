#pragma once
// A finger's press and release at the centre of the named UI object, through the same hit
// tests as a real one; the name must be on screen.
#include <string>

namespace testsupport {

void TapByName(const std::string& name);

}  // namespace testsupport
