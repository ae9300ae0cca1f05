/*
 * Formats each message as one stderr line through Write; the shared quiet flag is read by Info
 * alone.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/AppIdentity.h"
#include "engine/core/PrintableText.h"

namespace engine::Log {

namespace {
bool quiet = false;
// PrintableText also escapes newlines, so a message that holds one still prints as a single line.
void Write(const char* level, std::string_view message) {
  // Messages carry names from files and the environment.
  std::fprintf(stderr, "%s: %s%s\n", AppIdentity::Current().logPrefix.c_str(), level, PrintableText(message).c_str());
}
}  // namespace

void Info(std::string_view message) {
  if (!quiet) Write("", message);
}
void Warning(std::string_view message) { Write("warning: ", message); }
void Error(std::string_view message) { Write("error: ", message); }
void SetQuiet(bool q) { quiet = q; }

}  // namespace engine::Log
