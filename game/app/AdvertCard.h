#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/AdvertScreen.h"

namespace engine {
class GameObject;
class Text;
class UiButton;
}  // namespace engine

// The full-screen card the embedded advertising shows its adverts on, above every scene. An
// interstitial may be closed once its seconds have passed; a rewarded video at any time, but
// only one kept up to the end earns its reward. The seconds run on real time, so the pause and
// bullet time change nothing. The game's sound is held while the card shows. The scenes build
// its panel (AdvertCardBuilder).
class AdvertCard : public engine::Component, public engine::AdvertScreen {
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> countdown;
  engine::Ref<engine::UiButton> closeButton;
  engine::Ref<engine::Text> closeLabel;

  void Present(engine::AdvertKind kind, float seconds, std::function<void(bool watchedToEnd)> closed) override;
  void Close();  // the close button; ignored while an interstitial still runs
  bool showing() const { return showing_; }

  void Start() override;   // hidden until an advert comes
  void Update() override;  // the countdown and the close button's state

 private:
  double Now() const;
  bool TimeUp() const { return Now() >= endsAt_; }

  bool showing_ = false;
  engine::AdvertKind kind_ = engine::AdvertKind::Interstitial;
  double endsAt_ = 0.0;
  std::function<void(bool)> closed_;
  int shownSeconds_ = -1;
};
