/*
 * Animates the demo scene from the engine clock and answers its two buttons. The scene builder
 * fills the refs; each is tested before use, so an empty one only skips its own effect.
 */
#include "DemoDirector.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/ui/Text.h"

namespace {
const engine::GlobalShaderFloat kCurvatureX{"_CurvatureX"};
const engine::GlobalShaderFloat kCurvatureY{"_CurvatureY"};
}  // namespace

void DemoDirector::Start() {
  if (engine::ParticleBurst* burst = sparks.get()) burst->Emit(24);
  nextBurst_ = 1.0f;
}

void DemoDirector::Update() {
  const engine::Clock& clock = engine::Engine::Get().clock();
  if (engine::Input::GetButtonDown(engine::Button::Cancel)) engine::Engine::Get().RequestQuit();
  const float t = clock.time();
  // Taken from the total time, not added up per frame, so the speed does not depend on the frame
  // rate: a full turn takes 8 seconds.
  if (engine::GameObject* box = spinner.get()) box->transform().SetLocalEulerAngles({0.0f, t * 45.0f, 0.0f});
  kCurvatureX.Set(0.0006f * std::sin(t * 0.3f + 0.8f));
  kCurvatureY.Set(-0.0003f);
  if (t >= nextBurst_) {
    // Steps from the planned time, not from t, so late frames do not shift the one-second beat.
    nextBurst_ += 1.0f;
    if (engine::ParticleBurst* burst = sparks.get()) burst->Emit(24);
  }
}

void DemoDirector::OnPlay() {
  boosting_ = !boosting_;
  if (engine::Animation* animation = cameraAnimation.get()) {
    animation->Stop();
    animation->Play(boosting_ ? "BoostOn" : "BoostOff");
  }
  if (engine::Text* text = status.get()) text->text = boosting_ ? "PLAY: <color=#ffcc00>BOOST ON</color>" : "PLAY: BOOST OFF";
}

void DemoDirector::OnGarage() {
  if (engine::Text* text = status.get()) text->text = "<color=#66ddff>GARAGE</color> PRESSED";
}
