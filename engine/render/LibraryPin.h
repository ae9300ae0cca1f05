#pragma once

namespace engine {

// For the leak check of sanitized builds: the GL driver and the libraries SDL opens keep some
// allocations for the life of the process and are unloaded before it exits, so LeakSanitizer
// would report those leaks against "<unknown module>", which no suppression can name apart
// from a leak of ours. Pinning every library loaded so far keeps them mapped until exit, so the
// report names their module and the suppressions built in beside it skip exactly those. Does
// nothing in a build without AddressSanitizer.
class LibraryPin {
 public:
  LibraryPin() = delete;
  static void KeepLoadedLibrariesUntilExit();
};

}  // namespace engine
