#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class Image;
class Texture;
class UiButton;
}  // namespace engine

// The radio button's face: the current track's icon, greyed and not pressable while muted.
class RadioIcon : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::UiButton> button;
  engine::Color musicIsOff{0.5f, 0.5f, 0.5f, 1.0f};

  // The scene's radio icon, or nullptr.
  static RadioIcon* Find();

  void UpdateIcon(const std::shared_ptr<engine::Texture>& sprite);  // on the image of this object
  void ManualUpdate();  // follows the mute switch

  void OnEnable() override;
  void Start() override;

 private:
  void ShowMute(const engine::Color& mutedColor);
};
