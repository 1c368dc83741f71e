/*
 * Binds the group's three template fields; one left out is not marked as required.
 */
#include "platform/ui/CanvasGroup.h"
#include "platform/assets/Fields.h"

namespace platform {

void CanvasGroup::DescribeFields(Fields<CanvasGroup>& f) {
  f.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace platform
