/*
 * Ties the names "pitch" and "gain" to their members for the field decoder.
 */
#include "platform/audio/VariantSpread.h"

#include "platform/assets/Fields.h"

namespace platform {

void VariantSpread::DescribeFields(Fields<VariantSpread>& f) {
  f.Field("pitch", &VariantSpread::pitch).Field("gain", &VariantSpread::gain);
}

}  // namespace platform
