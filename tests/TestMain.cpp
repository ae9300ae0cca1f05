/*
 * Runs the linked GoogleTest tests under Strada's app identity, with the engine log set quiet.
 */
#include <gtest/gtest.h>

#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"
#include "game/core/utils/StradaIdentity.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::AppIdentity::Set(StradaIdentity());
  engine::Log::SetQuiet(true);
  return RUN_ALL_TESTS();
}
