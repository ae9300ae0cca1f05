/*
 * Fills the run controller and the tuning asset with the templates they make objects from during a
 * run. Coins use the caller's material, while the star and x2 markers share an unlit one made
 * here. The template lambdas capture meshes and materials by shared pointer, which keeps these
 * alive as long as a template holds its lambda.
 */
#include "game/scenes/RunTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "game/app/StarAnim.h"
#include "game/assets/Strada_StradaProperties.h"
#include "game/core/GameManager.h"
#include "game/core/WorldLayers.h"
#include "game/scenes/EffectTemplates.h"
#include "game/scenes/LowPolyModel.h"
#include "game/scenes/PickupModels.h"
#include "game/world/Coin.h"
#include "game/world/Spinner.h"

namespace {

using Material = std::shared_ptr<engine::Material>;

// The coin's renderer sits on its first child, where the coin looks for it.
engine::Template CoinTemplate(const Material& material) {
  // Built once, outside the lambda, so all coins made from the template share one mesh.
  auto mesh = PickupModels::Coin();
  return engine::Template("Coin", [mesh, material](engine::GameObject& root) {
    root.SetLayer(WorldLayers::kCoin);
    auto* trigger = root.AddComponent<engine::BoxCollider>();
    trigger->SetSize(engine::Vec3(1.0f));
    // A trigger reports the overlap without pushing back, so a coin never slows what drives
    // through it.
    trigger->SetTrigger(true);
    engine::GameObject* model = engine::CreateObject("Model", &root.transform());
    // The child is given the layer explicitly, to match the root.
    model->SetLayer(WorldLayers::kCoin);
    LowPolyModel::Attach(*model, mesh, material);
    root.AddComponent<Coin>();
  });
}

// The star turns; the x2 faces the chase camera, so it reads the right way round.
engine::Template MarkerTemplate(const std::string& name, std::shared_ptr<engine::Mesh> mesh, const Material& material, bool star) {
  return engine::Template(name, [mesh, material, star](engine::GameObject& root) {
    LowPolyModel::Attach(root, mesh, material);
    // The x2 marker is finished here; spinning it would show its mirrored back.
    if (!star) return;
    // One full turn every two seconds.
    root.AddComponent<Spinner>()->degreesPerSecond = 180.0f;
    root.AddComponent<StarAnim>();
  });
}

}  // namespace

namespace RunTemplates {

// The explosion is looked up by the name in the tuning asset, so that name must be set before this
// call. Calling again replaces the templates stored earlier.
void Supply(GameManager& game, Strada_StradaProperties& tuning, const Material& material) {
  // Unlit white adds no shading, so the markers keep their own colours whatever the light.
  const Material glow = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, engine::colors::white);
  game.coinTemplate = CoinTemplate(material);
  game.starTemplate = MarkerTemplate("Star", PickupModels::StarMarker(), glow, true);
  game.multiplierTemplate = MarkerTemplate("Multiplier", PickupModels::MultiplierMarker(), glow, false);
  game.crashParticles = EffectTemplates::CrashBurst();
  tuning.explosionEffect = EffectTemplates::Explosion(tuning.explosionEffectName);
}

}  // namespace RunTemplates
