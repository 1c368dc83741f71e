#include "services/PushNotifications.h"

#include "services/LogPushNotifications.h"
#include "services/ServiceSettings.h"

namespace game {

PushNotifications& PushNotifications::Current() {
  // One per process, as a platform's push registration is.
  static LogPushNotifications service;
  return service;
}

std::string PushNotifications::AppIdSetting(platform::Resources& resources) {
  return ServiceSettings::Load(resources).push.appId;
}

}  // namespace game
