/*
 * Forwards each preference call to the store that is current at that moment. The store is looked
 * up anew on each call and not kept here, so one may be opened, replaced or closed between calls.
 * Reads fall back to the caller's default; sets and deletes go through WritableStore(), whose null
 * result means the change is dropped.
 */
#include "engine/store/Prefs.h"

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

namespace engine {

namespace {

PreferenceStore* WritableStore() {
  PreferenceStore* store = PreferenceStore::Current();
  // One flag for the whole process, shared by the setters and deletes: a later spell without a
  // store logs nothing more.
  static bool warned = false;
  if (!store && !warned) {
    warned = true;
    Log::Warning("no preference store is open; preference changes are not kept");
  }
  return store;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
  const PreferenceStore* store = PreferenceStore::Current();
  return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  const PreferenceStore* store = PreferenceStore::Current();
  return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  const PreferenceStore* store = PreferenceStore::Current();
  return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
  const PreferenceStore* store = PreferenceStore::Current();
  return store && store->HasKey(key);
}

void Prefs::SetInt(std::string_view key, int value) {
  if (PreferenceStore* store = WritableStore()) store->SetInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
  if (PreferenceStore* store = WritableStore()) store->SetFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  if (PreferenceStore* store = WritableStore()) store->SetString(key, value);
}

void Prefs::DeleteKey(std::string_view key) {
  if (PreferenceStore* store = WritableStore()) store->DeleteKey(key);
}

void Prefs::DeleteAll() {
  if (PreferenceStore* store = WritableStore()) store->DeleteAll();
}

// Asks for the store directly, since a flush with none open loses no change and need not use up
// the single warning.
void Prefs::Flush() {
  if (PreferenceStore* store = PreferenceStore::Current()) store->Flush();
}

}  // namespace engine
