#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Uniforms the renderer sets; each program looks up the ones it declares once, at link.
enum class Uniform : uint8_t {
  Model, NormalMatrix, ViewProjection, CameraPosition, Color,
  SunDirection, SunColor, AmbientMode, AmbientSky, AmbientEquator, AmbientGround,
  SpotCount, SpotPosition, SpotDirection, SpotColor,
  FogColor, FogParams, SkyTint, SkyRotation, HorizonColor, ScreenSize, Texture, PostParams, PostTint,
  Reflect, EnvironmentSky, EnvironmentHorizon, EnvironmentGround,
  Count
};

// A linked GLSL program with its uniform locations looked up once. Needs a current GL
// context for its whole life.
class GlProgram {
 public:
  // Throws std::runtime_error with the compiler's log when a stage fails.
  GlProgram(const std::string& vertexSource, const std::string& fragmentSource, const char* name);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const;
  int Location(const char* uniform) const;
  int operator[](Uniform u) const { return locations_[static_cast<size_t>(u)]; }
  // Uploads the global shader floats this program declares, when they changed.
  void UploadGlobals();

  uint32_t id() const { return id_; }
  uint64_t frameUniformsStamp = 0;  // world pass whose shared uniforms are already set

 private:
  uint32_t id_ = 0;
  int locations_[static_cast<size_t>(Uniform::Count)] = {};
  std::vector<int> globalLocations_;  // by global slot; -1 when not declared here
  uint32_t globalsVersion_ = ~0u;
};

}  // namespace engine
