#include "engine/render/ShaderSource.h"

namespace engine::ShaderSource {

namespace {

// The curved world: vertices ahead of the camera slide sideways and down with the square
// of their distance past _Dist, so the road seems to bend away over a horizon.
const char* const kBendChunk = R"(
uniform float _CurvatureX;
uniform float _CurvatureY;
uniform float _Dist;
uniform vec3 uCameraPosition;
vec3 Bend(vec3 world) {
  float d = max(world.z - uCameraPosition.z - _Dist, 0.0);
  return world + vec3(_CurvatureX * d * d, _CurvatureY * d * d, 0.0);
}
)";

// Fog modes: 0 off, 1 linear, 2 exponential, 3 exponential squared.
const char* const kFogChunk = R"(
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // density, start, end
vec3 ApplyFog(vec3 color, float distance) {
  float keep = 1.0;
  if (uFogMode == 1) {
    keep = clamp((uFogParams.z - distance) / max(uFogParams.z - uFogParams.y, 0.001), 0.0, 1.0);
  } else if (uFogMode == 2) {
    keep = exp(-uFogParams.x * distance);
  } else if (uFogMode == 3) {
    float f = uFogParams.x * distance;
    keep = exp(-f * f);
  }
  return mix(uFogColor, color, keep);
}
)";

}  // namespace

std::string Compose(std::string_view body, ShaderStage stage, ShaderDialect dialect, std::string_view defines) {
  std::string source = dialect == ShaderDialect::Es300 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                                       : "#version 330 core\n";
  source += defines;
  source += stage == ShaderStage::Vertex ? kBendChunk : kFogChunk;
  source += body;
  return source;
}

const char* const kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
  vWorldPosition = world;
  vNormal = normalize(uNormalMatrix * aNormal);
  vColor = aColor;
  gl_Position = uViewProjection * vec4(Bend(world), 1.0);
}
)";

const char* const kWorldFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
#ifdef LIT
#define MAX_SPOTS 8
uniform vec3 uSunDirection;  // the way sunlight travels
uniform vec3 uSunColor;      // colour times intensity
uniform int uAmbientMode;    // 0 flat, 1 trilight
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uSpotCount;
uniform vec4 uSpotPosition[MAX_SPOTS];   // xyz, range
uniform vec4 uSpotDirection[MAX_SPOTS];  // xyz, cos of the half angle
uniform vec3 uSpotColor[MAX_SPOTS];
// A wet road: "_Wetness" (0 dry .. 1 soaked) darkens up-facing surfaces and gives them a film
// of water that mirrors the horizon at grazing angles and glints in the sun and the lamps.
uniform float _Wetness;
vec3 Glints(vec3 n, vec3 v) {
  vec3 sum = uSunColor * pow(max(dot(n, normalize(v - uSunDirection)), 0.0), 80.0);
  for (int i = 0; i < uSpotCount; ++i) {
    vec3 toLight = uSpotPosition[i].xyz - vWorldPosition;
    float dist = length(toLight);
    vec3 l = toLight / max(dist, 0.0001);
    float fade = clamp(1.0 - dist / (uSpotPosition[i].w * 1.5), 0.0, 1.0);
    sum += uSpotColor[i] * fade * pow(max(dot(n, normalize(l + v)), 0.0), 40.0);
  }
  return sum;
}
// A mirror-like coat (car paint): the surroundings by the reflected direction, stronger at
// grazing angles.
uniform vec4 uReflect;
uniform vec3 uEnvironmentSky;
uniform vec3 uEnvironmentHorizon;
uniform vec3 uEnvironmentGround;
vec3 Environment(vec3 r) {
  return r.y >= 0.0 ? mix(uEnvironmentHorizon, uEnvironmentSky, sqrt(r.y)) : mix(uEnvironmentHorizon, uEnvironmentGround, sqrt(-r.y));
}
vec3 Ambient(vec3 n) {
  if (uAmbientMode == 0) return uAmbientSky;
  return n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
}
vec3 Spots(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < uSpotCount; ++i) {
    vec3 toLight = uSpotPosition[i].xyz - vWorldPosition;
    float dist = length(toLight);
    vec3 l = toLight / max(dist, 0.0001);
    float cone = dot(-l, uSpotDirection[i].xyz);
    float edge = uSpotDirection[i].w;
    float inCone = clamp((cone - edge) / max(1.0 - edge, 0.001) * 3.0, 0.0, 1.0);
    float fade = clamp(1.0 - dist / uSpotPosition[i].w, 0.0, 1.0);
    sum += uSpotColor[i] * inCone * fade * fade * max(dot(n, l), 0.0);
  }
  return sum;
}
#endif
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 albedo = vColor * uColor;
  vec3 color = albedo.rgb;
