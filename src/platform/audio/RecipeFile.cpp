/*
 * Binds the two arrays of a recipe document; RecipeBook::Add refuses one where both are empty.
 */
#include "platform/audio/RecipeFile.h"

#include "platform/assets/Fields.h"

namespace platform {

void RecipeFile::DescribeFields(Fields<RecipeFile>& f) {
  f.Field("sounds", &RecipeFile::sounds).Field("music", &RecipeFile::music);
}

}  // namespace platform
