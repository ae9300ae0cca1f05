/*
 * Writes one prefixed line to stderr after passing the message through PrintableText.
 */
#include "ErrorLine.h"

#include <cstdio>

#include "engine/core/PrintableText.h"

void PrintErrorLine(std::string_view message) {
  std::fprintf(stderr, "strada: %s\n", engine::PrintableText(message).c_str());
}
