/*
 * Assembles the menu scene as a list of small steps that run in order and pass their results along
 * in one shared MenuBuild. The room step creates the menu handler and the camera, which the car
 * and panel steps then use. The stand step creates the canvas on which all later panels are built.
 * Moving a step ahead of the one that fills its pointer would dereference null.
 */
#include "game/scenes/MainMenuScene.h"

#include <memory>

#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/assets/Strada_PlayerCars.h"
#include "game/garage/GarageCamera.h"
#include "game/garage/LevelSelector.h"
#include "game/garage/Strada_MainMenuHandler.h"
#include "game/progression/SceneNames.h"
#include "game/scenes/GaragePanels.h"
#include "game/scenes/LowPolyModel.h"
#include "game/scenes/RewardPanelBuilder.h"
#include "game/scenes/ServicesPanels.h"
#include "game/scenes/StageSelectorPanel.h"
#include "game/scenes/UiParts.h"

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

const Color kBackdrop{0.055f, 0.065f, 0.1f, 1.0f};
const Color kFloor{0.16f, 0.17f, 0.21f, 1.0f};
const Color kStand{0.26f, 0.27f, 0.32f, 1.0f};
const Color kStandRing{1.0f, 0.62f, 0.1f, 1.0f};
const Vec3 kStandPose{0.0f, 0.8f, 0.0f};

// What the parts of one build share.
struct MenuBuild {
  // All four start null. BuildRoom sets menu and camera, BuildStandPanels sets canvas, and the
  // step after it sets selector.
  Strada_MainMenuHandler* menu = nullptr;
  GameObject* canvas = nullptr;
  LevelSelector* selector = nullptr;
  GarageCamera* camera = nullptr;
};

void BuildLighting() {
  engine::RenderSettings& settings = engine::RenderSettings::Get();
  // The settings are one global object, so the reset comes first; placed lower down, it would
  // discard the values set here.
  settings.Reset();
  settings.fog = true;
  settings.fogMode = engine::FogMode::Exponential;
  settings.fogColor = kBackdrop;
  settings.fogDensity = 0.07f;
  settings.ambientMode = engine::AmbientMode::Trilight;
  settings.ambientSkyColor = Color(0.55f, 0.58f, 0.7f, 1.0f);
  settings.ambientEquatorColor = Color(0.35f, 0.36f, 0.42f, 1.0f);
  settings.ambientGroundColor = Color(0.18f, 0.18f, 0.22f, 1.0f);
  settings.skybox->SetColor(kBackdrop);
  GameObject* key = engine::CreateObject("KeyLight");
  key->transform().SetEulerAngles({45.0f, -140.0f, 0.0f});
  auto* light = key->AddComponent<engine::Light>(engine::LightType::Directional);
  light->color = Color(1.0f, 0.97f, 0.92f, 1.0f);
  light->intensity = 0.9f;
  for (float x : {-3.0f, 3.0f}) {
    GameObject* spot = engine::CreateObject("StandSpot");
    spot->transform().SetPosition(Vec3(x, 6.0f, 2.0f));
    // The direction is the negated position, so both spots aim at the world origin, the middle of
    // the stand. For x = 3 the light sits at (3, 6, 2) and looks along (-3, -6, -2).
    spot->transform().SetRotation(engine::LookRotation(Vec3(-x, -6.0f, -2.0f)));
    auto* cone = spot->AddComponent<engine::Light>(engine::LightType::Spot);
    cone->intensity = 1.6f;
    cone->range = 14.0f;
    cone->spotAngle = 55.0f;
  }
}