#ifdef LIT
  vec3 n = normalize(vNormal);
  float wet = _Wetness * clamp(n.y, 0.0, 1.0);
  color *= 1.0 - 0.45 * wet;
  vec3 light = Ambient(n) + uSunColor * max(dot(n, -uSunDirection), 0.0) + Spots(n);
  color *= light;
  if (uReflect.a > 0.0) {
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    float fresnel = 0.2 + 0.8 * pow(1.0 - max(dot(n, v), 0.0), 3.0);
    color = mix(color, Environment(reflect(-v, n)), clamp(uReflect.rgb * fresnel, 0.0, 1.0));
  }
  if (wet > 0.0) {
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 5.0);
    color += wet * (fresnel * 0.7 * uFogColor + 0.6 * Glints(n, v));
  }
#endif
  fragColor = vec4(ApplyFog(color, distance(vWorldPosition, uCameraPosition)), albedo.a);
}
)";

const char* const kDynamicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec2 vUv;
out vec4 vColor;
void main() {
  vWorldPosition = aPosition;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(Bend(aPosition), 1.0);
}
)";

// uv runs from -1 to 1 across soft shapes (shadows, particles) and is 0 on lines.
const char* const kDynamicFragment = R"(
in vec3 vWorldPosition;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  float soft = clamp((1.0 - length(vUv)) * 2.5, 0.0, 1.0);
  fragColor = vec4(ApplyFog(vColor.rgb, distance(vWorldPosition, uCameraPosition)), vColor.a * soft);
}
)";

const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vec4 near = uInverseViewProjection * vec4(corner, -1.0, 1.0);
  vDirection = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(corner, 1.0, 1.0);  // on the far plane: drawn only where nothing else is
}
)";

const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform vec4 uSkyTint;
uniform float uSkyRotation;  // degrees
uniform vec3 uHorizonColor;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 d = normalize(vDirection);
  vec3 zenith = uSkyTint.rgb * vec3(0.55, 0.72, 1.0);
  float height = smoothstep(0.0, 0.45, d.y);
  float azimuth = atan(d.x, d.z) + radians(uSkyRotation);
  float bands = 1.0 + 0.05 * sin(azimuth * 5.0) * (1.0 - height);
  fragColor = vec4(mix(uHorizonColor, zenith, height) * bands, 1.0);
}
)";

const char* const kPostVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kPostFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uPostParams;  // saturation, contrast, vignette
uniform vec4 uPostTint;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 c = texture(uTexture, vUv).rgb;
  float grey = dot(c, vec3(0.299, 0.587, 0.114));
  c = mix(vec3(grey), c, uPostParams.x);
  c = (c - 0.5) * uPostParams.y + 0.5;
  vec2 fromCentre = vUv - 0.5;
  c *= 1.0 - uPostParams.z * smoothstep(0.3, 0.75, length(fromCentre));
  fragColor = vec4(clamp(c * uPostTint.rgb, 0.0, 1.0), 1.0);
}
)";

const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace engine::ShaderSource
