// The command line on any words: the input split at NUL bytes is argv. Parsing may refuse
// (exit code 2) or succeed; it must never crash or throw.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"strada"};
  std::string word;
  for (size_t i = 0; i < size && words.size() < 64; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (!word.empty()) words.push_back(word);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int exitCode = -1;
  const auto options = ParseCommandLine(static_cast<int>(words.size()), argv.data(), exitCode);
  if (!options && exitCode != 0 && exitCode != 2) __builtin_trap();  // only the documented codes
  return 0;
}
