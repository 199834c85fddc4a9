#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/engine/Reflect.h"
#include "platform/physics/PhysicsLayers.h"

namespace sl {

// What a designer sets on the player's camera, one record per concern. The camera's field table
// lists each record's fields under their own names, so files and the console see them flat.

struct CameraViews {
  static void reflect(Reflect<CameraViews>& r);
  // Which views the player may switch to (the settings can still take the third person away).
  bool allowThirdPerson = true;
  bool allowFirstPerson = true;
};

struct CameraFollow {
  static void reflect(Reflect<CameraFollow>& r);
  // Follow smoothing time, seconds, while the player sits in its normal place. [Limit: >= 0]
  float camSmoothSpeed = 0.075f;
  // Seconds of the landing dip after a fall. [Limit: >= 0]
  float landTime = 0.35f;
  // How deep the landing dip goes, a factor of the fall. [Limit: >= 0]
  float landAmt = 1.f;
};

struct CameraOrbit {
  static void reflect(Reflect<CameraOrbit>& r);
  // Third-person shoulder offset, units: x to the side (negative right), y up from the feet.
  // [Limit: none]
  glm::vec2 offset{-0.45f, 1.45f};
  // Third-person distance limits, units. [Limit: >= 0]
  float minZoom = 1.45f;
  float maxZoom = 10.f;
  // Third-person pitch limits, degrees. [Limit: -90 to 90]
  float verticalMin = -25.f;
  float verticalMax = 85.f;
  // Units: the head height the view returns to, and the distance at which the return to first
  // person completes. [Limit: >= 0]
  float fpZoomHeadHeight = 1.27f;
  float tpModeSwitchZoomDist = 0.65f;
};

struct CameraClipping {
  static void reflect(Reflect<CameraClipping>& r);
  // Radius, units, of the sphere the third person casts toward the camera. [Limit: >= 0]
  float sphereSizeTpCol = 0.3f;
  // Units added to a pull-in; negative keeps the camera in front of the obstacle.
  // [Limit: -1e6 to 1e6]
  float rayTestPadding = -0.5f;
  // What the third person's collision test hits; the player's own layers stay out of it.
  std::uint32_t clipMask = kAllLayers;
};

struct CameraDeathView {
  static void reflect(Reflect<CameraDeathView>& r);
  // The fallen view: degrees of roll [Limit: -180 to 180] and of pitch toward the ground
  // [Limit: -90 to 90], and units it drops [Limit: >= 0].
  float deathRoll = 75.f;
  float deathPitch = 25.f;
  float deathDrop = 1.35f;
};

}  // namespace sl
