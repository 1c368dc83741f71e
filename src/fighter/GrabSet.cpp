/*
 * Binds a held combo's data names, requiring the blows and the escape; `_comboInd` stays unbound
 * because it is run-time state.
 */
#include "fighter/GrabSet.h"
#include "fighter/DataAssetCodec.h"

#include "platform/assets/Fields.h"

namespace game {

void GrabSet::DescribeFields(platform::Fields<GrabSet>& f) {
  f.Field("_grapPosition", &GrabSet::_grapPosition)
      .Field("_releaseTime", &GrabSet::_releaseTime)
      .Required("_grabbCombos", &GrabSet::_grabbCombos)
      .Required("_escape", &GrabSet::_escape);
}

}  // namespace game
