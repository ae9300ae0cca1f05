#include "game/scenes/PlayScene.h"

#include <memory>
#include <string>

#include "engine/core/Objects.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/app/PlayMusic.h"
#include "game/assets/Strada_StradaProperties.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_CarCamera.h"
#include "game/core/Strada_GamePlayHandler.h"
#include "game/core/Strada_PostureStatus.h"
#include "game/scenes/GameOverPanelBuilder.h"
#include "game/scenes/PauseMenuBuilder.h"
#include "game/scenes/RunHudBuilder.h"
#include "game/scenes/RunTemplates.h"
#include "game/scenes/StageWorld.h"
#include "game/scenes/UiParts.h"
#include "game/world/CurveController.h"
#include "game/world/DayColorChange.h"
#include "game/world/RunSounds.h"
#include "game/world/TrafficPassSounds.h"

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kSpawnZ = 50.0f;
constexpr float kBendStart = 12.0f;  // metres ahead of the camera
constexpr float kCameraFov = 50.0f;
constexpr float kBoostFov = 68.0f;
// The mirror picture: bottom-left, where the HUD leaves the screen free; narrow, so the car
// 20 m away fills it, and short-sighted, so the extra pass stays cheap.
constexpr engine::Vec2 kMirrorOrigin{20.0f / 1280.0f, 20.0f / 720.0f};
constexpr engine::Vec2 kMirrorSize{0.25f, 0.25f};
constexpr float kMirrorFov = 18.0f;
constexpr float kMirrorFarClip = 80.0f;
const Color kMirrorFrame{0.85f, 0.88f, 0.95f, 0.8f};
// The hood view's rear-view mirror: centred below the time panel, wide and short, looking back
// down the road from above the roof; the near clip leaves the car's own cabin out.
constexpr engine::Vec2 kRearMirrorOrigin{0.36f, 0.655f};
constexpr engine::Vec2 kRearMirrorSize{0.28f, 0.11f};
constexpr float kRearMirrorFov = 22.0f;
constexpr float kRearMirrorNearClip = 4.5f;
constexpr float kRearMirrorFarClip = 150.0f;
const Vec3 kRearMirrorRaise{0.0f, 0.5f, 0.0f};

// The sun of a stage, by how dark the stage is.
struct Sun {
  Color color;
  float intensity;
};
Sun SunOf(DayOrNight lighting) {
  const bool dark = lighting == DayOrNight::Night || lighting == DayOrNight::Rainy;
  return dark ? Sun{Color(0.55f, 0.62f, 0.85f, 1.0f), 0.3f} : Sun{Color(1.0f, 0.96f, 0.88f, 1.0f), 0.85f};
}

void BuildLighting(const StageContent& content, DayOrNight lighting) {
  engine::RenderSettings& settings = engine::RenderSettings::Get();
  settings.Reset();
  settings.fog = true;
  settings.fogMode = engine::FogMode::Exponential;
  settings.fogColor = content.atmosphere.fog;
  settings.fogDensity = content.atmosphere.fogDensity;
  settings.ambientMode = engine::AmbientMode::Trilight;
  settings.ambientSkyColor = content.atmosphere.ambient;
  settings.ambientEquatorColor = StageAtmosphere::Equator(content.atmosphere.ambient);
  settings.ambientGroundColor = StageAtmosphere::Ground(content.atmosphere.ambient);
  settings.skybox->SetColor(content.atmosphere.sky);
  GameObject* sun = engine::CreateObject("Sun");
  sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  auto* light = sun->AddComponent<engine::Light>(engine::LightType::Directional);
  light->color = SunOf(lighting).color;
  light->intensity = SunOf(lighting).intensity;
}

