// The camera's view: the side view shows +z to the right, projections and the frustum planes
// agree, and the main camera is found by tag first.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace {

using platform::Vec3;

class CameraView : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::GameObject* o = world.scene().CreateGameObject("Camera");
    o->tag = "MainCamera";
    // The follow camera's pose: 13 along +x from the target, 3 up, looking along -x.
    o->transform()->SetPosition({13, 3, 0});
    o->transform()->SetEulerAngles({6.3f, -90, 0});
    camera = o->AddComponent<platform::Camera>();
  }
  testsupport::TestWorld world;
  platform::Camera* camera = nullptr;
};

TEST_F(CameraView, PlusZIsToTheRightAndUpIsUp) {
  const Vec3 center = camera->WorldToScreenPoint({0, 1.6f, 0});
  const Vec3 right = camera->WorldToScreenPoint({0, 1.6f, 2});
  const Vec3 up = camera->WorldToScreenPoint({0, 3.0f, 0});
  EXPECT_NEAR(center.x, 960, 1.0f);
  EXPECT_GT(right.x, center.x + 100);
  EXPECT_GT(up.y, center.y + 50);
  EXPECT_NEAR(center.z, 13.0f, 0.2f);
}

TEST_F(CameraView, ThePointItLooksAtIsInTheMiddleOfTheScreen) {
  const Vec3 ahead = camera->transform()->position() + camera->transform()->forward() * 20.0f;
  const Vec3 p = camera->WorldToScreenPoint(ahead);
  EXPECT_NEAR(p.x, 960, 0.5f);
  EXPECT_NEAR(p.y, 540, 0.5f);
  EXPECT_NEAR(p.z, 20, 1e-3f);
}

TEST_F(CameraView, FrustumPlanesBoundWhatTheScreenShows) {
  const auto planes = camera->FrustumPlanes();
  const auto inside = [&](const Vec3& p) {
    for (const auto& plane : planes) {
      if (plane.GetDistanceToPoint(p) < -1e-3f) return false;
    }
    return true;
  };
  EXPECT_TRUE(inside({0, 1, 0}));
  EXPECT_FALSE(inside({20, 1, 0}));  // behind the camera
  EXPECT_FALSE(inside({0, 1, 40}));  // far off to the right
  EXPECT_FALSE(inside({0, 30, 0}));  // above the top edge
  // The left plane's closest point to the target lies at smaller z than the right plane's:
  // the playable strip between them follows the camera.
  const Vec3 target{0, 0, 0};
  const float left = planes[0].ClosestPointOnPlane(target).z;
  const float right = planes[1].ClosestPointOnPlane(target).z;
  EXPECT_LT(left, -3.0f);
  EXPECT_GT(right, 3.0f);
  EXPECT_NEAR(left, -right, 0.05f);
  // A point on the left plane projects to the screen's left edge.
  const Vec3 edge = camera->WorldToScreenPoint(planes[0].ClosestPointOnPlane(target));
  EXPECT_NEAR(edge.x, 0, 1.0f);
}

TEST_F(CameraView, AWiderScreenSeesFurtherToTheSides) {
  const auto inView = [&](const Vec3& p) {
    for (const auto& plane : camera->FrustumPlanes()) {
      if (plane.GetDistanceToPoint(p) < 0.0f) return false;
    }
    return true;
  };
  const Vec3 side{0, 1, 9.5f};
  EXPECT_FALSE(inView(side));
  platform::Screen::SetSize(2400, 1080);
  EXPECT_TRUE(inView(side));
  EXPECT_FALSE(inView({0, 1, 12.0f}));
}

TEST_F(CameraView, TheTaggedCameraIsTheMainOneEvenWhenAnotherCameFirst) {
  EXPECT_EQ(platform::Camera::main(), camera);
  testsupport::TestWorld other;
  platform::Camera* first = other.scene().CreateGameObject("A")->AddComponent<platform::Camera>();
  platform::GameObject* tagged = other.scene().CreateGameObject("B");
  tagged->tag = "MainCamera";
  platform::Camera* main = tagged->AddComponent<platform::Camera>();
  EXPECT_EQ(platform::Camera::main(), main);
  tagged->SetActive(false);
  EXPECT_EQ(platform::Camera::main(), first);
}

}  // namespace
