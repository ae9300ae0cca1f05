/*
 * Settles the data directory and opens the preference store in it; a failed open is printed here,
 * so callers only test the pointer.
 */
#include "AppStore.h"

#include "ErrorLine.h"
#include "engine/store/PreferenceStore.h"

std::filesystem::path DataDirOf(const LaunchOptions& options) {
  return options.dataDir.empty() ? engine::PreferenceStore::DefaultDataDir() : std::filesystem::path(options.dataDir);
}

std::unique_ptr<engine::PreferenceStore> OpenStore(const LaunchOptions& options) {
  auto opened = engine::PreferenceStore::Open(DataDirOf(options));
  if (!opened) PrintErrorLine(opened.error);
  return std::move(opened.store);
}
