#pragma once
// The push-notification service of a game without a push server: initialising writes one
// log line naming the identifier, the first time only.
#include <string>

#include "services/PushNotifications.h"

namespace game {

class LogPushNotifications : public PushNotifications {
 public:
  static constexpr const char* kLogPrefix = "push notifications initialised: ";
  void Initialize(const std::string& appId) override;
  bool initialized() const { return initialized_; }

 private:
  bool initialized_ = false;
};

}  // namespace game
