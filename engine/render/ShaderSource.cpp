/*
 * Holds the GLSL text of the renderer's programs and joins the pieces of one stage into a complete
 * source. Vertex bodies are given Bend and fragment bodies ApplyFog, and both chunks declare
 * uCameraPosition, so the bodies use it without declaring it. The outputs of a vertex body must
 * match, by name and type, the inputs of the fragment body linked with it. For the world pair the
 * feature macros decide which of these exist, so both stages need the same defines.
 */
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

// FOG_MODE (0 off, 1 linear, 2 exponential, 3 exponential squared) is fixed when the program
// is built, so only the chosen curve runs per pixel.
const char* const kFogChunk = R"(
#ifndef FOG_MODE
#define FOG_MODE 0
#endif
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // density, start, end
vec3 ApplyFog(vec3 color, float distance) {
#if FOG_MODE == 1
  float keep = clamp((uFogParams.z - distance) / max(uFogParams.z - uFogParams.y, 0.001), 0.0, 1.0);
#elif FOG_MODE == 2
  float keep = exp(-uFogParams.x * distance);
#elif FOG_MODE == 3
  float f = uFogParams.x * distance;
  float keep = exp(-f * f);
#else
  float keep = 1.0;
#endif
  return mix(uFogColor, color, keep);
}
)";

}  // namespace

// The order of the pieces matters. GLSL wants the version line first, the defines must come before
// the chunk and body that test them, and the chunk must come before the body that calls its
// function. Without a FOG_MODE define, the fog chunk falls back to 0 and leaves colours unchanged.
std::string Compose(std::string_view body, ShaderStage stage, ShaderDialect dialect, std::string_view defines) {
  // GLSL ES gives fragment shaders no default float precision, so it has to be set before the
  // chunk declares its float uniforms.
  std::string source = dialect == ShaderDialect::Es300 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                                       : "#version 330 core\n";
  source += defines;
  source += stage == ShaderStage::Vertex ? kBendChunk : kFogChunk;
  source += body;
  return source;
}

// What the features leave per vertex is exact there: the faces are flat, so the sun, the
// ambient light and how much a face is wet are the same at its corners as at its pixels, and
// the offset to the camera is linear across it.
const char* const kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uColor;
out vec3 vToCamera;  // from the unbent surface to the camera
out vec4 vColor;     // the vertex colour times the material's
#ifdef LIT
uniform vec3 uSunDirection;  // the way sunlight travels
uniform vec3 uSunColor;      // colour times intensity
uniform int uAmbientMode;    // 0 flat, 1 trilight
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
out vec3 vLight;  // ambient and sun
vec3 Ambient(vec3 n) {
  if (uAmbientMode == 0) return uAmbientSky;
  return n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
}
#if defined(SPOTS) || defined(WET) || defined(REFLECT)
out vec3 vNormal;
#endif
#ifdef WET
// A wet road: "_Wetness" (0 dry .. 1 soaked) darkens up-facing surfaces and gives them a film.
uniform float _Wetness;
out float vWet;
#endif
#endif
void main() {
  vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
  vToCamera = uCameraPosition - world;
  vColor = aColor * uColor;
#ifdef LIT
  vec3 n = normalize(uNormalMatrix * aNormal);
  vLight = Ambient(n) + uSunColor * max(dot(n, -uSunDirection), 0.0);
#if defined(SPOTS) || defined(WET) || defined(REFLECT)
  vNormal = n;
#endif
#ifdef WET
  vWet = _Wetness * clamp(n.y, 0.0, 1.0);
  vColor.rgb *= 1.0 - 0.45 * vWet;
#endif
#endif
  gl_Position = uViewProjection * vec4(Bend(world), 1.0);
}
)";

