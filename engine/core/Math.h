#pragma once
// Vector and rotation types of the engine. World axes: +z forward, +x right, +y up;
// angles given in degrees where the game speaks of degrees.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace axis {
inline constexpr Vec3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 back{0.0f, 0.0f, -1.0f};
inline constexpr Vec3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 left{-1.0f, 0.0f, 0.0f};
inline constexpr Vec3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 down{0.0f, -1.0f, 0.0f};
}  // namespace axis

inline constexpr Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees, applied z first, then x, then y.
Quat EulerDegrees(float x, float y, float z);
inline Quat EulerDegrees(const Vec3& e) { return EulerDegrees(e.x, e.y, e.z); }
// Euler angles in degrees (each in [0, 360)) matching EulerDegrees.
Vec3 ToEulerDegrees(const Quat& q);
// Rotation that turns +z to `forward` keeping `up` up as far as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = axis::up);
// Angle in degrees between two rotations.
float AngleBetween(const Quat& a, const Quat& b);
// Rotation from `from` towards `to` by at most maxDegrees.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float MoveTowards(float current, float target, float maxDelta);
float InverseLerp(float a, float b, float v);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
Vec3 Slerp(const Vec3& a, const Vec3& b, float t);  // t clamped; spherical for directions, lerp of lengths
// Rounds halves to even, as the game's score code expects.
int RoundToInt(float v);
// a + b, stopping at the ends of the int range instead of wrapping: every counter the game
// raises goes through it, so none turns negative however long it is kept.
int SaturatingAdd(int a, int b);

}  // namespace engine
