#pragma once
#include <string_view>

namespace engine {

// The platform log (stderr), one line each after the AppIdentity's log prefix. Game code
// logs through its own debug sink; these are for warnings the player or maintainer should see.
namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
// Silences Info (benchmarks and tests); warnings and errors always print.
void SetQuiet(bool quiet);
}  // namespace Log

}  // namespace engine
