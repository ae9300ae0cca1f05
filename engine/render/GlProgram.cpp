/*
 * Compiles two shader stages, links them and keeps the uniform locations for later uploads. Fixed
 * uniforms are looked up once after linking, in the order of the Uniform enum, while global floats
 * get a location when their slot first appears. glUniform calls act on the program in use, so Use
 * must come before UploadGlobals.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

#include <iterator>
#include <stdexcept>

#include "engine/render/ShaderGlobals.h"

namespace engine {

namespace {

// Returns a shader the caller must delete; on failure it deletes the shader itself and throws with
// the log.
GLuint CompileStage(GLenum stage, const std::string& source, const char* name) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader ") + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                             " does not compile: " + log);
  }
  return shader;
}

// The order must match Uniform entry for entry, as the constructor fills locations_ by index; the
// assert checks just the count.
constexpr const char* kUniformNames[] = {
    "uModel", "uNormalMatrix", "uViewProjection", "uCameraPosition", "uColor",
    "uSunDirection", "uSunColor", "uAmbientMode", "uAmbientSky", "uAmbientEquator", "uAmbientGround",
    "uSpotCount", "uSpotPosition", "uSpotDirection", "uSpotColor",
    "uFogColor", "uFogParams", "uSkyTint", "uSkyRotation", "uHorizonColor", "uScreenSize", "uTexture",
    "uPostParams", "uPostTint", "uReflect", "uEnvironmentSky", "uEnvironmentHorizon", "uEnvironmentGround"};
static_assert(std::size(kUniformNames) == static_cast<size_t>(Uniform::Count));

}  // namespace

GlProgram::GlProgram(const std::string& vertexSource, const std::string& fragmentSource, const char* name) {
  const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, name);
  GLuint fs = 0;
  // The destructor does not run when a constructor throws, so what exists so far is released by
  // hand.
  try {
    fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, name);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are just marked for deletion here and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof(log), nullptr, log);
    glDeleteProgram(id_);
    throw std::runtime_error(std::string("shader ") + name + " does not link: " + log);
  }
  // A name the program does not use gives -1, which glUniform calls ignore.
  for (size_t i = 0; i < std::size(kUniformNames); ++i) locations_[i] = glGetUniformLocation(id_, kUniformNames[i]);
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Location(const char* uniform) const { return glGetUniformLocation(id_, uniform); }

void GlProgram::UploadGlobals() {
  const int slots = ShaderGlobals::slotCount();
  if (static_cast<int>(globalLocations_.size()) < slots) {
    for (int slot = static_cast<int>(globalLocations_.size()); slot < slots; ++slot) {
      globalLocations_.push_back(glGetUniformLocation(id_, ShaderGlobals::NameOf(slot).c_str()));
    }
    // New slots have no value uploaded yet; forgetting the version forces the upload below.
    globalsVersion_ = ~0u;
  }
  if (globalsVersion_ == ShaderGlobals::version()) return;
  globalsVersion_ = ShaderGlobals::version();
  for (int slot = 0; slot < slots; ++slot) {
    const int location = globalLocations_[static_cast<size_t>(slot)];
    if (location >= 0) glUniform1f(location, ShaderGlobals::GetFloat(slot));
  }
}

}  // namespace engine
