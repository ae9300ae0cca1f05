#pragma once

namespace engine {
class Transform;
}
class Strada_ModHandler;

// Builds the garage's modification panel under `parent` (an element of a canvas laid out for a
// 1280 x 720 reference screen): the class tabs PAINT, WHEELS and UPGRADES, a PART button that
// cycles the extra parts, and the three class cards: twelve paint colours, one button per
// wheel of the wheel catalogue, and the speed, handling, brake, NOS and turbo upgrades with
// their level labels and bars. Every class card starts hidden; a tab shows its card.
class ModPanelBuilder {
 public:
  ModPanelBuilder() = delete;
  static Strada_ModHandler& Build(engine::Transform& parent);
};
