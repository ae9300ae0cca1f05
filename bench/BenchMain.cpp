/*
 * Sets the application identity before any benchmark runs, then runs those selected; an
 * unrecognised argument ends with 1.
 */
#include <benchmark/benchmark.h>

#include "engine/core/AppIdentity.h"
#include "game/core/utils/StradaIdentity.h"

int main(int argc, char** argv) {
  engine::AppIdentity::Set(StradaIdentity());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
