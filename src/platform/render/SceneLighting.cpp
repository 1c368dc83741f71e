/*
 * Pairs each lighting value with a name, through which a Fields object can reach it.
 */
#include "platform/render/SceneLighting.h"

#include "platform/assets/Fields.h"

namespace platform {

// A member added to the struct stays unknown to Fields until it gets a line here.
void SceneLighting::DescribeFields(Fields<SceneLighting>& f) {
  f.Field("lightDirection", &SceneLighting::lightDirection)
      .Field("lightColor", &SceneLighting::lightColor)
      .Field("ambient", &SceneLighting::ambient)
      .Field("rim", &SceneLighting::rim)
      .Field("skyTop", &SceneLighting::skyTop)
      .Field("skyHorizon", &SceneLighting::skyHorizon)
      .Field("fogColor", &SceneLighting::fogColor)
      .Field("fogStart", &SceneLighting::fogStart)
      .Field("fogEnd", &SceneLighting::fogEnd);
}

}  // namespace platform
