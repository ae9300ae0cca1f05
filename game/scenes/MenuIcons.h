#pragma once
#include <memory>

namespace engine {
class Texture;
}

// The menus' icons, painted once as white shapes on a clear ground so an image's colour tints
// them: a padlock, a coin, a diamond and arrow heads.
namespace MenuIcons {

std::shared_ptr<engine::Texture> Lock();
std::shared_ptr<engine::Texture> Coin();
std::shared_ptr<engine::Texture> Diamond();
std::shared_ptr<engine::Texture> ArrowLeft();
std::shared_ptr<engine::Texture> ArrowRight();

}  // namespace MenuIcons
