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

float Material::GetFloat(std::string_view name, float fallback) const { return GetFloatAt(FindFloat(name), fallback); }

int Material::FindFloat(std::string_view name) const {
  for (size_t i = 0; i < floats_.size(); ++i) {
    if (floats_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

float Material::GetFloatAt(int slot, float fallback) const {
  if (slot < 0 || slot >= static_cast<int>(floats_.size())) return fallback;
  return floats_[static_cast<size_t>(slot)].value;
}

}  // namespace engine
