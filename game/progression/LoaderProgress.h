#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// Shows the loader's background load: hidden while there is none, then its progress on a
// bar and as a percentage.
class LoaderProgress : public engine::Component {
 public:
  engine::Ref<engine::GameObject> display;  // shown while a load runs
  engine::Ref<engine::Image> bar;           // horizontal fill
  engine::Ref<engine::Text> percent;

  void Update() override;

 private:
  int shownPercent_ = -1;
};
