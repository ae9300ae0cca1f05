/*
 * Drives small animation components frame by frame through a headless engine and compares scale,
 * position, rotation or colour with the value due at that moment. The fixture owns the engine and
 * its tween system, loads an empty scene, and offers helpers that build a component and advance
 * whole frames. A typical test configures the component, lets one frame pass so it starts up,
 * calls its play method, then samples part way and after the end. Several tests slow or stop the
 * game clock to show which animations follow real time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/render/Animation.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/AnimMover.h"
#include "game/app/AnimRotator.h"
#include "game/app/AnimScale.h"
#include "game/app/FadeInOutText.h"
#include "game/app/LiftAnim.h"
#include "game/app/MenuBump.h"
#include "game/app/MoneyBump.h"
#include "game/app/StarAnim.h"

namespace {

using engine::Vec3;

// A headless engine with the tween system: frames of 1/60 s, physics steps of 0.02 s.
class UiAnimationTest : public ::testing::Test {
 protected:
  UiAnimationTest() {
    engine.AddSystem(tweens);
    engine.scenes().Register("menu", [](engine::Scene&) {});
    engine.scenes().LoadSceneNow("menu");
  }
  // Converts seconds to the nearest whole frame, so 0.05 becomes 3 frames and 0.13 (7.8) becomes
  // 8. Timings in the tests are therefore exact only to a sixtieth of a second.
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60.0))); }
  // The RectTransform goes on before the component, so the component meets an object that already
  // has it. The closing frame lets the component start up, so fields that matter at start-up
  // cannot be set through this helper; such tests build their object by hand.
  template <class T>
  T* Make(const char* name, bool ui = false) {
    engine::GameObject* object = engine::CreateObject(name);
    if (ui) object->AddComponent<engine::RectTransform>();
    T* component = object->AddComponent<T>();
    engine.Frame();
    return component;
  }
  static float Scale(const engine::Component& c) { return c.transform().localScale().x; }

  engine::TweenManager tweens;  // systems outlive the engine that drives them
  engine::Engine engine;
};

// Each call lands 3 frames into the previous bump, while the label is still enlarged. A bump that
// took the current scale as its base would climb a little with every call.
TEST_F(UiAnimationTest, RepeatedBumpsRestFromTheRestScaleAndNeverGrow) {
  auto* bump = Make<MoneyBump>("Coins", true);
  bump->Animate();
  RunSeconds(0.05);
  bump->Animate();
  RunSeconds(0.05);
  bump->Animate();
  // Nine frames after the third call is half of the 0.3 s bump, where the scale peaks at 1.15.
  RunSeconds(0.15);
  EXPECT_NEAR(Scale(*bump), 1.15f, 1e-4f) << "the last bump peaks where a single one does";
  RunSeconds(0.15);
  EXPECT_EQ(bump->transform().localScale(), Vec3(1.0f)) << "exactly at rest 0.3 s after the last call";
}

// The base is 2.0 here, so a peak of 2.3 is 2.0 times 1.15, which shows the bump multiplies the
// found scale instead of setting a fixed one.
TEST_F(UiAnimationTest, ABumpScalesFromTheScaleItFoundAndRunsOnRealTime) {
  engine::GameObject* label = engine::CreateObject("Item");
  label->transform().SetLocalScale(Vec3(2.0f));
  auto* bump = label->AddComponent<MenuBump>();
  engine.Frame();
  engine.clock().SetTimeScale(0.0f);  // paused: the menus still bump
  bump->Animate();
  float peak = 0.0f;
  // 18 frames make 0.3 s, the full length of a bump. The largest value is kept because the peak
  // falls in the middle and the label is back at 2.0 by the end.
  for (int frame = 0; frame < 18; ++frame) {
    engine.Frame();
    peak = std::max(peak, Scale(*bump));
  }
  EXPECT_NEAR(peak, 2.3f, 1e-3f);
  EXPECT_EQ(label->transform().localScale(), Vec3(2.0f));
}

TEST_F(UiAnimationTest, ACoinBumpHoldsTheLabelsOwnAnimationStillWhileItRuns) {
  engine::GameObject* label = engine::CreateObject("Coins");
  auto* animation = label->AddComponent<engine::Animation>();
  auto* bump = label->AddComponent<MoneyBump>();
  engine.Frame();
  bump->Animate();
  EXPECT_FALSE(animation->enabled());
  // 21 frames run just past the 0.3 s bump, after which the label's Animation has to be switched
  // on again.
  RunSeconds(0.35);
  EXPECT_TRUE(animation->enabled());
}

TEST_F(UiAnimationTest, LiftMovesAUiElementsAnchoredYAndAnObjectsLocalY) {
  auto* popup = Make<LiftAnim>("Popup", true);
  popup->targetCoordinate = 90.0f;
  auto* rect = popup->gameObject().GetComponent<engine::RectTransform>();
  popup->Play();
  // 21 frames are half of the rise. The 24 that follow bring the total to 0.75 s, past its end, so
  // the target has to be met exactly.
  RunSeconds(0.35);
  EXPECT_GT(rect->anchoredPosition.y, 45.0f) << "eases out: past half way at half time";
  EXPECT_LT(rect->anchoredPosition.y, 90.0f);
  RunSeconds(0.4);
  EXPECT_EQ(rect->anchoredPosition.y, 90.0f);
  // Puts the popup back by hand, so reaching 90 again proves the second Play really moved it.
  rect->anchoredPosition.y = 0.0f;
  popup->Play();
  RunSeconds(0.75);
  EXPECT_EQ(rect->anchoredPosition.y, 90.0f) << "every Play rises again";

  auto* star = Make<StarAnim>("Star");
  // At a quarter of normal speed 0.95 s of real time is only about 0.24 s of game time. An
  // animation on the game clock would still be far from done when the star has to be hidden.
  engine.clock().SetTimeScale(0.25f);
  star->Play();
  RunSeconds(0.95);
  EXPECT_TRUE(star->gameObject().activeSelf());
  RunSeconds(0.1);
  EXPECT_FALSE(star->gameObject().activeSelf()) << "a second of real time, then hidden";
  EXPECT_FLOAT_EQ(star->transform().localPosition().y, 10.0f);
}

TEST_F(UiAnimationTest, AMoverCompletesByHandAndLeavesItsCopy) {
  auto* mover = Make<AnimMover>("Bird");
  // Removes the tween made at start-up, so the completion that follows has nothing to finish.
  mover->Kill();
  mover->ManualCompleteLoop();
  EXPECT_FALSE(mover->isLoopDone()) << "without a tween nothing happens";

  int made = 0;
  mover->spawnOnDone = true;
  mover->doneTemplate = engine::Template("Feathers", [&made](engine::GameObject&) { ++made; });
  mover->destroyWhenDone = true;
  // Gives the mover a tween again after Kill; without it the next completion would be ignored like
  // the first one.
  mover->Reset();
  mover->ManualCompleteLoop();
  EXPECT_TRUE(mover->isLoopDone());
  EXPECT_EQ(made, 1);
  // The mover is still readable after completing, so the object outlives the call. The reference
  // is taken now because it turns false once the next frame has removed the object, which a raw
  // pointer could not show.
  engine::Ref<engine::GameObject> bird = &mover->gameObject();
  engine.Frame();
  EXPECT_FALSE(bird) << "destroyed when done";
}

TEST_F(UiAnimationTest, AManualMoverWaitsAndResetGoesBackToItsStart) {
  engine::GameObject* object = engine::CreateObject("Cloud");
  object->transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
  auto* mover = object->AddComponent<AnimMover>();
  // Set before the first frame, because that is when an automatic mover would begin.
  mover->manualUse = true;
  mover->targetCoordinate = 10.0f;
  mover->loopCount = 1;
  engine.Frame();
  RunSeconds(0.5);
  EXPECT_EQ(object->transform().localPosition().x, 0.0f) << "held for manual use";
  mover->ManualPlay();
  RunSeconds(1.1);
  EXPECT_FLOAT_EQ(object->transform().localPosition().x, 10.0f);
  EXPECT_TRUE(mover->isLoopDone());
  // Hides the object first, so Reset has to restore both its active state and its start position.
  // The y of 5 shows that it returns to where it was placed and not to the origin.
  object->SetActive(false);
  mover->Reset();
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(object->transform().localPosition(), Vec3(0.0f, 5.0f, 0.0f));
}

TEST_F(UiAnimationTest, RotatorsDriftApartAndRandomizeOnlyTurnsTheirAxes) {
  engine::GameObject* object = engine::CreateObject("Fan");
  auto* rotator = object->AddComponent<AnimRotator>();
  rotator->randomSeed = true;
  rotator->y = 360.0f;
  engine.Frame();
  // The seed spreads the duration by up to 4 percent around 0.8, giving 0.768 to 0.832, so several
  // rotators do not stay in step.
  EXPECT_GE(rotator->duration, 0.8f * 0.96f);
  EXPECT_LE(rotator->duration, 0.8f * 1.04f);
  // Only y was non-zero, so only y grows, from 360 to 375; the zero axes must stay zero or the fan
  // would start to wobble.
  rotator->Randomize(15.0f);
  EXPECT_EQ(rotator->x, 0.0f);
  EXPECT_EQ(rotator->y, 375.0f);
  EXPECT_EQ(rotator->z, 0.0f);
  // About a quarter of the duration, so the rotation is read in mid-turn and not after a full
  // circle.
  RunSeconds(0.2);
  EXPECT_NE(object->transform().localRotation(), engine::kIdentity) << "turning from its first activation";
}

TEST_F(UiAnimationTest, AManualPulseOnlyPlaysWhenAskedAndCanEndItsObject) {
  engine::GameObject* object = engine::CreateObject("Glow");
  auto* pulse = object->AddComponent<AnimScale>();
  pulse->manual = true;
  pulse->loopCount = 1;
  pulse->duration = 0.5f;
  pulse->doDestroy = true;
  engine.Frame();
  engine.clock().SetTimeScale(0.0f);
  // Nothing has been played yet, so the scale must stay at 1 through these 18 frames.
  RunSeconds(0.3);
  EXPECT_EQ(Scale(*pulse), 1.0f);
  pulse->Play();
  // Half of the 0.5 s duration, with the game clock stopped throughout.
  RunSeconds(0.25);
  EXPECT_GT(Scale(*pulse), 1.0f) << "on real time by default";
  pulse->Pause();
  const float held = Scale(*pulse);
  RunSeconds(0.3);
  EXPECT_EQ(Scale(*pulse), held);
  pulse->Reset();
  EXPECT_EQ(Scale(*pulse), 1.0f);
  pulse->Play();
  // Taken before the object goes, since 0.6 s outlasts the single 0.5 s loop and doDestroy then
  // removes it.
  engine::Ref<engine::GameObject> glow = object;
  RunSeconds(0.6);
  EXPECT_FALSE(glow) << "destroyed when its loops end";
}

TEST_F(UiAnimationTest, ANoteFadesInAndOutAndEachPlayStartsFromInvisible) {
  engine::GameObject* object = engine::CreateObject("Note");
  object->AddComponent<engine::RectTransform>();
  auto* label = object->AddComponent<engine::Text>();
  auto* note = object->AddComponent<FadeInOutText>();
  engine.Frame();
  note->Play("ONE");
  RunSeconds(0.5);
  EXPECT_NEAR(label->color.a, 1.0f, 1e-3f);
  // Interrupts the first note while it is fully visible; the alpha must drop to 0 within the call,
  // before another frame runs.
  note->Play("TWO");
  EXPECT_EQ(label->color.a, 0.0f);
  EXPECT_EQ(label->text, "TWO");
  RunSeconds(0.25);
  EXPECT_GT(label->color.a, 0.5f);
  // Together with the 0.25 s above this is 1.05 s after the second Play, when the fade out has
  // finished.
  RunSeconds(0.8);
  EXPECT_EQ(label->color, note->transpa);
}

TEST_F(UiAnimationTest, ACopiedBumpNeverStopsTheOriginalsBump) {
  auto* bump = Make<MoneyBump>("Coins", true);
  bump->Animate();
  // Copied while the bump is running, so a tween handle shared by both components would let the
  // copy's Animate stop the original.
  engine::GameObject* copy = engine::Instantiate(bump->gameObject(), Vec3(0.0f), engine::kIdentity);
  engine.Frame();
  copy->GetComponent<MoneyBump>()->Animate();
  // One frame has already passed since the original's Animate, and 0.13 s rounds to 8 more. The
  // original is then 9 frames in, at its 0.15 s peak.
  RunSeconds(0.13);
  EXPECT_NEAR(Scale(*bump), 1.15f, 0.01f) << "the copy's bump is its own";
  RunSeconds(0.2);
  EXPECT_EQ(bump->transform().localScale(), Vec3(1.0f));
}

}  // namespace
