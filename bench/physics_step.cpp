// One physics step of 40 standing capsules on a ground, through our layer (sync of moved
// transforms, the Bullet step, the write-back to transforms, contact begin/end) and, side by
// side, in a bare Bullet world holding the same bodies. The ratio of the two is our cost.
// Bodies never sleep in either world: fighters are always awake, and a sleeping heap would
// measure nothing.
//
// Before each step every body is moved a little by code and casts two rays down at the
// ground, as a fighter's walk, ground probe and blob shadow do each frame. Each ray follows
// that body's own move, so it sees a world that changed since the previous ray.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/EngineTypes.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr int kBodies = 40;
constexpr float kStep = 0.02f;
constexpr float kRadius = 0.3f;
constexpr float kHeight = 1.8f;
constexpr int kWarmUpSteps = 50;
// A sideways nudge, back and forth, small enough to keep the grid standing.
constexpr float kNudge = 0.002f;
constexpr float kProbeLift = 0.1f;
constexpr float kProbeLength = 1.5f;

float Nudge(long step) { return step % 2 == 0 ? kNudge : -kNudge; }

// Standing in an 8 x 5 grid, neighbours almost touching.
btVector3 Spot(int i) {
  return btVector3(0.62f * static_cast<float>(i % 8), kHeight * 0.5f + 0.01f, 0.62f * static_cast<float>(i / 8));
}

void BM_OurLayerStep(benchmark::State& state) {
  std::unique_ptr<platform::Engine> owned = bench::QuietEngine();
  platform::Engine& engine = *owned;
  platform::Scene& scene = engine.activeScene();
  const int env = platform::LayerMask::NameToLayer("Environment");
  const int enemy = platform::LayerMask::NameToLayer("Enemy");

  platform::GameObject* ground = scene.CreateGameObject("Ground");
  ground->layer = env;
  ground->transform()->SetPosition(platform::Vec3(0.0f, -0.5f, 0.0f));
  ground->AddComponent<platform::BoxCollider>()->size = platform::Vec3(40.0f, 1.0f, 40.0f);
  std::vector<platform::Rigidbody*> bodies;
  for (int i = 0; i < kBodies; ++i) {
    platform::GameObject* o = scene.CreateGameObject("Fighter" + std::to_string(i));
    o->layer = enemy;
    const btVector3 at = Spot(i);
    o->transform()->SetPosition(platform::Vec3(at.x(), at.y(), at.z()));
    auto* capsule = o->AddComponent<platform::CapsuleCollider>();
    capsule->radius = kRadius;
    capsule->height = kHeight;
    auto* rb = o->AddComponent<platform::Rigidbody>();
    rb->SetMass(70.0f);
    rb->SetConstraints(platform::FreezeRotation);
    bodies.push_back(rb);
  }
  platform::PhysicsWorld& world = scene.System<platform::PhysicsWorld>();
  world.Sync();
  for (platform::Rigidbody* rb : bodies) rb->state()->body->setActivationState(DISABLE_DEACTIVATION);
  const unsigned groundMask = 1u << env;
  long step = 0;
  long hits = 0;
  auto moveProbeAndStep = [&] {
    const float dx = Nudge(step++);
    for (platform::Rigidbody* rb : bodies) {
      platform::Transform* t = rb->transform();
      t->SetPosition(t->position() + platform::Vec3(dx, 0.0f, 0.0f));
      const platform::Vec3 feet = t->position() - platform::Vec3(0.0f, kHeight * 0.5f - kProbeLift, 0.0f);
      platform::RaycastHit hit;
      hits += world.Raycast(feet, platform::Vec3(0.0f, -1.0f, 0.0f), kProbeLength, groundMask, &hit) ? 1 : 0;
      hits += world.Raycast(t->position(), platform::Vec3(0.0f, -1.0f, 0.0f), kProbeLength, groundMask, &hit) ? 1 : 0;
    }
    world.FixedStep(kStep);
  };
  for (int i = 0; i < kWarmUpSteps; ++i) moveProbeAndStep();
  hits = 0;
  for (auto _ : state) moveProbeAndStep();
  state.counters["hits_per_step"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.counters["contacts"] = static_cast<double>(world.contactCount());
  state.counters["manifolds"] = static_cast<double>(world.bullet().getDispatcher()->getNumManifolds());
  state.SetItemsProcessed(state.iterations() * kBodies);
}
// A fixed number of steps, so that the contacts at the end compare between builds.
BENCHMARK(BM_OurLayerStep)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The same scene made directly in Bullet, as plainly as Bullet's own examples make it.
struct BareWorld {
  static constexpr int kBodyGroup = 1;
  static constexpr int kGroundGroup = 2;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape groundShape{btVector3(20.0f, 0.5f, 20.0f)};
  btCapsuleShape capsule{kRadius, kHeight - 2.0f * kRadius};
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  BareWorld() {
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    btRigidBody::btRigidBodyConstructionInfo groundInfo(0.0f, nullptr, &groundShape);
    groundInfo.m_startWorldTransform.setOrigin(btVector3(0.0f, -0.5f, 0.0f));
    bodies.push_back(std::make_unique<btRigidBody>(groundInfo));
    world.addRigidBody(bodies.back().get(), kGroundGroup, -1);
    btVector3 inertia;
    capsule.calculateLocalInertia(70.0f, inertia);
    for (int i = 0; i < kBodies; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(70.0f, nullptr, &capsule, inertia);
      info.m_startWorldTransform.setOrigin(Spot(i));
      bodies.push_back(std::make_unique<btRigidBody>(info));
      btRigidBody& b = *bodies.back();
      b.setAngularFactor(0.0f);
      b.setDamping(0.0f, 1.0f - std::pow(1.0f + 0.05f * kStep, -1.0f / kStep));
      b.setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(&b, kBodyGroup, -1);
    }
  }

  // A teleport as Bullet's manual asks for one: new pose, awake, fresh box.
  void Move(btRigidBody& b, float dx) {
    btTransform pose = b.getCenterOfMassTransform();
    pose.setOrigin(pose.getOrigin() + btVector3(dx, 0.0f, 0.0f));
    b.setCenterOfMassTransform(pose);
    b.activate(true);
    world.updateSingleAabb(&b);
  }

  bool GroundBelow(const btVector3& from) {
    btCollisionWorld::ClosestRayResultCallback ray(from, from - btVector3(0.0f, kProbeLength, 0.0f));
    ray.m_collisionFilterGroup = -1;
    ray.m_collisionFilterMask = kGroundGroup;
    ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    return ray.hasHit();
  }
  ~BareWorld() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
};

void BM_BareBulletStep(benchmark::State& state) {
  BareWorld bare;
  long step = 0;
  long hits = 0;
  auto moveProbeAndStep = [&] {
    const float dx = Nudge(step++);
    for (size_t i = 1; i < bare.bodies.size(); ++i) {
      btRigidBody& b = *bare.bodies[i];
      bare.Move(b, dx);
      const btVector3 centre = b.getCenterOfMassPosition();
      hits += bare.GroundBelow(centre - btVector3(0.0f, kHeight * 0.5f - kProbeLift, 0.0f)) ? 1 : 0;
      hits += bare.GroundBelow(centre) ? 1 : 0;
    }
    bare.world.stepSimulation(kStep, 0);
  };
  for (int i = 0; i < kWarmUpSteps; ++i) moveProbeAndStep();
  hits = 0;
  for (auto _ : state) moveProbeAndStep();
  state.counters["hits_per_step"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.counters["manifolds"] = static_cast<double>(bare.dispatcher.getNumManifolds());
  state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_BareBulletStep)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
