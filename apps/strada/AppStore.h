#pragma once
#include <filesystem>
#include <memory>

#include "LaunchOptions.h"

namespace engine {
class PreferenceStore;
}

// --data-dir, or the default data directory when it is not given.
std::filesystem::path DataDirOf(const LaunchOptions& options);
// The preference store of --data-dir (or the default data directory). On failure prints
// the reason as one line and returns nothing; the caller exits with ExitCode::kFailed.
std::unique_ptr<engine::PreferenceStore> OpenStore(const LaunchOptions& options);
