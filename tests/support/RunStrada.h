#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempDir.h"

// What one run of the strada executable did.
struct StradaRun {
  int exitCode = -1;
  std::string out;  // stdout
  std::string err;  // stderr
};

// Runs the executable from a shell as a player would, with its own fresh data directory (the
// store refuses a second process on one) unless `arguments` name one. `prefix` goes before the
// executable ("env -u DISPLAY", "xvfb-run -a"); `workDir`, when given, is where it runs.
inline StradaRun RunStrada(const std::string& arguments, const std::string& prefix = {},
                           const std::filesystem::path& workDir = {}) {
  const TempDir dir;
  const std::filesystem::path out = dir.path() / "out.txt";
  const std::filesystem::path err = dir.path() / "err.txt";
  const std::string data =
      arguments.find("--data-dir") == std::string::npos ? " --data-dir '" + (dir.path() / "data").string() + "'" : "";
  std::string command =
      prefix + " " + STRADA_EXECUTABLE + data + " " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
  if (!workDir.empty()) command = "cd '" + workDir.string() + "' && " + command;
  const int status = std::system(command.c_str());
  const auto read = [](const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(out), read(err)};
}

// The shell prefix that hides any display from the executable.
inline const std::string kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY";
