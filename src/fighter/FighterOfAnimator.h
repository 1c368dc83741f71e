#pragma once
// The fighter an animator state hook acts on: the CharacterControl on the parent of the
// animator's object (the model).
#include "fighter/CharacterControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

inline CharacterControl* FighterOfAnimator(platform::Animator& animator) {
  platform::Transform* parent = animator.transform()->parent();
  return parent ? parent->gameObject()->GetComponent<CharacterControl>() : nullptr;
}

}  // namespace game
