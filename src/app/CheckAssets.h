#pragma once
#include <string>

namespace app {

// Validates every designer file; prints each problem; 0 when all is well, 2 otherwise.
int CheckAssets(const std::string& assetsDir);

}  // namespace app
