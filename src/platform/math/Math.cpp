/*
 * Stateless helpers for stepping, damping and turning numbers, vectors and rotations. Turning
 * between scalar angles goes through deltaAngle, which picks the short way round, and the damping
 * functions keep their only memory in the caller's velocity. Angles pass between functions in
 * degrees and become radians only around glm and trigonometric calls.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace sl::math {
namespace {
constexpr float kEpsilon = 1e-6f;

// Flooring makes negative input wrap upwards: repeat(-90, 360) is 270. The clamp catches rounding
// that would fall just outside the range.
float repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.f, length); }
}  // namespace

float clamp01(float t) { return std::clamp(t, 0.f, 1.f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
vec3 lerp(const vec3& a, const vec3& b, float t) { return a + (b - a) * clamp01(t); }

// Equal ends give 0 instead of a division by zero. Descending ranges work too: a = 10, b = 0,
// value = 2.5 gives 0.75.
float inverseLerp(float a, float b, float value) { return a == b ? 0.f : clamp01((value - a) / (b - a)); }

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

vec3 moveTowards(const vec3& current, const vec3& target, float maxDistance) {
  vec3 delta = target - current;
  float distance = glm::length(delta);
  // The epsilon test protects the division below when maxDistance is negative and the points
  // coincide.
  if (distance <= maxDistance || distance < kEpsilon) return target;
  return current + delta / distance * maxDistance;
}

float deltaAngle(float current, float target) {
  // From 10 to 350 the wrapped difference is 340, which becomes -20; from 350 to 10 it is 20.
  float delta = repeat(target - current, 360.f);
  return delta > 180.f ? delta - 360.f : delta;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowardsAngle(float current, float target, float maxDelta) {
  float delta = deltaAngle(current, target);
  // Arriving returns target itself, but a partial step continues from current without wrapping:
  // 350 towards 10 by 15 gives 365.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return moveTowards(current, current + delta, maxDelta);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x) without blowing up on long frames: at x = 1 it gives 1 / 2.715, about
  // 0.368.
  float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float maxChange = maxSpeed * smoothTime;
  // Speed is limited by limiting the distance chased: maxSpeed 10 and smoothTime 0.5 pull towards
  // a point at most 5 away.
  float change = std::clamp(current - target, -maxChange, maxChange);
  float clampedTarget = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = clampedTarget + (change + temp) * decay;
  // Never overshoot the original target.
  if ((target - current > 0.f) == (result > target)) {
    result = target;
    velocity = deltaTime > 0.f ? (result - target) / deltaTime : 0.f;
  }
  return result;
}

vec3 smoothDamp(const vec3& current, const vec3& target, vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  vec3 change = current - target;
  float maxChange = maxSpeed * smoothTime;
  float length = glm::length(change);
  // Capping the length rather than each component preserves the direction of travel.
  if (length > maxChange) change = change / length * maxChange;
  vec3 clampedTarget = current - change;
  vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  vec3 result = clampedTarget + (change + temp) * decay;
  // A positive dot product means the result has passed the target as seen from the start.
  if (glm::dot(target - current, result - target) > 0.f) {
    result = target;
    velocity = deltaTime > 0.f ? (result - target) / deltaTime : vec3(0.f);
  }
  return result;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  // Aims at the equivalent angle nearest to current, so 350 to 10 heads for 370; the result is not
  // wrapped.
  return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

float angle(const vec3& from, const vec3& to) {
  float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0.f;
  // Rounding can push the quotient slightly past 1, where acos would return NaN.
  float cosine = std::clamp(glm::dot(from, to) / denominator, -1.f, 1.f);
  return glm::degrees(std::acos(cosine));
}

float signedAngle(const vec3& from, const vec3& to, const vec3& axis) {
  float unsignedAngle = angle(from, to);
  // The axis decides only the sign, so its length does not matter; a zero dot product counts as
  // positive. Forward to right about up gives +90.
  float sign = glm::dot(axis, glm::cross(from, to)) < 0.f ? -1.f : 1.f;
  return unsignedAngle * sign;
}

// The axis may have any length except zero, which cannot be normalized.
quat angleAxis(float degrees, const vec3& axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

quat fromEuler(float x, float y, float z) { return angleAxis(y, kUp) * angleAxis(x, kRight) * angleAxis(z, kForward); }

quat fromEuler(const vec3& degrees) { return fromEuler(degrees.x, degrees.y, degrees.z); }

vec3 toEuler(const quat& rotation) {
  // Decompose R = Ry * Rx * Rz; the matrix row/column terms follow from that order.
  glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // glm is column-major: m[col][row].
  float sinX = std::clamp(-m[2][1], -1.f, 1.f);
  float x = std::asin(sinX);
  float y, z;
  if (std::fabs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    // With pitch at a right angle, yaw and roll turn about the same line, so only their
    // combination can be recovered.
    z = 0.f;
  }
  auto wrap = [](float radians) {
    float degrees = glm::degrees(radians);
    degrees = std::fmod(degrees, 360.f);
    if (degrees < 0.f) degrees += 360.f;
    // A tiny negative angle would otherwise read as almost 360 instead of 0.
    return degrees >= 360.f - 1e-4f ? 0.f : degrees;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

quat lookRotation(const vec3& forward, const vec3& up) {
  float length = glm::length(forward);
  if (length < kEpsilon) return quat(1, 0, 0, 0);
  vec3 f = forward / length;
  vec3 r = glm::cross(up, f);
  // Looking straight along up: any right axis perpendicular to forward will do.
  if (glm::length(r) < kEpsilon) r = glm::cross(std::fabs(f.z) < 0.9f ? kForward : kRight, f);
  r = glm::normalize(r);
  // Recomputing up makes the three axes orthonormal even when the given up leans towards forward,
  // as quat_cast requires.
  vec3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);  // columns: where x, y and z go
  return glm::normalize(glm::quat_cast(basis));
}

quat slerp(const quat& a, const quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

float angle(const quat& a, const quat& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  // Rotations less than about 0.16 degrees apart read as equal, which makes rotateTowards finish
  // on its target.
  return d > 1.f - kEpsilon ? 0.f : glm::degrees(2.f * std::acos(d));
}

quat rotateTowards(const quat& from, const quat& to, float maxDegrees) {
  float total = angle(from, to);
  if (total == 0.f) return to;
  // A total of 90 with maxDegrees 30 moves a third of the way.
  return glm::slerp(from, to, std::min(1.f, maxDegrees / total));
}

quat fromToRotation(const vec3& from, const vec3& to) {
  vec3 a = glm::normalize(from), b = glm::normalize(to);
  float cosine = glm::dot(a, b);
  // Opposite directions leave no unique axis and would bring s below close to zero, so any
  // perpendicular axis serves for the half turn.
  if (cosine < -1.f + kEpsilon) {
    vec3 axis = glm::cross(kForward, a);
    if (glm::length(axis) < kEpsilon) axis = glm::cross(kRight, a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  vec3 axis = glm::cross(a, b);
  // s is twice the cosine of half the angle, so s / 2 is w and the cross product over s has the
  // length of the half angle's sine. At 90 degrees s is 1.414 and w 0.707.
  float s = std::sqrt((1.f + cosine) * 2.f);
  return glm::normalize(quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

vec3 directionInCone(const vec3& axis, float halfAngleDegrees, float u, float v) {
  const float cosMax = std::cos(glm::radians(std::clamp(halfAngleDegrees, 0.f, 180.f)));
  // Equal steps of cosine cover equal areas of the sphere: a half angle of 90 with u = 0.5 gives
  // cosine 0.5, 60 degrees off the axis.
  const float cosTheta = 1.f - u * (1.f - cosMax);
  const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
  const float phi = v * 2.f * glm::pi<float>();
  // Near vertical, a cross product with kUp would vanish, so kRight takes over.
  const vec3 side = glm::normalize(glm::cross(axis, std::fabs(axis.y) < 0.99f ? kUp : kRight));
  const vec3 other = glm::cross(axis, side);
  return axis * cosTheta + (side * std::cos(phi) + other * std::sin(phi)) * sinTheta;
}

}  // namespace sl::math
