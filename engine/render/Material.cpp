#include "engine/render/Material.h"

namespace engine {

void Material::SetFloat(std::string_view name, float value) {
  for (NamedFloat& f : floats_) {
    if (f.name == name) {
      f.value = value;
      return;
    }
  }
  floats_.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name, float fallback) const {
  for (const NamedFloat& f : floats_) {
    if (f.name == name) return f.value;
  }
  return fallback;
}

}  // namespace engine
