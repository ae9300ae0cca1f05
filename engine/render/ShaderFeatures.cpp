/*
 * Turns a set of features into a table index and into #define lines.
 */
#include "engine/render/ShaderFeatures.h"

#include <algorithm>

namespace engine {

int ShaderFeatures::index() const {
  // Lit, wet and fog mode 2 give 1 + 4 + 32 = 37.
  return (lit ? 1 : 0) | (spots ? 2 : 0) | (wet ? 4 : 0) | (reflect ? 8 : 0) | (std::clamp(fogMode, 0, 3) << 4);
}

std::string ShaderFeatures::Defines() const {
  std::string defines;
  if (lit) defines += "#define LIT\n";
  if (spots) defines += "#define SPOTS\n";
  if (wet) defines += "#define WET\n";
  if (reflect) defines += "#define REFLECT\n";
  defines += "#define FOG_MODE " + std::to_string(std::clamp(fogMode, 0, 3)) + "\n";
  return defines;
}

}  // namespace engine
