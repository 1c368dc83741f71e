/*
 * Connects the Animator component to its runtime and to the scene's animator system. Parameter,
 * layer, state and override calls go straight to the runtime, which holds the playing state, while
 * this class keeps the designer values and the registration. Awake loads the controller, OnEnable
 * registers with the system, and both OnDisable and the destructor unregister.
 */
#include "platform/anim/Animator.h"
#include "platform/assets/Fields.h"

#include "platform/anim/AnimatorRuntime.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Scene.h"

namespace platform {

// The runtime gets a reference to an animator still under construction: the designer values hold
// their defaults, and system_ and order_, declared after runtime_, are not yet initialized.
// Loading the controller therefore has to wait for Awake.
Animator::Animator() : runtime_(std::make_unique<AnimatorRuntime>(*this)) {}

// Must be defined in this file, where AnimatorRuntime is a complete type, because the header only
// forward-declares it and the unique_ptr has to delete it. The null test covers an animator that
// was never registered or whose system has already ended.
Animator::~Animator() {
  if (system_) system_->Unregister(this);
}

void Animator::DescribeFields(Fields<Animator>& f) {
  f.Field("controller", &Animator::controller)
      .Field("applyRootMotion", &Animator::applyRootMotion)
      .Field("speed", &Animator::speed)
      .Field("unscaledTime", &Animator::unscaledTime);
}

void Animator::SetTrigger(const std::string& name) { runtime_->SetTrigger(name, true); }
// Setting and resetting share one runtime call; the flag tells them apart.
void Animator::ResetTrigger(const std::string& name) { runtime_->SetTrigger(name, false); }
void Animator::SetBool(const std::string& name, bool value) { runtime_->SetBool(name, value); }
bool Animator::GetBool(const std::string& name) const { return runtime_->GetBool(name); }
void Animator::SetFloat(const std::string& name, float value) { runtime_->SetFloat(name, value); }
void Animator::SetFloat(const std::string& name, float value, float dampTime, float deltaTime) {
  runtime_->SetFloatDamped(name, value, dampTime, deltaTime);
}
float Animator::GetFloat(const std::string& name) const { return runtime_->GetFloat(name); }
bool Animator::HasParameter(const std::string& name) const { return runtime_->HasParameter(name); }

int Animator::layerCount() const { return runtime_->layerCount(); }
int Animator::GetLayerIndex(const std::string& name) const { return runtime_->GetLayerIndex(name); }
float Animator::GetLayerWeight(int layer) const { return runtime_->GetLayerWeight(layer); }
void Animator::SetLayerWeight(int layer, float weight) { runtime_->SetLayerWeight(layer, weight); }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const { return runtime_->StateInfo(layer); }
bool Animator::IsInTransition(int layer) const { return runtime_->IsInTransition(layer); }
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  runtime_->Play(state, layer, normalizedTime);
}

void Animator::SetOverride(const std::string& stateName, const AnimationClipRef& clip) {
  runtime_->SetOverride(stateName, clip);
}
AnimationClipRef Animator::GetOverride(const std::string& stateName) const { return runtime_->GetOverride(stateName); }
void Animator::ClearOverrides() { runtime_->ClearOverrides(); }
void Animator::Rebind() { runtime_->Rebind(); }

void Animator::Advance(float dt) { runtime_->Advance(dt); }

void Animator::Awake() {
  // Loading here makes a bad controller an error when the object is made, not mid-fight.
  runtime_->EnsureController();
}

void Animator::OnEnable() { scene()->System<AnimatorSystem>().Register(this); }

void Animator::OnDisable() {
  if (system_) system_->Unregister(this);
}

}  // namespace platform
