/*
 * Keeps a scene's ambient, sky and fog settings as component fields and copies them into a
 * SceneLighting on request. The component is registered with the RenderService from onEnable to
 * onDisable.
 */
#include "platform/render/Atmosphere.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderService.h"

namespace sl {

void Atmosphere::reflect(Reflect<Atmosphere>& r) {
  r.field("ambient", &Atmosphere::ambient)
      .field("skyTop", &Atmosphere::skyTop)
      .field("skyHorizon", &Atmosphere::skyHorizon)
      .field("skyGround", &Atmosphere::skyGround)
      .field("fog", &Atmosphere::fog)
      .field("fogColor", &Atmosphere::fogColor)
      .field("fogStart", &Atmosphere::fogStart)
      .field("fogEnd", &Atmosphere::fogEnd);
}

void Atmosphere::apply(SceneLighting& lighting) const {
  // The four colours here carry a fourth component that the three-component targets drop, so alpha
  // has no effect on the lighting.
  lighting.ambient = ambient;
  lighting.skyTop = skyTop;
  lighting.skyHorizon = skyHorizon;
  lighting.skyGround = skyGround;
  lighting.fog = fog;
  lighting.fogColor = fogColor;
  lighting.fogStart = fogStart;
  lighting.fogEnd = fogEnd;
}

void Atmosphere::onEnable() { gameObject().engine()->service<RenderService>().add(this); }
void Atmosphere::onDisable() { gameObject().engine()->service<RenderService>().remove(this); }

}  // namespace sl