// The stage's lighting at the start is the cycle's first preset; the stage data gives the rest.
void BuildDayCycle(const StageContent& content, DayOrNight lighting) {
  auto* cycle = engine::CreateObject("DayColors")->AddComponent<DayColorChange>();
  DayColorChange::DayColor first;
  first.skyboxTintColor = content.atmosphere.sky;
  first.fogColor = content.atmosphere.fog;
  first.fogDensity = content.atmosphere.fogDensity;
  first.lightColor = SunOf(lighting).color;
  first.lightIntensity = SunOf(lighting).intensity;
  first.ambientSkyColor = content.atmosphere.ambient;
  first.ambientEquatorColor = StageAtmosphere::Equator(content.atmosphere.ambient);
  first.ambientGroundColor = StageAtmosphere::Ground(content.atmosphere.ambient);
  cycle->dayColors.push_back(first);
  cycle->dayColors.insert(cycle->dayColors.end(), content.dayCycle.presets.begin(), content.dayCycle.presets.end());
  cycle->distances = content.dayCycle.distances;
  cycle->changeByDistance = !cycle->distances.empty();
  cycle->autoSetFirst = true;
}

// The road bends from a little ahead of the car, so the car itself never leans.
void BuildCurvedWorld() {
  auto* curve = engine::CreateObject("CurvedWorld")->AddComponent<CurveController>();
  curve->Distance = kBendStart;
  curve->randomStartX = true;
  curve->randomStartY = true;
}

void BuildWeather(const StageContent& content) {
  engine::CreateObject("Weather")->AddComponent<WeatherEffects>()->weather = content.weather;
}

// "Mirrors", under the main camera so it looks back from wherever the view is; the chase
// camera shows it in the hood view only.
void BuildRearMirror(engine::Transform& mainCamera) {
  GameObject* mirrors = engine::CreateObject("Mirrors", &mainCamera);
  GameObject* view = engine::CreateObject("RearMirrorCamera", &mirrors->transform());
  view->transform().SetLocalPosition(kRearMirrorRaise);
  view->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  auto* camera = view->AddComponent<engine::Camera>();
  camera->fieldOfView = kRearMirrorFov;
  camera->nearClipPlane = kRearMirrorNearClip;
  camera->farClipPlane = kRearMirrorFarClip;
  camera->viewportOrigin = kRearMirrorOrigin;
  camera->viewportSize = kRearMirrorSize;
  camera->drawOrder = 1;
  // A mirror shows the road behind left to right as the driver sees it.
  camera->flipHorizontal = true;
  camera->invertCulling = true;
  GameObject& canvas = UiParts::Canvas("RearMirrorCanvas", 0);
  canvas.transform().SetParent(&mirrors->transform());
  UiParts::Frame(canvas.transform(), "RearMirrorFrame", kRearMirrorOrigin, kRearMirrorOrigin + kRearMirrorSize, kMirrorFrame, 3.0f);
}

void BuildCamera() {
  GameObject* object = engine::CreateObject("Main Camera");
  object->SetTag("MainCamera");
  auto* camera = object->AddComponent<engine::Camera>();
  camera->fieldOfView = kCameraFov;
  camera->farClipPlane = 450.0f;
  auto* animation = object->AddComponent<engine::Animation>();
  using engine::AnimatedProperty;
  animation->AddClip({"BoostOn", {{AnimatedProperty::FieldOfView, {{0.0f, 55.0f}, {0.35f, kBoostFov}}}}});
  animation->AddClip({"BoostOff", {{AnimatedProperty::FieldOfView, {{0.0f, kBoostFov}, {0.5f, 55.0f}}}}});
  object->AddComponent<Strada_CarCamera>();
  BuildRearMirror(object->transform());
}

float SpawnX(const StageContent& content) {
  // The inner lane of the player's own (right) carriageway.
  for (float x : content.LaneCentres()) {
    if (x > 0.0f) return x;
  }
  return 0.0f;
}

// Stands where it will be once the car has spawned, so the picture opens on the car.
void BuildMirrorView(const StageContent& content) {
  GameObject* object = engine::CreateObject("Posture Camera");
  auto* posture = object->AddComponent<Strada_PostureStatus>();
  object->transform().SetPositionAndRotation(Vec3(SpawnX(content), 0.0f, kSpawnZ) + posture->transformOffset,
                                             engine::EulerDegrees(posture->rotationOffset));
  auto* camera = object->AddComponent<engine::Camera>();
  camera->fieldOfView = kMirrorFov;
  camera->farClipPlane = kMirrorFarClip;
  camera->viewportOrigin = kMirrorOrigin;
  camera->viewportSize = kMirrorSize;
  GameObject& canvas = UiParts::Canvas("MirrorCanvas", 0);
  UiParts::Frame(canvas.transform(), "MirrorFrame", kMirrorOrigin, kMirrorOrigin + kMirrorSize, kMirrorFrame, 3.0f);
}

