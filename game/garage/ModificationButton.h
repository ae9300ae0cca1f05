#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RuntimeState.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class Strada_ModHandler;

// What the colour, wheel and upgrade buttons of the modification panel share: the price tag
// (a label and the image holding it), the coin-balance bump when a purchase lacks coins, the
// short preview of a choice not bought yet, and the panel they act through.
class ModificationButton : public engine::Component {
 public:
  engine::Ref<engine::Text> priceLabel;  // the button's child text unless the builder set it
  engine::Ref<engine::Image> priceImage;  // the image holding the label: its nearest one up
  bool busy = false;                      // a preview is running

  void Start() override;      // finds the price tag
  void OnDisable() override;  // a preview cut short still puts the car back as it was

 protected:
  // Hides the price image and shows `ownedText`, or shows the image and the price. The label
  // is written only when its text changes.
  void ShowPriceTag(bool owned, std::string_view ownedText, int price);
  // Plays the coin balance's bump, if the scene has one.
  static void BumpMoney();
  // Unless one runs: `apply` now, `restore` 0.3 s of real time later.
  void StartPreview(std::function<void()> apply, std::function<void()> restore);
  // The scene's modification panel, looked up again once it has gone.
  Strada_ModHandler* Handler();
  // This button's ownership key for the car on the stand, made by `makeKey` from the car's name
  // and made again only when another car stands there; nullptr with no car on the stand.
  const std::string* OwnedKey(const std::function<std::string(const std::string& car)>& makeKey);

 private:
  engine::Routine Preview();
  void FinishPreview();
  void FindPriceTag();

  // Runtime: the panel once found, the label's text as last shown, the preview's way back and
  // the ownership key with the car it was made for.
  engine::RuntimeState<engine::Ref<Strada_ModHandler>> handler_;
  engine::RuntimeState<int, -1> shownPrice_;
  engine::RuntimeState<bool> shownOwned_;
  engine::RuntimeState<std::function<void()>> pendingRestore_;
  engine::RuntimeState<engine::Ref<engine::GameObject>> keyCar_;
  engine::RuntimeState<std::string> key_;
};
