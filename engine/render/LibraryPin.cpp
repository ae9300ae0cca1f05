#include "engine/render/LibraryPin.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace engine {

void LibraryPin::KeepLoadedLibrariesUntilExit() {
#if defined(__SANITIZE_ADDRESS__)
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && info->dlpi_name[0]) static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
        return 0;
      },
      &names);
  // Outside the walk, which holds the loader's lock. RTLD_NOLOAD takes a library already
  // loaded; RTLD_NODELETE keeps it until exit.
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace engine

#if defined(__SANITIZE_ADDRESS__)
// The leaks LeakSanitizer passes over, built into every sanitized program (the game and the
// tests), so no run needs options of its own. Only allocations inside system libraries are
// named, by module: D-Bus, which SDL opens for its desktop services, keeps a buffer for the
// life of the process. The GL driver's allocations stay reachable once it is pinned. A leak
// of ours has none of these modules in its stack and still fails the run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
