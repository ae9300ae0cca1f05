/*
 * Checks a table of named shader floats reached through static calls, so what one test sets stays
 * set for later tests in the same process. For that reason the tests use names of their own, and a
 * slot count is compared with one taken just before, not with a fixed number.
 */
#include <gtest/gtest.h>

#include "engine/render/ShaderGlobals.h"

namespace engine {
namespace {

TEST(ShaderGlobals, NamesGetStableSlotsAndValues) {
  const int x = ShaderGlobals::SlotOf("_TestCurvatureX");
  const int y = ShaderGlobals::SlotOf("_TestCurvatureY");
  EXPECT_NE(x, y);
  EXPECT_EQ(ShaderGlobals::SlotOf("_TestCurvatureX"), x);
  EXPECT_EQ(ShaderGlobals::FindSlot("_TestCurvatureX"), x);
  EXPECT_EQ(ShaderGlobals::NameOf(y), "_TestCurvatureY");

  ShaderGlobals::SetFloat("_TestCurvatureX", -0.0008f);
  EXPECT_EQ(ShaderGlobals::GetFloat(x), -0.0008f);
  // Y got a slot from SlotOf but no value, and such a slot reads as zero.
  EXPECT_EQ(ShaderGlobals::GetFloat("_TestCurvatureY"), 0.0f);
}

TEST(ShaderGlobals, UnknownNamesReadZeroWithoutTakingASlot) {
  const int before = ShaderGlobals::slotCount();
  EXPECT_EQ(ShaderGlobals::GetFloat("_NeverSet"), 0.0f);
  EXPECT_EQ(ShaderGlobals::FindSlot("_NeverSet"), -1);
  // A slot number far beyond those taken here must also read zero, not index past the values.
  EXPECT_EQ(ShaderGlobals::GetFloat(9999), 0.0f);
  EXPECT_EQ(ShaderGlobals::slotCount(), before);
}

TEST(ShaderGlobals, VersionChangesOnlyWhenAValueDoes) {
  ShaderGlobals::SetFloat("_TestDist", 5.0f);
  const uint32_t version = ShaderGlobals::version();
  ShaderGlobals::SetFloat("_TestDist", 5.0f);
  EXPECT_EQ(ShaderGlobals::version(), version) << "renderers would re-upload for nothing";
  ShaderGlobals::SetFloat("_TestDist", 6.0f);
  EXPECT_NE(ShaderGlobals::version(), version);
}

TEST(ShaderGlobals, CachedHandleResolvesItsSlotOnceAndSharesTheValue) {
  const GlobalShaderFloat handle{"_TestHandle"};
  handle.Set(0.25f);
  EXPECT_EQ(ShaderGlobals::GetFloat("_TestHandle"), 0.25f);
  // Written by name, read through the handle: the handle must not answer from a copy of its last
  // Set.
  ShaderGlobals::SetFloat("_TestHandle", 0.5f);
  EXPECT_EQ(handle.Get(), 0.5f);
  EXPECT_EQ(handle.slot(), ShaderGlobals::FindSlot("_TestHandle"));
}

}  // namespace
}  // namespace engine
