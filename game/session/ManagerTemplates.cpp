/*
 * Describes the application-wide managers as a list of named templates, each pairing an object's
 * name with a function that adds its components. Making the list creates no managers: the
 * functions run when a template is used, which GameSession does at once through InitLoad or leaves
 * to the start-up scenes. The stage catalogue is the one piece of data passed in, and it travels
 * inside the ScoreManager template.
 */
#include "game/session/ManagerTemplates.h"

#include "engine/core/Objects.h"
#include "game/app/AdvertCard.h"
#include "game/app/GeneralManager.h"
#include "game/app/SoundManager.h"
#include "game/core/BulletTime.h"
#include "game/core/GameManager.h"
#include "game/core/GamepadManager.h"
#include "game/progression/MyLoader.h"
#include "game/scenes/AdvertCardBuilder.h"
#include "game/scenes/BannerPanelBuilder.h"
#include "game/scenes/SaveNoticeBuilder.h"
#include "game/scenes/SoundContent.h"
#include "game/services/GPManager.h"
#include "game/services/MainosManager.h"

namespace {
// For a manager that needs nothing but its own component.
template <class T>
engine::Template Single(const char* name) {
  return engine::Template(name, [](engine::GameObject& object) { object.AddComponent<T>(); });
}
}  // namespace

std::vector<engine::Template> ManagerTemplates::Make(std::vector<ScoreManager::LevelData> stageCatalogue) {
  return {
      engine::Template("GameManager",
                       [](engine::GameObject& object) {
                         // Added first, so it is already on the object when GameManager joins it.
                         object.AddComponent<BulletTime>();
                         object.AddComponent<GameManager>();
                       }),
      engine::Template("ScoreManager",
                       [stageCatalogue = std::move(stageCatalogue)](engine::GameObject& object) {
                         // Copied out of the closure, not moved, so the template still holds the
                         // full catalogue if it is used again.
                         object.AddComponent<ScoreManager>()->levelData = stageCatalogue;
                       }),
      engine::Template("GeneralManager",
                       [](engine::GameObject& object) {
                         // The component has to exist before the builders run, since both take it
                         // by reference.
                         GeneralManager& manager = *object.AddComponent<GeneralManager>();
                         BannerPanelBuilder::Build(manager);
                         SaveNoticeBuilder::Build(manager);
                       }),
      engine::Template("SoundManager",
                       [](engine::GameObject& object) { SoundContent::Fill(*object.AddComponent<SoundManager>()); }),
      Single<GPManager>("GPManager"),
      engine::Template("MainosManager",
                       [](engine::GameObject& object) {
                         object.AddComponent<MainosManager>();
                         // The advert's card survives scene loads by itself; one is enough.
                         if (!engine::FindObjectOfType<AdvertCard>(true)) AdvertCardBuilder::Build();
                       }),
      Single<MyLoader>("MyLoader"),
      Single<GamepadManager>("GamepadManager"),
  };
}
