#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine
class FadeInOutText;
class Strada_PlayerHandler;

// The run HUD: score (or race progress on goal stages), speed and its gauge, distance, time
// left (blinking in the last five seconds), combo panel, wrong-way warning, super-boost timer
// and short notes of seconds gained. It only reads run state, and hears of seconds gained and
// the run's start through RunEvents.
class Strada_UIDashboardDisplay : public engine::Component {
 public:
  engine::Ref<Strada_PlayerHandler> player;
  engine::Ref<engine::Text> tScore;
  engine::Ref<engine::Text> score;
  engine::Ref<engine::Text> timeLeft;
  engine::Ref<engine::Text> combo;
  engine::Ref<engine::Text> speed;
  engine::Ref<engine::Image> speedMeter;
  engine::Ref<engine::Text> distance;
  engine::Ref<engine::Text> highSpeed;
  engine::Ref<engine::GameObject> goWrongWay;
  engine::Ref<engine::Text> textWrongWay;
  engine::Ref<engine::Image> comboMImage;
  engine::Vec2 comboDefPos{0.0f};
  engine::Ref<engine::Image> timeAttackImage;
  engine::Ref<engine::GameObject> distBlock;
  engine::Ref<engine::GameObject> boostBlock;
  engine::Ref<engine::Text> timePlusSeconds;
  engine::Ref<engine::Text> boostPlusSeconds;
  engine::Ref<engine::GameObject> diamondUI;
  engine::Ref<engine::Text> diamondDist;
  engine::Ref<FadeInOutText> notifier;  // the one-line note
  engine::Ref<engine::Slider> laneBoostSlider;
  std::vector<engine::Ref<engine::Image>> boostButtons;
  bool hideCall = false;

  void TimePlusSeconds(float x);   // "+ x SEC!" for 0.8 s
  void BoostPlusSeconds(float x);  // the same on the boost note
  void DiamondInfo();              // distance to the next bonus, for 3 s
  void LaneBoostUI(float val);     // gauge shown only while 0 < val < 1
  void ShowBoostButtons(bool status);
  void ShowNote(const std::string& text);
  void ManualReset();

  // The colour the time text blinks with in its last seconds.
  engine::Vec4 BlinkColor();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void SlideComboPanel(float dt);
  void ShowScore();
  void ShowBoostTimer();
  void BoostDurHide();
  void ShowTimeLeft();
  void ShowTimePanel();
  void ResetForRun();
  static void SetText(const engine::Ref<engine::Text>& label, const std::string& text);

  struct Blink {
    size_t index = 0;
    engine::Vec4 color{1.0f, 0.0f, 0.0f, 1.0f};
    float nextStep = 0.0f;  // unscaled time
  };
  Blink blink_;
  engine::SubscriptionId spawnedId_ = 0;
  engine::SubscriptionId startedId_ = 0;
  engine::SubscriptionId wreckId_ = 0;
  engine::SubscriptionId timeAddedId_ = 0;
};
