#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class Light;
class Material;
}  // namespace engine

// The play scene's day colour cycle: the sky, fog, sun and ambient light drift through the
// stage's presets as the run goes on. A change comes by distance driven (the default), by a
// timer, or when the road pooler asks; each one blends from wherever the lighting is, starting
// imperceptibly and speeding up.
class DayColorChange : public engine::Component {
 public:
  // One preset; magenta marks a value the stage has not filled in.
  struct DayColor {
    engine::Color skyboxTintColor{1.0f, 0.0f, 1.0f, 1.0f};
    engine::Color lightColor{1.0f, 0.0f, 1.0f, 1.0f};
    float lightIntensity = 1.0f;
    engine::Color fogColor{1.0f, 0.0f, 1.0f, 1.0f};
    float fogDensity = 0.015f;
    engine::Color ambientSkyColor{1.0f, 0.0f, 1.0f, 1.0f};
    engine::Color ambientEquatorColor{1.0f, 0.0f, 1.0f, 1.0f};
    engine::Color ambientGroundColor{1.0f, 0.0f, 1.0f, 1.0f};
  };

  int autoChangeTime = -1;  // seconds between timed changes; 0 or less: no timer
  int nextChange = -1;      // whole second of the next timed change
  std::vector<DayColor> dayColors;
  engine::Ref<engine::Light> mainLight;        // unset: the first light found
  std::shared_ptr<engine::Material> mySkybox;  // the scene's sky material
  int currentDayColor = 0;
  bool autoSetFirst = false;  // preset 0 takes the scene's lighting when first active
  engine::Color animatedSkyboxTintColor{1.0f, 0.0f, 1.0f, 1.0f};
  engine::Color targetSkyboxTintColor{1.0f, 0.0f, 1.0f, 1.0f};
  engine::Color targetLightColor{1.0f, 0.0f, 1.0f, 1.0f};
  engine::Color targetFogColor{1.0f, 0.0f, 1.0f, 1.0f};
  engine::Color targetAmbientSkyColor{1.0f, 0.0f, 1.0f, 1.0f};
  engine::Color targetAmbientEquatorColor{1.0f, 0.0f, 1.0f, 1.0f};
  engine::Color targetAmbientGroundColor{1.0f, 0.0f, 1.0f, 1.0f};
  float targetLightIntensity = 1.0f;
  float targetFogDensity = 0.015f;
  bool animateSky = false;     // turn the sky slowly
  float animatedSkyVal = 0.0f; // the sky's turn, degrees
  float animatedPercent = 0.0f;  // blend progress; blending runs while below 1
  bool allDone = false;          // every distance has been passed
  int distanceIndex = 0;
  bool changeByDistance = true;
  std::vector<int> distances{1000, 2000, 3000, 4000, 5000, 6000, 7000};  // world z

  // The next preset (wrapping after the last), blended in from now. Also the road pooler's call.
  void NextDayColor();
  void ActivateDayColor(int x);  // start blending toward preset x

  void Start() override;
  void Update() override;

 private:
  void DecideChange();
  void TurnSky(float dt);
  void Blend(float dt);
  engine::Light* MainLight();
  static int RoundedSecondsFromNow(int seconds);

  int skyTurnSlot_ = -1;  // the sky material's turn value, found once
};
