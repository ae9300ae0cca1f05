#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/AppIdentity.h"

namespace engine::Log {

namespace {
bool quiet = false;
void Write(const char* level, std::string_view message) {
  std::fprintf(stderr, "%s: %s%.*s\n", AppIdentity::Current().logPrefix.c_str(), level, static_cast<int>(message.size()),
               message.data());
}
}  // namespace

void Info(std::string_view message) {
  if (!quiet) Write("", message);
}
void Warning(std::string_view message) { Write("warning: ", message); }
void Error(std::string_view message) { Write("error: ", message); }
void SetQuiet(bool q) { quiet = q; }

}  // namespace engine::Log
