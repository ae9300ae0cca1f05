/*
 * Keeps named floats in one process-wide state, where a name maps to an index shared by the names
 * and values arrays. Slots are only appended, so an index a caller holds stays valid. The version
 * rises with each change, so a reader can compare it with the last one it saw.
 */
#include "engine/render/ShaderGlobals.h"

#include <cassert>

namespace engine {

ShaderGlobals::State& ShaderGlobals::state() {
  static State s;
  return s;
}

int ShaderGlobals::SlotOf(std::string_view name) {
  State& s = state();
  if (auto it = s.slots.find(name); it != s.slots.end()) return it->second;
  // The new slot is the size before the append, so the first name gets 0.
  const int slot = static_cast<int>(s.names.size());
  s.slots.emplace(std::string(name), slot);
  s.names.emplace_back(name);
  s.values.push_back(0.0f);
  ++s.version;
  return slot;
}

int ShaderGlobals::FindSlot(std::string_view name) {
  const State& s = state();
  auto it = s.slots.find(name);
  return it == s.slots.end() ? -1 : it->second;
}

void ShaderGlobals::SetFloat(int slot, float value) {
  State& s = state();
  assert(slot >= 0 && slot < static_cast<int>(s.values.size()));
  float& stored = s.values[static_cast<size_t>(slot)];
  // Storing an equal value leaves the version alone and so causes no new upload.
  if (stored == value) return;
  stored = value;
  ++s.version;
}

float ShaderGlobals::GetFloat(std::string_view name) {
  const int slot = FindSlot(name);
  return slot < 0 ? 0.0f : GetFloat(slot);
}

float ShaderGlobals::GetFloat(int slot) {
  const State& s = state();
  if (slot < 0 || slot >= static_cast<int>(s.values.size())) return 0.0f;
  return s.values[static_cast<size_t>(slot)];
}

int ShaderGlobals::slotCount() { return static_cast<int>(state().names.size()); }

const std::string& ShaderGlobals::NameOf(int slot) { return state().names.at(static_cast<size_t>(slot)); }

uint32_t ShaderGlobals::version() { return state().version; }

void ShaderGlobals::ResetValues() {
  State& s = state();
  for (float& v : s.values) v = 0.0f;
  ++s.version;
}

}  // namespace engine
