#pragma once
// The push-notification service, behind an interface of our own. The game has no push
// server: the one service there is only logs its initialisation, once per process however
// many menus ask for it.
#include <string>

namespace platform {
class Resources;
}

namespace game {

class PushNotifications {
 public:
  virtual ~PushNotifications() = default;
  virtual void Initialize(const std::string& appId) = 0;

  // The service the game uses.
  static PushNotifications& Current();
  // The application's identifier from the services' settings ("" when none is set).
  static std::string AppIdSetting(platform::Resources& resources);
};

}  // namespace game
