/*
 * Turns a resource path into a parsed JSON document and keeps it for later loads. Load builds the
 * file name with PathOf and, on a cache miss, calls Parse, which reads the text through
 * ReadBounded and rewrites parser errors as AssetError with a line and column. The returned
 * JsonAsset points into the cached document, so it must not be used after ClearCache.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "engine/core/AppIdentity.h"
#include "engine/core/QuotedValue.h"

namespace engine {

namespace {

// Far above any asset of ours: a bigger file is not one.
constexpr uintmax_t kLargestAsset = 8 << 20;

// Checks existence, type and size before the buffer is allocated, giving each failure its own
// message.
std::string ReadBounded(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) throw AssetError(file.string() + ": cannot open the asset file");
  if (std::filesystem::is_directory(status)) throw AssetError(file.string() + ": is a directory, not an asset file");
  // A device or a pipe (/dev/zero) could be read for ever.
  if (!std::filesystem::is_regular_file(status)) throw AssetError(file.string() + ": not a regular file");
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kLargestAsset) throw AssetError(file.string() + ": larger than 8 MiB, not an asset file");
  std::ifstream in(file, std::ios::binary);
  std::string text(static_cast<size_t>(size), '\0');
  // A file that shrank since its size was taken fails here. An empty one passes and is refused by
  // the parser.
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
    throw AssetError(file.string() + ": cannot read the asset file");
  }
  return text;
}

// "line 3, column 14" of the byte where parsing stopped.
std::string PlaceOf(const std::string& text, size_t byte) {
  // The parser counts bytes from 1 and can stop past the end of the text.
  byte = std::min(byte, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i + 1 < byte; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann's message after its own "at line L, column C: " prefix.
std::string ReasonOf(const nlohmann::json::parse_error& e) {
  const std::string what = e.what();
  // Starts at "column" so that an earlier colon is not taken for the end of the prefix; without a
  // match the whole message is kept.
  const size_t colon = what.find(": ", what.find("column"));
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// The first number outside a text that no double holds ("1e400"), which the parser refuses
// without saying where: its first byte, counted from 1 as the parser counts, and the number.
std::pair<size_t, std::string> OverflowingNumber(const std::string& text) {
  bool inText = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inText) {
      // Skips the escaped character, so an escaped quote does not end the text.
      if (c == '\\') ++i;
      else if (c == '"') inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const size_t end = std::min(text.find_first_not_of("+-.0123456789eE", i), text.size());
      const std::string number = text.substr(i, end - i);
      // strtod returns infinity for a number too large for a double.
      if (std::isinf(std::strtod(number.c_str(), nullptr))) return {i + 1, number};
      // The loop's own increment then lands on the first character after the number.
      i = end - 1;
    }
  }
  return {text.size(), {}};
}

std::unique_ptr<nlohmann::json> Parse(const std::filesystem::path& file) {
  const std::string text = ReadBounded(file);
  try {
    return std::make_unique<nlohmann::json>(nlohmann::json::parse(text));
  } catch (const nlohmann::json::parse_error& e) {
    throw AssetError(file.string() + ": not valid JSON at " + PlaceOf(text, e.byte) + ": " + ReasonOf(e));
  } catch (const nlohmann::json::out_of_range&) {
    const auto [byte, number] = OverflowingNumber(text);
    throw AssetError(file.string() + ": not valid JSON at " + PlaceOf(text, byte) + ": the number " + QuotedValue(number) +
                     " is beyond any range");
  }
}

}  // namespace

Resources::Resources(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {}

std::filesystem::path Resources::PathOf(std::string_view resourcePath) const {
  std::filesystem::path p = assetDir_ / std::filesystem::path(std::string(resourcePath));
  // Appends instead of replacing an extension, so "car.v2" becomes "car.v2.json".
  p += ".json";
  return p;
}

JsonAsset Resources::Load(std::string_view resourcePath) {
  const std::filesystem::path file = PathOf(resourcePath);
  auto it = cache_.find(resourcePath);
  if (it == cache_.end()) {
    // Parse throws before anything is stored, so a failed load is tried again on the next call.
    it = cache_.emplace(std::string(resourcePath), Parse(file)).first;
  }
  return JsonAsset(file.string(), *it->second);
}

std::filesystem::path Resources::DefaultAssetDir() {
  if (const char* env = AppIdentity::Current().Environment("ASSETS")) return env;
  std::error_code ec;
  // Linux names the running executable here; if the link cannot be read, the built-in folder is
  // used.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ec)) return beside;
  }
  return STRADA_DEFAULT_ASSET_DIR;
}

}  // namespace engine
