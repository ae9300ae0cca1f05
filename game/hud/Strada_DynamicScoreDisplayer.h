#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class RectTransform;
class Text;
}  // namespace engine

// Floating score pop-ups for near misses, wrecks and time pick-ups, from a fixed ring of ten
// texts: the newest stays fully visible for lifeTime seconds, then fades; older ones fade at once.
class Strada_DynamicScoreDisplayer : public engine::Component {
 public:
  static constexpr int kRingSize = 10;

  engine::Ref<engine::Text> scoreText;  // template: the first text below this object
  std::array<engine::Ref<engine::Text>, kRingSize> scoreTexts;
  int index = 0;
  float lifeTime = 1.0f;
  float timer = 0.0f;
  engine::Vec2 defPos{0.0f};
  engine::Ref<engine::AudioSource> nearMissSound;  // made with the pop-ups, with the clip it plays
  std::shared_ptr<engine::AudioClip> nearMissClip;
  std::string lastText;  // text of the pop-up shown last

  static Strada_DynamicScoreDisplayer* Instance();

  void DisplayScore(int score, float offset, const std::string& note);  // note over "+score"
  void DisplayBonusSeconds(int bonus, float offset);                    // "+bonus SEC"
  const engine::Text* newest() const { return scoreTexts[static_cast<size_t>(index)].get(); }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Text& Next(float offset);
  void MakeSound();
  void PlaySound();

  static engine::Ref<Strada_DynamicScoreDisplayer> instance;
  engine::SubscriptionId nearMissId_ = 0;
  engine::SubscriptionId wreckId_ = 0;
  engine::SubscriptionId timeAddedId_ = 0;
};
