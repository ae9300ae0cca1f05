/*
 * Quotes a value for messages; the dots of a cut value stand inside the quotes.
 */
#include "engine/core/QuotedValue.h"

namespace engine {

std::string QuotedValue(std::string_view value) {
  constexpr size_t kLongest = 40;
  std::string quoted = "'";
  quoted.append(value.substr(0, kLongest));
  if (value.size() > kLongest) quoted += "...";
  return quoted + "'";
}

}  // namespace engine
