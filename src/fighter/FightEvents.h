#pragma once
// The fight's publish/subscribe hub: one channel per event kind of FightEventTypes.h. Handlers
// run synchronously, in the order they subscribed, at the point the fighter publishes, so a
// subscriber sees the fight exactly as the step left it.
#include <cstddef>
#include <deque>
#include <functional>
#include <tuple>

#include "fighter/FightEventTypes.h"

namespace game {

template <class Event>
class FightChannel {
 public:
  using Handler = std::function<void(const Event&)>;

  void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }

  void Publish(const Event& event) const {
    // A handler may subscribe another one while the event is delivered: a deque keeps the
    // running handler where it is, and the index reaches the new one too.
    for (std::size_t i = 0; i < handlers_.size(); ++i) handlers_[i](event);
  }

 private:
  std::deque<Handler> handlers_;
};

class FightEvents {
 public:
  FightEvents() = default;
  // Handlers hold on to their owner: a copied owner starts with a hub of its own.
  FightEvents(const FightEvents&) {}
  FightEvents& operator=(const FightEvents&) { return *this; }

  template <class Event>
  void Subscribe(typename FightChannel<Event>::Handler handler) {
    std::get<FightChannel<Event>>(channels_).Subscribe(std::move(handler));
  }

  template <class Event>
  void Publish(const Event& event) const {
    std::get<FightChannel<Event>>(channels_).Publish(event);
  }

 private:
  std::tuple<FightChannel<SoundRequested>, FightChannel<MusicRequested>, FightChannel<CameraShakeRequested>,
             FightChannel<SlowMotionRequested>, FightChannel<HealthChanged>, FightChannel<HitTextRequested>,
             FightChannel<InfoTextRequested>, FightChannel<PowerUpBarGained>, FightChannel<PowerUpBarLost>,
             FightChannel<BlinkRequested>, FightChannel<FighterDied>, FightChannel<PoweringUpStarted>,
             FightChannel<CameraCloseInRequested>, FightChannel<CameraCloseInEnded>, FightChannel<PowerUpAnnounced>,
             FightChannel<PoweringUpEnded>, FightChannel<PowerUpEnded>>
      channels_;
};

}  // namespace game
