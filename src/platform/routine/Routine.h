#pragma once
// Stepped routines as C++20 coroutines. A member function returning Routine is started
// with Behaviour::StartCoroutine; its first step runs at once, inside that call, and each
// co_await of NextFrame, WaitForSeconds or WaitForSecondsRealtime ends a step.
//
// A routine holds a raw `this` of its owner: the owner's scene stops it when the owner is
// deactivated or destroyed. Take parameters by value (a reference would dangle) and never
// write a capturing lambda as a coroutine.
#include <coroutine>
#include <utility>

namespace platform {

enum class WaitKind { None, NextFrame, GameTime, RealTime };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float until = 0.0f;     // for the time waits
    int frame = 0;          // frame in which a NextFrame wait was asked
    bool resuming = false;  // a step is on the stack: stopping it must wait until it returns
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // A step that throws ends its routine only: the error is logged and the game goes on.
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Hands the coroutine to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Resumes in the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes once game time (scaled) has advanced by the given seconds.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes once real (unscaled) time has advanced by the given seconds.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace platform
