#pragma once
#include <memory>

namespace engine {
class Texture;
}

// The radio stations' badges: a coloured disc with the station's sign (sun, moon, wave, bolt).
class RadioIcons {
 public:
  RadioIcons() = delete;
  static constexpr int kSize = 64;
  static std::shared_ptr<engine::Texture> Make(int station);
};
