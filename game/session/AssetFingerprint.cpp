/*
 * Lists the files below a folder, sorts them and feeds them to one hash, giving up when one cannot
 * be read.
 */
#include "game/session/AssetFingerprint.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Fnv1a.h"

std::string AssetFingerprint::Of(const std::filesystem::path& assetDir) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::recursive_directory_iterator it(assetDir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(assetDir));
  }
  if (ec) return "unreadable";
  // Directory order is unspecified; sorting makes equal folders hash alike.
  std::sort(files.begin(), files.end());
  engine::Fnv1a hash;
  for (const std::filesystem::path& file : files) {
    std::ifstream in(assetDir / file, std::ios::binary);
    if (!in) return "unreadable";
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The zero bytes mark where path and content end: "ab" with "c" must not hash like "a" with
    // "bc".
    hash.Add(file.generic_string()).Add(std::string_view("\0", 1)).Add(content).Add(std::string_view("\0", 1));
  }
  return hash.hex();
}
