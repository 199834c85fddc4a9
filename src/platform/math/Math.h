#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Vector and rotation helpers with the engine's conventions: y up, x right, z forward
// (left-handed), angles in degrees, Euler angles applied z, then x, then y.
namespace sl::math {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

inline constexpr vec3 kUp{0, 1, 0};
inline constexpr vec3 kRight{1, 0, 0};
inline constexpr vec3 kForward{0, 0, 1};

float clamp01(float t);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
vec3 lerp(const vec3& a, const vec3& b, float t);
float inverseLerp(float a, float b, float value);
float moveTowards(float current, float target, float maxDelta);
vec3 moveTowards(const vec3& current, const vec3& target, float maxDistance);
// Shortest signed difference from current to target, in (-180, 180].
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
float moveTowardsAngle(float current, float target, float maxDelta);

// Critically damped spring towards target; velocity is carried between calls by the caller.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
vec3 smoothDamp(const vec3& current, const vec3& target, vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1e30f);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = 1e30f);

// Unsigned angle between two directions, degrees in [0, 180].
float angle(const vec3& from, const vec3& to);
float signedAngle(const vec3& from, const vec3& to, const vec3& axis);

quat angleAxis(float degrees, const vec3& axis);
quat fromEuler(const vec3& degrees);
quat fromEuler(float x, float y, float z);
// Euler angles of a rotation, each in [0, 360).
vec3 toEuler(const quat& rotation);
// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible;
// identity for a zero forward.
quat lookRotation(const vec3& forward, const vec3& up = kUp);
quat slerp(const quat& a, const quat& b, float t);  // t clamped to [0, 1]
quat rotateTowards(const quat& from, const quat& to, float maxDegrees);
float angle(const quat& a, const quat& b);  // degrees in [0, 180]
quat fromToRotation(const vec3& from, const vec3& to);
// A unit direction within `halfAngleDegrees` of the unit `axis`, from two uniform numbers in
// [0, 1]; uniform ones give directions spread evenly over that cap of the sphere.
vec3 directionInCone(const vec3& axis, float halfAngleDegrees, float u, float v);

}  // namespace sl::math