// What the run controller throws during a run: a wreck's coins, the markers, the crash and
// time-out effects.
void SupplyRunTemplates() {
  if (GameManager* game = GameManager::Instance) {
    RunTemplates::Supply(*game, Strada_StradaProperties::Instance(), std::make_shared<engine::Material>());
  }
}

// The radio starts with the stage; the run's cues and the traffic going by are heard from here.
void BuildSounds() {
  GameObject* object = engine::CreateObject("Run Sounds");
  object->AddComponent<PlayMusic>();
  object->AddComponent<RunSounds>();
  object->AddComponent<TrafficPassSounds>();
}

void BuildHandler(LevelName stage, const StageContent& content, const PlaySceneOptions& options, GameObject& hud) {
  GameObject* spawn = engine::CreateObject("SpawnLocation");
  spawn->transform().SetPosition(Vec3(SpawnX(content), 0.0f, kSpawnZ));
  PauseMenuBuilder::Build();
  GameObject& results = GameOverPanelBuilder::Build();
  GameObject* object = engine::CreateObject("GamePlayHandler");
  auto* handler = object->AddComponent<Strada_GamePlayHandler>();
  handler->dayOrNight = PlayScene::LightingOf(stage);
  handler->spawnLocation = spawn;
  handler->gameplayCanvas = &hud;
  handler->gameoverCanvas = &results;
  if (options.car) handler->selectedCarIndex = *options.car;
  if (options.addDriver) options.addDriver(*object);
}

}  // namespace

DayOrNight PlayScene::LightingOf(LevelName stage) {
  switch (stage) {
    case LevelName::TsukiHighway:
    case LevelName::NeonDaze:
    case LevelName::DuskAndDawn: return DayOrNight::Night;
    case LevelName::NowhereBridge:
    case LevelName::MistyHills: return DayOrNight::Rainy;
    case LevelName::KazeRoad: return DayOrNight::Snowy;
    default: return DayOrNight::Day;
  }
}

void PlayScene::Build(LevelName stage, const PlaySceneOptions& options) {
  engine::Scene& scene = engine::Engine::Get().scenes().activeScene();
  for (const engine::SceneStep& step : BuildSteps(stage, options)) step(scene);
}

std::vector<engine::SceneStep> PlayScene::BuildSteps(LevelName stage, const PlaySceneOptions& options) {
  struct Parts {
    StageWorld world;
    GameObject* hud = nullptr;
  };
  auto parts = std::make_shared<Parts>();
  return {
      [parts, stage](engine::Scene&) { parts->world = StageWorld::BuildTraffic(stage); },
      [parts](engine::Scene&) {
        parts->world.BuildRoad();
        SupplyRunTemplates();
      },
      [parts](engine::Scene&) {
        BuildCamera();
        BuildCurvedWorld();
        BuildMirrorView(parts->world.content);
      },
      [parts](engine::Scene&) { parts->hud = &RunHudBuilder::Build(); },
      [parts, stage, &options](engine::Scene&) { BuildHandler(stage, parts->world.content, options, *parts->hud); },
      [parts, stage](engine::Scene&) {
        BuildLighting(parts->world.content, LightingOf(stage));
        BuildDayCycle(parts->world.content, LightingOf(stage));
        BuildWeather(parts->world.content);
        BuildSounds();
      },
  };
}

void PlayScene::RegisterAll(engine::SceneManager& scenes, const PlaySceneOptions& options) {
  for (int i = 0; i < kLevelCount; ++i) {
    const auto stage = static_cast<LevelName>(i);
    scenes.RegisterInSteps(std::string(LevelNameText(stage)), [stage, &options] { return BuildSteps(stage, options); });
  }
}
