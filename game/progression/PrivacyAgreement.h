#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/progression/StoreKeys.h"

namespace engine {
class GameObject;
}

// The privacy agreement screen: skipped once accepted; accept stores the key and goes on to
// the title, decline forgets it and quits, read opens the privacy policy in the browser.
class PrivacyAgreement : public engine::Component {
 public:
  engine::Ref<engine::GameObject> myCanvas;
  std::string myKey{StoreKeys::AgreementDone.name()};
  bool clicked = false;
  float onwardsDelay = 1.0f;

  void Start() override;  // accepted before: straight on to the title

  void AgreementDone();       // stores the key = 1
  void LoadOnwardsDelayed();  // the title 1 s later; only the first call counts
  void AgreementCancel();     // forgets the key and quits the game
  void OpenURL();             // the privacy policy in the system browser
  void ReadButtonClicked();   // clears the UI selection

 private:
  BuiltStoreKey<int> Key() const { return {myKey, 0}; }
  engine::Routine LoadTitleAfter(float seconds);
};