void BuildRoom(MenuBuild& build) {
  BuildLighting();
  GameObject* floor = engine::CreateObject("Floor");
  LowPolyModel model;
  // Half the 0.2 thickness above a centre at -0.1 puts the visible floor's top at y = 0.
  model.AddBox(Vec3(60.0f, 0.2f, 60.0f), Vec3(0.0f, -0.1f, 0.0f), kFloor);
  // The ring is a full disc 0.12 high under a slightly smaller disc 0.14 high. What shows of it is
  // a rim 0.15 wide (3.6 - 3.45), and the 0.02 step keeps the two tops from flickering in one
  // plane.
  model.AddCylinder(3.6f, 0.12f, Vec3(0.0f, 0.06f, 0.0f), kStandRing, engine::kIdentity, 32);
  model.AddCylinder(3.45f, 0.14f, Vec3(0.0f, 0.07f, 0.0f), kStand, engine::kIdentity, 32);
  LowPolyModel::Attach(*floor, model.Build(), std::make_shared<engine::Material>(engine::ShaderKind::Lit));
  auto* ground = floor->AddComponent<engine::BoxCollider>();
  ground->SetSize(Vec3(60.0f, 1.0f, 60.0f));
  // Half of the 1.0 height above -0.36 gives 0.14. The one box spans the whole floor, so away from
  // the stand the collision surface lies 0.14 above the drawn floor. Change this together with the
  // stand's height.
  ground->SetCenter(Vec3(0.0f, -0.36f, 0.0f));  // its top is the stand's top

  GameObject* stand = engine::CreateObject("CarSpawnLocation");
  stand->transform().SetPosition(kStandPose);

  GameObject* view = engine::CreateObject("Main Camera");
  view->SetTag("MainCamera");
  auto* camera = view->AddComponent<engine::Camera>();
  camera->fieldOfView = 38.0f;
  camera->farClipPlane = 120.0f;
  build.camera = view->AddComponent<GarageCamera>();
  build.camera->PlaceAt(35.0f);

  GameObject* controller = engine::CreateObject("MainMenuHandler");
  build.menu = controller->AddComponent<Strada_MainMenuHandler>();
  // Set within the room step, ahead of the steps that ask the handler to create the cars.
  build.menu->carSpawnLocation = stand;
}

void BuildStandPanels(MenuBuild& build) {
  build.canvas = &UiParts::Canvas("MenuCanvas", 0);
  GaragePanels::CarStand(*build.canvas, *build.menu);
}

void BuildOtherPanels(MenuBuild& build) {
  Strada_MainMenuHandler& menu = *build.menu;
  GaragePanels::Tutorial(*build.canvas, menu);
  menu.rewardMenu = &RewardPanelBuilder::Build(build.canvas->transform());
  GaragePanels::Pages(*build.canvas, menu);
  GaragePanels::Modifications(*build.canvas, menu);
  // Read from the handler after the modification panel has been built, so keep it below that call.
  build.camera->sideView = menu.modificationMenu;
  ServicesPanels::Leaderboards(*build.canvas, menu);
  ServicesPanels::Achievements(*build.canvas, menu);
  // Over the pages, so the coin balance and the level show on every one; the loading screen
  // covers it.
  GaragePanels::TopBar(*build.canvas, menu);
  GaragePanels::Loading(*build.canvas, menu);
  // The menu opens on the car stand.
  for (const engine::Ref<GameObject>* panel : {&menu.optionsMenu, &menu.optionsMenu_Mobile, &menu.sceneSelectionMenu,
                                               &menu.coinsMenu, &menu.creditsMenu, &menu.tutorialMenu, &menu.loadingScreen,
                                               &menu.modificationMenu, &menu.leaderboardMenu, &menu.achievementsMenu}) {
    if (*panel) (*panel)->SetActive(false);
  }
}

// The closures share the MenuBuild through a shared_ptr, so it lives until the last step is
// released. The catalogue is counted here, while the list is made: with three cars there are 7 +
// kLevelCount steps, and with no catalogue the car steps are simply left out.
std::vector<engine::SceneStep> BuildSteps() {
  auto build = std::make_shared<MenuBuild>();
  std::vector<engine::SceneStep> steps;
  steps.push_back([build](engine::Scene&) { BuildRoom(*build); });
  const Strada_PlayerCars* catalogue = Strada_PlayerCars::Instance();
  const int cars = catalogue ? static_cast<int>(catalogue->cars.size()) : 0;
  // The index is captured by value, so each step keeps its own car. The menu pointer is read only
  // when the step runs, by which time the room step has set it.
  for (int i = 0; i < cars; ++i) steps.push_back([build, i](engine::Scene&) { build->menu->CreateDisplayCar(i); });
  steps.push_back([build](engine::Scene&) { BuildStandPanels(*build); });
  steps.push_back([build](engine::Scene&) { build->selector = &StageSelectorPanel::Build(*build->canvas, *build->menu); });
  // One step for each picture lets progress advance between them; they need the selector from the
  // step above.
  for (int i = 0; i < kLevelCount; ++i) {
    steps.push_back([build, i](engine::Scene&) { StageSelectorPanel::PaintPicture(*build->selector, i); });
  }
  steps.push_back([build](engine::Scene&) { BuildOtherPanels(*build); });
  return steps;
}

}  // namespace

// Passes the function itself, not a finished list, so each call of it starts with a fresh
// MenuBuild.
void MainMenuScene::Register(engine::SceneManager& scenes) { scenes.RegisterInSteps(SceneNames::kMainMenu, BuildSteps); }
