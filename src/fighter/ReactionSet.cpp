/*
 * Makes all eighteen families required by walking ForEachFamily, so the data names follow that one
 * list.
 */
#include "fighter/ReactionSet.h"
#include "fighter/DataAssetCodec.h"

#include "platform/assets/Fields.h"

namespace game {

void ReactionSet::DescribeFields(platform::Fields<ReactionSet>& f) {
  ForEachFamily([&f](const char* name, std::vector<AnimationO> ReactionSet::*member) { f.Required(name, member); });
}

}  // namespace game
