/*
 * Describes the light's fields for reflection and registers the light with the RenderService while
 * it is enabled.
 */
#include "platform/render/Light.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderService.h"

namespace sl {

void Light::reflect(Reflect<Light>& r) {
  r.field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("shadows", &Light::shadows)
      .field("shadowStrength", &Light::shadowStrength)
      .field("shadowDistance", &Light::shadowDistance);
}

// Builds a fresh copy on each call, so changes to the fields or the transform show in the next
// one.
SceneLighting::Sun Light::sun() const {
  SceneLighting::Sun s;
  s.enabled = true;
  s.direction = transform().forward();
  // The sun's colour has three components, so alpha is dropped.
  s.color = color;
  s.intensity = intensity;
  s.shadows = shadows;
  s.shadowStrength = shadowStrength;
  s.shadowDistance = shadowDistance;
  return s;
}

// The service is handed this object's own pointer, so onDisable must take back what onEnable
// added.
void Light::onEnable() { gameObject().engine()->service<RenderService>().add(this); }
void Light::onDisable() { gameObject().engine()->service<RenderService>().remove(this); }

}  // namespace sl
