/*
 * Ties the camera's designer settings to the names they are loaded under and to the ranges they
 * must keep; the records share one flat list, so a new field needs a name that no other record
 * uses.
 */
#include "player/CameraParameters.h"

namespace sl {

void CameraViews::reflect(Reflect<CameraViews>& r) {
  r.field("allowThirdPerson", &CameraViews::allowThirdPerson).field("allowFirstPerson", &CameraViews::allowFirstPerson);
}

void CameraFollow::reflect(Reflect<CameraFollow>& r) {
  // Zero is usable for landTime and landAmt: either one leaves no landing dip.
  r.field("camSmoothSpeed", &CameraFollow::camSmoothSpeed)
      .nonNegative()
      .field("landTime", &CameraFollow::landTime)
      .nonNegative()
      .field("landAmt", &CameraFollow::landAmt)
      .nonNegative();
}

void CameraOrbit::reflect(Reflect<CameraOrbit>& r) {
  // The zoom and pitch pairs are later passed to std::clamp, which requires that the minimum is
  // not above the maximum.
  r.field("offset", &CameraOrbit::offset)
      .field("minZoom", &CameraOrbit::minZoom)
      .nonNegative()
      .field("maxZoom", &CameraOrbit::maxZoom)
      .nonNegative()
      .field("verticalMin", &CameraOrbit::verticalMin)
      .limit(-90.0, 90.0)
      .field("verticalMax", &CameraOrbit::verticalMax)
      .limit(-90.0, 90.0)
      .field("fpZoomHeadHeight", &CameraOrbit::fpZoomHeadHeight)
      .nonNegative()
      .field("tpModeSwitchZoomDist", &CameraOrbit::tpModeSwitchZoomDist)
      .nonNegative();
}

void CameraClipping::reflect(Reflect<CameraClipping>& r) {
  r.field("sphereSizeTpCol", &CameraClipping::sphereSizeTpCol)
      .nonNegative()
      .field("rayTestPadding", &CameraClipping::rayTestPadding)
      .worldSized()
      .field("clipMask", &CameraClipping::clipMask);
}

void CameraDeathView::reflect(Reflect<CameraDeathView>& r) {
  r.field("deathRoll", &CameraDeathView::deathRoll)
      .limit(-180.0, 180.0)
      .field("deathPitch", &CameraDeathView::deathPitch)
      .limit(-90.0, 90.0)
      .field("deathDrop", &CameraDeathView::deathDrop)
      .nonNegative();
}

}  // namespace sl
