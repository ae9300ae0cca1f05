/*
 * Creates a uniquely named directory with mkdtemp, which fills in the X's of the pattern in place;
 * any failure leaves path_ empty, and the destructor then removes nothing.
 */
#include "game/session/ScratchDirectory.h"

#include <stdlib.h>

ScratchDirectory::ScratchDirectory(const std::string& purpose) {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  std::string pattern = (temp / ("strada-" + purpose + "-XXXXXX")).string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}
