#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Float values by name that every world shader reads ("_CurvatureX", "_CurvatureY",
// "_Dist"). A name gets a slot the first time it is used; the slot stays for the process,
// so callers can keep it and skip the name lookup.
class ShaderGlobals {
 public:
  static int SlotOf(std::string_view name);         // allocates a slot for a new name
  static int FindSlot(std::string_view name);       // -1 when the name was never used
  static void SetFloat(std::string_view name, float value) { SetFloat(SlotOf(name), value); }
  static void SetFloat(int slot, float value);
  static float GetFloat(std::string_view name);     // 0 for a name never set
  static float GetFloat(int slot);
  static int slotCount();
  static const std::string& NameOf(int slot);
  // Changes whenever a value or the set of names changes; renderers upload only then.
  static uint32_t version();
  static void ResetValues();  // every value back to 0; slots keep their names

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct State {
    std::unordered_map<std::string, int, Hash, std::equal_to<>> slots;
    std::vector<std::string> names;
    std::vector<float> values;
    uint32_t version = 0;
  };
  static State& state();
};

// A global float with its slot cached at first use: `static GlobalShaderFloat curve{"_CurvatureX"};
// curve.Set(v);` costs no lookup per frame.
class GlobalShaderFloat {
 public:
  explicit GlobalShaderFloat(std::string name) : name_(std::move(name)) {}
  void Set(float value) const { ShaderGlobals::SetFloat(slot(), value); }
  float Get() const { return ShaderGlobals::GetFloat(slot()); }
  int slot() const {
    if (slot_ < 0) slot_ = ShaderGlobals::SlotOf(name_);
    return slot_;
  }

 private:
  std::string name_;
  mutable int slot_ = -1;
};

}  // namespace engine
