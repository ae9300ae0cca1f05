#pragma once
#include <string>
#include <string_view>

namespace engine {

// `value` in single quotes for a message, cut to its first 40 bytes and "..." when longer:
// enough to recognise a name typed or read from a file, never a screenful.
std::string QuotedValue(std::string_view value);

}  // namespace engine
