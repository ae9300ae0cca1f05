/*
 * Keeps a material's extra values in a small list searched by name, with slots that let repeated
 * reads and writes skip the search. Floats and colours share the same four-component storage.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::SetValue(std::string_view name, const Vec4& value) {
  const int slot = FindFloat(name);
  if (slot >= 0) {
    values_[static_cast<size_t>(slot)].value = value;
    return;
  }
  values_.push_back({std::string(name), value});
  // Only the append needs to record the slot: a later write to the same name overwrites in place,
  // so the index still holds.
  if (name == "_ReflectColor") reflectSlot_ = static_cast<int>(values_.size()) - 1;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Cubemap> cube) {
  // Other texture names are dropped silently, and a null cube clears the reflection.
  if (name == "_Cube") cube_ = std::move(cube);
}

Color Material::GetColor(std::string_view name, const Color& fallback) const {
  const int slot = FindFloat(name);
  return slot < 0 ? fallback : values_[static_cast<size_t>(slot)].value;
}

int Material::FindFloat(std::string_view name) const {
  for (size_t i = 0; i < values_.size(); ++i) {
    if (values_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

float Material::GetFloatAt(int slot, float fallback) const {
  if (slot < 0 || slot >= static_cast<int>(values_.size())) return fallback;
  return values_[static_cast<size_t>(slot)].value.x;
}

void Material::SetFloatAt(int slot, float value) {
  if (slot < 0 || slot >= static_cast<int>(values_.size())) return;
  values_[static_cast<size_t>(slot)].value = Vec4(value, 0.0f, 0.0f, 0.0f);
}

}  // namespace engine