// Surface colour is multiplied by the light first; reflection is then mixed in and the wet film
// added, so a dark road can still glint. The spot arrays hold 8 entries, so uSpotCount must not
// exceed that. A lamp reaches full strength a third of the way from the cone's rim to its axis:
// with an edge of 0.9, a cone value of 0.95 gives 0.05 / 0.1 * 3 = 1.5, clamped to 1. At half its
// range the squared fade leaves a quarter. Fog uses the distance to the unbent surface.
const char* const kWorldFragment = R"(
in vec3 vToCamera;
in vec4 vColor;
#ifdef LIT
in vec3 vLight;
#if defined(SPOTS) || defined(WET) || defined(REFLECT)
in vec3 vNormal;
#endif
#if defined(SPOTS) || defined(WET)
#define MAX_SPOTS 8
uniform int uSpotCount;
uniform vec4 uSpotPosition[MAX_SPOTS];   // xyz, range
uniform vec4 uSpotDirection[MAX_SPOTS];  // xyz, cos of the half angle
uniform vec3 uSpotColor[MAX_SPOTS];
#endif
#ifdef SPOTS
vec3 Spots(vec3 n, vec3 world) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < uSpotCount; ++i) {
    vec3 toLight = uSpotPosition[i].xyz - world;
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
#ifdef WET
// The film mirrors the horizon at grazing angles and glints in the sun and the lamps.
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
in float vWet;
vec3 Glints(vec3 n, vec3 v, vec3 world) {
  vec3 sum = uSunColor * pow(max(dot(n, normalize(v - uSunDirection)), 0.0), 80.0);
  for (int i = 0; i < uSpotCount; ++i) {
    vec3 toLight = uSpotPosition[i].xyz - world;
    float dist = length(toLight);
    vec3 l = toLight / max(dist, 0.0001);
    float fade = clamp(1.0 - dist / (uSpotPosition[i].w * 1.5), 0.0, 1.0);
    sum += uSpotColor[i] * fade * pow(max(dot(n, normalize(l + v)), 0.0), 40.0);
  }
  return sum;
}
#endif
#ifdef REFLECT
// A mirror-like coat (car paint): the surroundings by the reflected direction, stronger at
// grazing angles.
uniform vec4 uReflect;
uniform vec3 uEnvironmentSky;
uniform vec3 uEnvironmentHorizon;
uniform vec3 uEnvironmentGround;
vec3 Environment(vec3 r) {
  return r.y >= 0.0 ? mix(uEnvironmentHorizon, uEnvironmentSky, sqrt(r.y)) : mix(uEnvironmentHorizon, uEnvironmentGround, sqrt(-r.y));
}
#endif
#endif
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 color = vColor.rgb;
#ifdef LIT
  vec3 light = vLight;
#if defined(SPOTS) || defined(WET) || defined(REFLECT)
  vec3 n = normalize(vNormal);
  vec3 world = uCameraPosition - vToCamera;
#endif
#ifdef SPOTS
  light += Spots(n, world);
#endif
  color *= light;
#if defined(WET) || defined(REFLECT)
  vec3 v = normalize(vToCamera);
#endif
#ifdef REFLECT
  float fresnel = 0.2 + 0.8 * pow(1.0 - max(dot(n, v), 0.0), 3.0);
  color = mix(color, Environment(reflect(-v, n)), clamp(uReflect.rgb * fresnel, 0.0, 1.0));
#endif
#ifdef WET
  float grazing = pow(1.0 - max(dot(n, v), 0.0), 5.0);
  color += vWet * (grazing * 0.7 * uFogColor + 0.6 * Glints(n, v, world));
#endif
#endif
  fragColor = vec4(ApplyFog(color, length(vToCamera)), vColor.a);
}
)";

// Positions arrive in world space, so there is no model matrix. They go through the same Bend as
// the meshes, which keeps lines and shadows on the curved ground, while the unbent position is
// passed on for the fog distance.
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

// The sky is a dome of directions around the camera, coloured at its corners: the gradient and
// the bands change slowly enough for the dome's triangles to carry them, and no pixel works out
// an angle. It lies on the far plane, so it shows only where nothing else was drawn.
const char* const kSkyVertex = R"(
layout(location = 0) in vec3 aDirection;  // unit length
uniform mat4 uViewProjection;
uniform vec4 uSkyTint;
uniform float uSkyRotation;  // degrees
uniform vec3 uHorizonColor;
out vec3 vColor;
void main() {
  vec3 zenith = uSkyTint.rgb * vec3(0.55, 0.72, 1.0);
  float height = smoothstep(0.0, 0.45, aDirection.y);
  float azimuth = atan(aDirection.x, aDirection.z) + radians(uSkyRotation);
  float bands = 1.0 + 0.05 * sin(azimuth * 5.0) * (1.0 - height);
  vColor = mix(uHorizonColor, zenith, height) * bands;
  gl_Position = (uViewProjection * vec4(uCameraPosition + aDirection, 1.0)).xyww;
}
)";

// The horizon colour was already blended in at the dome's corners, so no fog is applied here.
const char* const kSkyFragment = R"(
in vec3 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vec4(vColor, 1.0);
}
)";

// Builds one triangle from gl_VertexID alone, with no vertex attributes. Vertices 0, 1 and 2 get
// corners (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1) and (-1,3) in clip space. That
// covers the whole viewport, and vUv runs from 0 to 1 across the visible part.
const char* const kPostVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Saturation 0 gives grey and 1 keeps the colour. Contrast pivots on 0.5, so at 1.2 a value of
// 0.75 becomes 0.8. The vignette starts 0.3 from the centre and is nearly full at the corners,
// about 0.71 away. Clamping waits until after the tint, so values above 1 can still be tinted
// down.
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

// Alpha is forced to 1, so the copy is opaque whatever alpha the source picture holds.
const char* const kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vec4(texture(uTexture, vUv).rgb, 1.0);
}
)";

// Maps positions in screen units to clip space: on a screen 800 wide, x = 200 becomes 0.25 * 2 - 1
// = -0.5. Nothing is flipped, so y = 0 is the bottom edge.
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

// Colour and alpha are both multiplied, so a white vertex colour shows the texture as it is and a
// white texel shows the vertex colour.
const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

// Samples nothing, so these shapes need no texture bound.
const char* const kSolidOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

}  // namespace engine::ShaderSource
