/*
 * Turns an exception that leaves a command into a message on stderr and an exit code; the handlers
 * for bad input or data return nothing themselves and share the kBadInput at the end.
 */
#include "app/ExitCode.h"

#include <iostream>

#include "app/LevelLaunch.h"
#include "app/UsageError.h"
#include "match/FighterSetUpError.h"
#include "platform/assets/AssetError.h"
#include "platform/core/JsonReadError.h"
#include "platform/input/ScriptedInput.h"

namespace app {

int RunReportingErrors(const std::function<int()>& command) {
  try {
    return command();
  } catch (const UsageError& e) {
    std::cerr << "orange-alley: " << e.what() << "\n";
  } catch (const LaunchError& e) {
    std::cerr << "orange-alley: " << e.what() << "\n";
  } catch (const game::FighterSetUpError& e) {
    std::cerr << "cannot set up the level: " << e.what() << "\n";
  } catch (const platform::AssetError& e) {
    std::cerr << "bad data: " << e.what() << "\n";
  } catch (const platform::ScriptError& e) {
    std::cerr << "bad input script: " << e.what() << "\n";
  } catch (const platform::JsonReadError& e) {
    std::cerr << "bad data: " << e.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "orange-alley: " << e.what() << "\n";
    // Returns here to avoid the shared kBadInput. This handler must stay last, since it would also
    // catch LaunchError and other derived types.
    return ExitCode::kFailed;
  }
  return ExitCode::kBadInput;
}

}  // namespace app
