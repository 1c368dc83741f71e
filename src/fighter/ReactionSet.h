/*
 * Groups a fighter's reaction clips by situation and keeps one table of names and member pointers,
 * ForEachFamily, that both loading and checking walk. DescribeFields binds each family from it,
 * and Validate looks for empty ones in a filled set.
 */
#pragma once
// A fighter's reaction, dodge and death animations (a data asset under
// assets/fighter/reactions/). Every family must hold at least one animation.
#include <string>
#include <vector>

#include "fighter/AnimationO.h"
#include "fighter/DataAsset.h"
#include "platform/assets/CodecFwd.h"

namespace game {

struct ReactionSet {
  static constexpr const char* kFolder = "fighter/reactions/";

  // Twelve hit families: two sides, three body areas and two strengths, 2 x 3 x 2.
  std::vector<AnimationO> _leftFaceWeak, _rightFaceWeak, _leftFaceHeavy, _rightFaceHeavy;
  std::vector<AnimationO> _leftBodyWeak, _rightBodyWeak, _leftBodyHeavy, _rightBodyHeavy;
  std::vector<AnimationO> _leftLegWeak, _rightLegWeak, _leftLegHeavy, _rightLegHeavy;
  std::vector<AnimationO> _ground;
  std::vector<AnimationO> _leftFaceEskiv, _rightFaceEskiv;
  std::vector<AnimationO> _diesGround, _diesStandingUp, _diesStand;
  // Not in the list below, so DescribeFields does not bind it.
  std::string _assetName;

  // The eighteen families in declaration order, with their names.
  template <class Fn>
  static void ForEachFamily(Fn fn) {
    // A family missing from this list would be neither read nor checked. `fn` gets pointers to
    // members, not to data, so one list serves both the field binding, which has no set at hand,
    // and the check of a finished one.
    fn("_leftFaceWeak", &ReactionSet::_leftFaceWeak);
    fn("_rightFaceWeak", &ReactionSet::_rightFaceWeak);
    fn("_leftFaceHeavy", &ReactionSet::_leftFaceHeavy);
    fn("_rightFaceHeavy", &ReactionSet::_rightFaceHeavy);
    fn("_leftBodyWeak", &ReactionSet::_leftBodyWeak);
    fn("_rightBodyWeak", &ReactionSet::_rightBodyWeak);
    fn("_leftBodyHeavy", &ReactionSet::_leftBodyHeavy);
    fn("_rightBodyHeavy", &ReactionSet::_rightBodyHeavy);
    fn("_leftLegWeak", &ReactionSet::_leftLegWeak);
    fn("_rightLegWeak", &ReactionSet::_rightLegWeak);
    fn("_leftLegHeavy", &ReactionSet::_leftLegHeavy);
    fn("_rightLegHeavy", &ReactionSet::_rightLegHeavy);
    fn("_ground", &ReactionSet::_ground);
    fn("_leftFaceEskiv", &ReactionSet::_leftFaceEskiv);
    fn("_rightFaceEskiv", &ReactionSet::_rightFaceEskiv);
    fn("_diesGround", &ReactionSet::_diesGround);
    fn("_diesStandingUp", &ReactionSet::_diesStandingUp);
    fn("_diesStand", &ReactionSet::_diesStand);
  }
  static void DescribeFields(platform::Fields<ReactionSet>& f);
  static void Validate(const ReactionSet& set, platform::DecodeContext& ctx) {
    ForEachFamily([&](const char* name, std::vector<AnimationO> ReactionSet::*member) {
      if ((set.*member).empty()) {
        // An empty list is reported under its own name, so the scope is opened before Fail is
        // called.
        platform::PathScope scope(ctx, name);
        ctx.Fail("at least one animation in every reaction family");
      }
    });
  }
};

}  // namespace game
