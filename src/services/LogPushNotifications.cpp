/*
 * Logs the first initialisation; later calls return early, even with a different identifier.
 */
#include "services/LogPushNotifications.h"

#include "platform/core/Log.h"

namespace game {

void LogPushNotifications::Initialize(const std::string& appId) {
  if (initialized_) return;
  initialized_ = true;
  platform::Log::Info(kLogPrefix + appId);
}

}  // namespace game
