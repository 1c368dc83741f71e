/*
 * Takes SDL events off the queue once per Pump and gives each to the first handler that claims it.
 * Quit, window events and F11 are dealt with first, then a focused text field, the keyboard feed,
 * the gamepad feed and finally the pointer code. The flag textInput_ decides whether keys type or
 * play. It is compared with the UI's wish only after the queue is empty, so one batch of events is
 * handled in one mode throughout.
 */
#include "app/WindowEvents.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/GamepadFeed.h"
#include "platform/input/Input.h"
#include "platform/input/KeyboardFeed.h"
#include "platform/render/Window.h"
#include "platform/ui/UiEvents.h"
#include "scenes/GamepadSetup.h"

namespace app {
namespace {

// Mouse and touch ids must not collide: fingers count from 1, the mouse is UiEvents::kMouse.
int FingerId(SDL_FingerID id) { return static_cast<int>(id & 0x3fffffff) + 1; }

}  // namespace

WindowEvents::WindowEvents(platform::Engine& engine, platform::Window& window)
    : engine_(engine),
      window_(window),
      keyboard_(std::make_unique<platform::KeyboardFeed>(engine.input())),
      gamepad_(std::make_unique<platform::GamepadFeed>(engine.input(), game::LoadGamepadBindings(engine.resources()))) {
  // SDL can start with text input already on. Stopping it here matches textInput_, which begins
  // false, so SyncTextInput acts on the first real change.
  SDL_StopTextInput();
  SyncScreen();
}

// Defined here because the header only forward-declares the two feeds, and unique_ptr needs their
// full types to delete them.
WindowEvents::~WindowEvents() = default;

void WindowEvents::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  SyncTextInput();
}

void WindowEvents::SyncScreen() { platform::Screen::SetSize(window_.drawableWidth(), window_.drawableHeight()); }

void WindowEvents::SyncTextInput() {
  const bool wanted = platform::UiEvents::WantsTextInput();
  // Only a change goes further; otherwise held keys would be released every frame while a field
  // has focus.
  if (wanted == textInput_) return;
  textInput_ = wanted;
  if (wanted) {
    // The keyboard types now; the fighter must not keep walking on a held key.
    keyboard_->ReleaseAll();
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void WindowEvents::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      engine_.Quit();
      return;
    case SDL_WINDOWEVENT:
      HandleWindow(e);
      return;
    case SDL_KEYDOWN:
      // A held key sends repeats, which would flip the window back and forth.
      if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
        window_.ToggleFullscreen();
        SyncScreen();
        return;
      }
      break;
    default:
      break;
  }
  if (HandleText(e)) return;
  if (!textInput_ && keyboard_->Handle(e)) return;
  if (gamepad_->Handle(e)) return;
  HandlePointer(e);
}

void WindowEvents::HandleWindow(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      SyncScreen();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The key-up may go to another window once focus is gone, which would leave the key held
      // here.
      keyboard_->ReleaseAll();
      platform::UiEvents::CancelPointers();
      break;
    default:
      break;
  }
}

bool WindowEvents::HandleText(const SDL_Event& e) {
  if (!textInput_) return false;
  if (e.type == SDL_TEXTINPUT) {
    platform::UiEvents::TextInput(e.text.text);
    return true;
  }
  if (e.type == SDL_KEYDOWN) {
    if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) platform::UiEvents::Backspace();
    if (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) {
      platform::UiEvents::Submit();
    }
    // Other keys are swallowed too, so nothing typed into a field reaches the keyboard feed.
    return true;
  }
  return e.type == SDL_KEYUP;
}

void WindowEvents::HandlePointer(const SDL_Event& e) {
  const float w = static_cast<float>(window_.drawableWidth());
  const float h = static_cast<float>(window_.drawableHeight());
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_.sdl(), &ww, &wh);
  // Window coordinates (y down) to drawable pixels (y up).
  const auto mouse = [&](int x, int y) {
    // With a 640x360 window and a 1280x720 drawable, a click at (160, 90) becomes (320, 540).
    return platform::Vec2(static_cast<float>(x) * w / static_cast<float>(ww),
                          h - static_cast<float>(y) * h / static_cast<float>(wh));
  };
  // SDL gives finger positions as fractions of the window, so they need no window size: (0.25,
  // 0.25) on 1280x720 is (320, 540).
  const auto finger = [&](float x, float y) { return platform::Vec2(x * w, (1.0f - y) * h); };
  using platform::UiEvents;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events under this id. Skipping them keeps one finger
      // from pressing twice, as the finger events below handle it.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        UiEvents::PointerDown(UiEvents::kMouse, mouse(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        UiEvents::PointerUp(UiEvents::kMouse, mouse(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) UiEvents::PointerMove(UiEvents::kMouse, mouse(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
      UiEvents::PointerDown(FingerId(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      UiEvents::PointerMove(FingerId(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      UiEvents::PointerUp(FingerId(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
      break;
    default:
      break;
  }
}

}  // namespace app
