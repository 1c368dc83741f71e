/*
 * Gives each UI test its own world and builds widgets in it from code instead of templates. A test
 * makes a canvas first, then hangs elements under it by parent, and presses them at the point
 * Center returns. Buttons are elements with an image, anchored at the parent's {0, 0} corner.
 */
#pragma once
// A canvas in a test world and small builders for widgets on it.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace uitest {

using platform::Vec2;

class UiFixture : public ::testing::Test {
 protected:
  testsupport::TestWorld world;
  platform::Scene& scene() { return world.scene(); }
  platform::UiSystem& ui() { return scene().System<platform::UiSystem>(); }

  platform::GameObject* NewCanvas(int sortingOrder = 0, platform::Scene* in = nullptr) {
    // Without a scene given, the canvas goes into the test world's own.
    platform::Scene& s = in ? *in : scene();
    platform::GameObject* o = s.CreateGameObject("Canvas");
    o->AddComponent<platform::Canvas>()->sortingOrder = sortingOrder;
    return o;
  }
  // An element anchored at a point of its parent, with its centre `position` away from it.
  platform::GameObject* Element(const std::string& name, platform::GameObject* parent, Vec2 anchor, Vec2 position,
                                Vec2 size) {
    // Created in the parent's scene, so it also works under a canvas made in another scene.
    platform::GameObject* o = parent->scene()->CreateGameObject(name, parent->transform());
    o->AddComponent<platform::RectTransform>()->Place(anchor, position, size);
    return o;
  }
  platform::Button* NewButton(const std::string& name, platform::GameObject* parent, Vec2 position, Vec2 size,
                              int* clicks) {
    platform::GameObject* o = Element(name, parent, Vec2(0.0f), position, size);
    o->AddComponent<platform::Image>();
    platform::Button* b = o->AddComponent<platform::Button>();
    // The listener keeps the pointer, so the counter has to outlive any click on the button.
    if (clicks) b->AddListener([clicks] { ++*clicks; });
    return b;
  }
  // The element must have a centre to report, as the result is unwrapped here.
  Vec2 Center(const platform::GameObject* o) { return platform::UiEvents::CenterOf(o).value(); }
};

}  // namespace uitest
