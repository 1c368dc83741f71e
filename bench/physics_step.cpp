// One physics step of 40 standing capsules on a ground, through our layer (sync of moved
// transforms, the Bullet step, the write-back to transforms, contact begin/end) and, side by
// side, in a bare Bullet world holding the same bodies. The ratio of the two is our cost.
// Bodies never sleep in either world: fighters are always awake, and a sleeping heap would
// measure nothing.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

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
  for (int i = 0; i < kWarmUpSteps; ++i) world.FixedStep(kStep);
  for (auto _ : state) world.FixedStep(kStep);
  state.counters["contacts"] = static_cast<double>(world.contactCount());
  state.counters["manifolds"] = static_cast<double>(world.bullet().getDispatcher()->getNumManifolds());
  state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_OurLayerStep)->Unit(benchmark::kMicrosecond);

// The same scene made directly in Bullet, as plainly as Bullet's own examples make it.
struct BareWorld {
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
    world.addRigidBody(bodies.back().get());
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
      world.addRigidBody(&b);
    }
  }
  ~BareWorld() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
};

void BM_BareBulletStep(benchmark::State& state) {
  BareWorld bare;
  for (int i = 0; i < kWarmUpSteps; ++i) bare.world.stepSimulation(kStep, 0);
  for (auto _ : state) bare.world.stepSimulation(kStep, 0);
  state.counters["manifolds"] = static_cast<double>(bare.dispatcher.getNumManifolds());
  state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
