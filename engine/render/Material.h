#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

class Cubemap;

// Which program draws a material.
enum class ShaderKind : uint8_t {
  Lit,    // sun, ambient, spot lights, fog and the world bend
  Unlit,  // flat colour with fog and the world bend
  Sky,    // the background gradient tinted by `color`
};

// Surface settings shared by every renderer that uses the same Material object. A
// MeshRenderer hands out a private copy when one object needs its own colour.
class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Lit, Color color = colors::white)
      : shader_(shader), color_(color) {}

  ShaderKind shader() const { return shader_; }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  // Alpha-blended materials draw after the opaque ones, without depth writes.
  bool transparent() const { return transparent_; }
  void SetTransparent(bool transparent) { transparent_ = transparent; }

  // Extra named values (the sky's turn angle "_Rotation", a reflection colour); absent reads
  // `fallback`. A name holds one value: setting it as a colour replaces a float and back.
  void SetFloat(std::string_view name, float value) { SetValue(name, Vec4(value, 0.0f, 0.0f, 0.0f)); }
  float GetFloat(std::string_view name, float fallback = 0.0f) const { return GetFloatAt(FindFloat(name), fallback); }
  void SetColor(std::string_view name, const Color& color) { SetValue(name, color); }
  Color GetColor(std::string_view name, const Color& fallback = colors::white) const;
  // Slot of a named value for reading without the name (-1 when absent); slots stay valid
  // for the material's life because values are never removed.
  int FindFloat(std::string_view name) const;
  float GetFloatAt(int slot, float fallback = 0.0f) const;
  void SetFloatAt(int slot, float value);  // a slot FindFloat gave; others are ignored

  // What a lit surface mirrors: the cube set as "_Cube", as strongly as the colour
  // "_ReflectColor" says (rgb per channel; black or unset: no reflection).
  void SetTexture(std::string_view name, std::shared_ptr<Cubemap> cube);
  const std::shared_ptr<Cubemap>& reflectionCube() const { return cube_; }
  Color reflectColor() const { return reflectSlot_ < 0 ? colors::clear : values_[static_cast<size_t>(reflectSlot_)].value; }

 private:
  struct NamedValue {
    std::string name;
    Vec4 value;
  };
  void SetValue(std::string_view name, const Vec4& value);
  ShaderKind shader_;
  Color color_;
  bool transparent_ = false;
  std::vector<NamedValue> values_;
  std::shared_ptr<Cubemap> cube_;
  int reflectSlot_ = -1;  // "_ReflectColor" among the values, kept so drawing needs no name
};

}  // namespace engine
