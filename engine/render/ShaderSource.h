#pragma once
#include <string>
#include <string_view>

namespace engine {

enum class ShaderDialect : uint8_t { Desktop330, Es300 };
enum class ShaderStage : uint8_t { Vertex, Fragment };

// GLSL sources of the renderer's programs. Each is written once in the common subset of
// GLSL 3.30 core and GLSL ES 3.00; Compose puts the dialect's version line (and the ES
// precision line) and any defines in front of it.
namespace ShaderSource {
std::string Compose(std::string_view body, ShaderStage stage, ShaderDialect dialect, std::string_view defines = {});

extern const char* const kWorldVertex;     // meshes; LIT selects lighting
extern const char* const kWorldFragment;
extern const char* const kDynamicVertex;   // lines, particles, blob shadows
extern const char* const kDynamicFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kPostVertex;      // the off-screen picture into the viewport
extern const char* const kPostFragment;
extern const char* const kCopyFragment;    // a picture copied as it is
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
extern const char* const kSolidOverlayFragment;  // untextured overlay shapes
}  // namespace ShaderSource

}  // namespace engine
