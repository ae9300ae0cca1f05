/*
 * Builds the demo scene in code: light and fog, camera, road, parked cars, roadside props and a
 * HUD. BuildDemoScene calls the builders in turn and joins them through a DemoDirector:
 * BuildCamera returns the animation and BuildProps the spinning box, which become the director's
 * refs, and BuildHud adds the status text and the button callbacks. So the camera, the props and
 * the director have to exist before the HUD is built. Sizes follow from a road whose top is at y =
 * 0 and whose lanes are centred on x = -4, 0 and 4.
 */
#include "DemoScene.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "DemoDirector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Animation.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// 30 segments of 10 make a road of 300 units; the grass below is sized from the same constants.
constexpr int kRoadSegments = 30;
constexpr float kSegmentLength = 10.0f;
constexpr float kRoadWidth = 12.0f;

// Mesh and material are shared pointers so that many objects can use one of each, as the road
// pieces do; the object is returned for callers that add more components.
GameObject* Solid(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  const Vec3& position) {
  GameObject* object = scene.CreateObject(name);
  object->transform().SetPosition(position);
  object->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return object;
}

std::shared_ptr<Mesh> CarModel() {
  // The parts are built on the first call and kept. MeshPart takes bare pointers to them, so they
  // have to be alive until Merge has run.
  static const auto body = MeshBuilder::Box({1.9f, 0.7f, 4.2f});
  static const auto cabin = MeshBuilder::Box({1.6f, 0.55f, 2.0f});
  static const auto wheel = MeshBuilder::Cylinder(0.36f, 0.3f, 10);
  // The body is 0.7 high around y = 0.6 and so ends at 0.95; the cabin, 0.55 high around 1.2,
  // starts at 0.925. The small overlap leaves no gap between them.
  std::vector<MeshPart> parts{{body.get(), glm::translate(Mat4(1.0f), Vec3(0, 0.6f, 0)), colors::white},
                              {cabin.get(), glm::translate(Mat4(1.0f), Vec3(0, 1.2f, -0.3f)), Color(0.35f, 0.45f, 0.55f, 1)}};
  for (float x : {-0.9f, 0.9f}) {
    for (float z : {-1.35f, 1.35f}) {
      // The matrix turns the wheel first and then moves it; swapped, the turn would swing the
      // offset round as well. The centre height of 0.36 equals the wheel's radius, so the wheel
      // stands on y = 0.
      const Mat4 m = glm::rotate(glm::translate(Mat4(1.0f), Vec3(x, 0.36f, z)), glm::radians(90.0f), Vec3(0, 0, 1));
      parts.push_back({wheel.get(), m, Color(0.08f, 0.08f, 0.08f, 1)});
    }
  }
  // Merging the six parts lets a car be drawn by one MeshRenderer.
  return MeshBuilder::Merge(parts);
}

void BuildRoad(Scene& scene) {
  const auto asphalt = std::make_shared<Material>(ShaderKind::Lit, Color(0.22f, 0.23f, 0.25f, 1));
  const auto paint = std::make_shared<Material>(ShaderKind::Lit, Color(0.95f, 0.95f, 0.9f, 1));
  const auto grass = std::make_shared<Material>(ShaderKind::Lit, Color(0.35f, 0.62f, 0.3f, 1));
  // 0.2 thick and placed at y = -0.1 below, which puts the road surface at exactly 0, where the
  // cars stand.
  const auto segment = MeshBuilder::Box({kRoadWidth, 0.2f, kSegmentLength});
  const auto dash = MeshBuilder::Box({0.15f, 0.02f, 3.0f});
  const auto edge = MeshBuilder::Box({0.2f, 0.02f, kSegmentLength});
  // 300 + 200 = 500 long and centred on z = 150, so the grass runs from -100 to 400, well past
  // both ends of the road. It lies at -0.12, under the road surface, so the two do not fight for
  // the same depth.
  const auto field = MeshBuilder::Plane(120.0f, kSegmentLength * kRoadSegments + 200.0f);
  Solid(scene, "Grass", field, grass, {0.0f, -0.12f, kSegmentLength * kRoadSegments * 0.5f});
  for (int i = 0; i < kRoadSegments; ++i) {
    // z is the middle of a segment: segment 0 covers -5 to 5 and segment 1 covers 5 to 15, so they
    // meet without a gap.
    const float z = static_cast<float>(i) * kSegmentLength;
    Solid(scene, "RoadSegment", segment, asphalt, {0.0f, -0.1f, z});
    // Lines at -2 and 2 split the 12 units into three lanes of 4. Each segment carries one dash 3
    // long, which leaves gaps of 7. At y = 0.01 the 0.02 thick paint rests on the asphalt.
    for (float x : {-2.0f, 2.0f}) Solid(scene, "LaneDash", dash, paint, {x, 0.01f, z});
    // Half the width less 0.4 puts the edge lines at -5.6 and 5.6, just inside the asphalt.
    for (float x : {-kRoadWidth * 0.5f + 0.4f, kRoadWidth * 0.5f - 0.4f}) Solid(scene, "EdgeLine", edge, paint, {x, 0.01f, z});
  }
}

void BuildTraffic(Scene& scene) {
  const auto carMesh = CarModel();
  const auto paint = std::make_shared<Material>(ShaderKind::Lit, colors::white);
  const struct {
    Vec3 position;
    Color color;
  } cars[] = {{{-4.0f, 0.0f, 8.0f}, {0.85f, 0.15f, 0.12f, 1}}, {{0.0f, 0.0f, 22.0f}, {0.15f, 0.4f, 0.85f, 1}},
              {{4.0f, 0.0f, 14.0f}, {0.95f, 0.75f, 0.1f, 1}},  {{-4.0f, 0.0f, 40.0f}, {0.9f, 0.9f, 0.92f, 1}},
              {{4.0f, 0.0f, 55.0f}, {0.2f, 0.7f, 0.35f, 1}},   {{0.0f, 0.0f, 75.0f}, {0.6f, 0.2f, 0.7f, 1}}};
  // The cars share one mesh and start from one paint material; only position and colour come from
  // the table. The shadow of 2.3 by 4.8 reaches a little beyond the body of 1.9 by 4.2.
  for (const auto& car : cars) {
    GameObject* object = Solid(scene, "Car", carMesh, paint, car.position);
    object->GetComponent<MeshRenderer>()->material().SetColor(car.color);  // own copy per car
    object->AddComponent<BlobShadow>()->size = {2.3f, 4.8f};
  }
  // Headlights of the nearest car.
  for (float x : {-0.6f, 0.6f}) {
    GameObject* lamp = scene.CreateObject("Headlight");
    // Placed from cars[0], so the nearest car has to stay first in the table. With that car at z =
    // 8 the lamps sit at 10.2, just ahead of the body's front at 10.1. They are objects of their
    // own, not children of the car, and would not follow if it moved.
    lamp->transform().SetPosition({cars[0].position.x + x, 0.7f, cars[0].position.z + 2.2f});
    lamp->transform().SetEulerAngles({8.0f, 0.0f, 0.0f});
    Light* light = lamp->AddComponent<Light>(LightType::Spot);
    light->color = Color(1.0f, 0.95f, 0.8f, 1);
    light->intensity = 2.0f;
    light->range = 25.0f;
    light->spotAngle = 50.0f;
  }
}

GameObject* BuildProps(Scene& scene) {
  const auto crate = MeshBuilder::Box({1.5f, 1.5f, 1.5f});
  const auto wood = std::make_shared<Material>(ShaderKind::Lit, Color(0.75f, 0.5f, 0.25f, 1));
  const auto orange = std::make_shared<Material>(ShaderKind::Lit, Color(1.0f, 0.45f, 0.1f, 1));
  const auto concrete = std::make_shared<Material>(ShaderKind::Lit, Color(0.7f, 0.7f, 0.72f, 1));
  for (int i = 0; i < 6; ++i) {
    // Even crates go left and odd ones right: crate 0 stands at x = -8.5, z = 12 and crate 5 at x
    // = 8.5, z = 102. The road ends at 6, so they are clear of it.
    const float side = i % 2 ? 1.0f : -1.0f;
    GameObject* box = Solid(scene, "Crate", crate, wood, {side * 8.5f, 0.75f, 12.0f + static_cast<float>(i) * 18.0f});
    box->AddComponent<BlobShadow>()->size = {2.2f, 2.2f};
  }
  Solid(scene, "Ramp", MeshBuilder::Wedge({3.0f, 1.2f, 5.0f}), concrete, {8.5f, 0.6f, 30.0f});
  GameObject* spinner = Solid(scene, "Spinner", MeshBuilder::Box({1.2f, 1.2f, 1.2f}), orange, {-7.5f, 1.6f, 6.0f});
  spinner->AddComponent<BlobShadow>()->size = {1.8f, 1.8f};
  // The burst sits on the spinner itself because BuildDemoScene fetches it from the returned
  // object; without it the director would throw no sparks.
  ParticleBurst* sparks = spinner->AddComponent<ParticleBurst>();
  sparks->settings.speed = 5.0f;
  sparks->settings.size = 0.3f;
  // The end colour has alpha 0, so the sparks fade out instead of vanishing at once.
  sparks->settings.endColor = Color(1.0f, 0.3f, 0.05f, 0.0f);

  GameObject* rail = scene.CreateObject("Rail");
  LineRenderer* line = rail->AddComponent<LineRenderer>();
  line->startWidth = line->endWidth = 0.25f;
  line->startColor = Color(1.0f, 0.85f, 0.1f, 1);
  line->endColor = Color(1.0f, 0.3f, 0.1f, 1);
  // The count comes first, as the loop then fills points 0 to 24. At 5 units apart the rail runs
  // from z = 0 to 120, waving between 0.65 and 1.35 in height.
  line->SetPositionCount(25);
  for (int i = 0; i < 25; ++i) line->SetPosition(i, {-6.6f, 1.0f + 0.35f * std::sin(static_cast<float>(i) * 0.9f), static_cast<float>(i) * 5.0f});
  return spinner;
}

Animation* BuildCamera(Scene& scene) {
  GameObject* object = scene.CreateObject("Main Camera");
  object->SetTag("MainCamera");
  object->transform().SetPosition({0.0f, 4.2f, -9.0f});
  object->transform().SetEulerAngles({12.0f, 0.0f, 0.0f});
  Camera* camera = object->AddComponent<Camera>();
  // The same 55 begins BoostOn and ends BoostOff, and 72 is where the one stops and the other
  // starts. Change them together or the view will jump when a clip starts.
  camera->fieldOfView = 55.0f;
  camera->farClipPlane = 400.0f;
  object->AddComponent<PostEffect>();
  Animation* animation = object->AddComponent<Animation>();
  // DemoDirector::OnPlay plays these clips by name, so the names have to match the strings there.
  animation->AddClip({"BoostOn", {{AnimatedProperty::FieldOfView, {{0.0f, 55.0f}, {0.35f, 72.0f}}}}});
  animation->AddClip({"BoostOff", {{AnimatedProperty::FieldOfView, {{0.0f, 72.0f}, {0.5f, 55.0f}}}}});
  return animation;
}

void BuildLighting(Scene& scene) {
  RenderSettings& settings = RenderSettings::Get();
  // RenderSettings is shared state that outlives this function, so it is reset before anything is
  // set; a later Reset would wipe the values below.
  settings.Reset();
  settings.fog = true;
  settings.fogMode = FogMode::Exponential;
  // With the usual exp(-density * distance), about 4 percent of an object's own colour is left at
  // 300 units, so the far end of the road melts into the fog.
  settings.fogDensity = 0.011f;
  settings.fogColor = Color(0.78f, 0.84f, 0.9f, 1);
  settings.ambientMode = AmbientMode::Trilight;
  settings.ambientSkyColor = Color(0.55f, 0.62f, 0.75f, 1);
  settings.ambientEquatorColor = Color(0.45f, 0.45f, 0.45f, 1);
  settings.ambientGroundColor = Color(0.25f, 0.22f, 0.2f, 1);
  settings.skybox->SetColor(Color(0.75f, 0.88f, 1.0f, 1));
  GameObject* sun = scene.CreateObject("Sun");
  sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  Light* light = sun->AddComponent<Light>(LightType::Directional);
  light->color = Color(1.0f, 0.96f, 0.88f, 1);
  light->intensity = 0.85f;
}

// UI helpers: an element with a rectangle under `parent`.
GameObject* Element(Scene& scene, Transform& parent, const char* name, const Vec2& anchor, const Vec2& pivot,
                    const Vec2& position, const Vec2& size) {
  // Anchor and pivot are fractions, with 0, 0 at the bottom left and 1, 1 at the top right. Giving
  // both the same corner pins that corner of the element to the parent's, shifted by position.
  GameObject* object = scene.CreateObject(name, &parent);
  RectTransform* rt = object->AddComponent<RectTransform>();
  rt->Place(anchor, position, size);
  rt->pivot = pivot;
  return object;
}

Text* Label(Scene& scene, Transform& parent, const char* name, const std::string& text, float size, TextAnchor align,
            const Color& color = colors::white) {
  GameObject* object = scene.CreateObject(name, &parent);
  // A label has no size of its own but stretches over its parent, so callers first make an element
  // of the size the text needs.
  object->AddComponent<RectTransform>()->Stretch(8.0f);
  Text* label = object->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = align;
  label->color = color;
  return label;
}

UiButton* MakeButton(Scene& scene, Transform& parent, const char* name, const char* caption, const Vec2& position) {
  GameObject* object = Element(scene, parent, name, {0.5f, 0.0f}, {0.5f, 0.0f}, position, {220.0f, 64.0f});
  object->AddComponent<Image>(Color(0.92f, 0.93f, 0.96f, 1));
  Label(scene, object->transform(), "Label", caption, 30.0f, TextAnchor::MiddleCenter, Color(0.1f, 0.12f, 0.2f, 1));
  return object->AddComponent<UiButton>();
}

void BuildHud(Scene& scene, DemoDirector& director) {
  GameObject* root = scene.CreateObject("Canvas");
  Canvas* canvas = root->AddComponent<Canvas>();
  // The positions and sizes below are in units of this 1280 by 720 layout, not in window pixels.
  canvas->referenceResolution = {1280.0f, 720.0f};
  canvas->matchWidthOrHeight = 0.5f;
  Transform& top = root->transform();

  GameObject* panel = Element(scene, top, "TitlePanel", {0.0f, 1.0f}, {0.0f, 1.0f}, {20.0f, -20.0f}, {470.0f, 130.0f});
  panel->AddComponent<Image>(Color(0.0f, 0.0f, 0.0f, 0.45f));
  Label(scene, panel->transform(), "Title", "STRADA <color=#ffcc00>DEMO</color>", 48.0f, TextAnchor::UpperLeft);
  // OnPlay and OnGarage rewrite this text, so the hint shows until the first button press. The
  // score, boost and speed readings are fixed samples that the director does not touch.
  director.status = Label(scene, panel->transform(), "Status", "ARROWS MOVE, <color=#66ddffff>ENTER</color> PRESSES", 22.0f,
                          TextAnchor::LowerLeft, Color(0.85f, 0.85f, 0.85f, 1));

  GameObject* score = Element(scene, top, "Score", {1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, -20.0f}, {420.0f, 60.0f});
  Label(scene, score->transform(), "Value", "SCORE <color=#ff5a4a>12345</color>", 40.0f, TextAnchor::UpperRight);

  // The lower left corner is stacked by hand: the volume slider from y = 30 to 70, this bar from
  // 96 to 126 and its caption from 128. A change of one height means moving what is above it.
  GameObject* boost = Element(scene, top, "BoostBar", {0.0f, 0.0f}, {0.0f, 0.0f}, {24.0f, 96.0f}, {380.0f, 30.0f});
  boost->AddComponent<Image>(Color(0.1f, 0.1f, 0.12f, 0.7f));
  GameObject* fill = scene.CreateObject("Fill", &boost->transform());
  fill->AddComponent<RectTransform>()->Stretch(3.0f);
  Image* fillImage = fill->AddComponent<Image>(Color(1.0f, 0.55f, 0.1f, 1));
  fillImage->fillMethod = FillMethod::Horizontal;
  fillImage->fillAmount = 0.65f;
  GameObject* caption = Element(scene, top, "BoostCaption", {0.0f, 0.0f}, {0.0f, 0.0f}, {24.0f, 128.0f}, {380.0f, 36.0f});
  Label(scene, caption->transform(), "Text", "BOOST", 24.0f, TextAnchor::LowerLeft);

  GameObject* gauge = Element(scene, top, "SpeedGauge", {1.0f, 0.0f}, {1.0f, 0.0f}, {-30.0f, 30.0f}, {150.0f, 150.0f});
  gauge->AddComponent<Image>(Color(0.0f, 0.0f, 0.0f, 0.35f));
  GameObject* dial = scene.CreateObject("Dial", &gauge->transform());
  dial->AddComponent<RectTransform>()->Stretch(6.0f);
  Image* dialImage = dial->AddComponent<Image>(Color(0.2f, 0.85f, 1.0f, 0.9f));
  dialImage->fillMethod = FillMethod::Radial360;
  dialImage->fillAmount = 0.7f;
  // The dial is 150 - 2 * 6 = 138 wide; the hub of 96 covers its middle and leaves a band of 21 on
  // each side.
  GameObject* hub = Element(scene, gauge->transform(), "Hub", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f});
  hub->AddComponent<Image>(Color(0.05f, 0.07f, 0.1f, 1));
  Label(scene, hub->transform(), "Speed", "185\nKM/H", 26.0f, TextAnchor::MiddleCenter);

  GameObject* sliderObject = Element(scene, top, "Volume", {0.0f, 0.0f}, {0.0f, 0.0f}, {24.0f, 30.0f}, {330.0f, 40.0f});
  sliderObject->AddComponent<Image>(Color(0.15f, 0.15f, 0.18f, 0.8f));
  GameObject* area = scene.CreateObject("FillArea", &sliderObject->transform());
  area->AddComponent<RectTransform>()->Stretch(8.0f);
  // Fill and handle are children of FillArea, not of the slider, so both keep to the inset width
  // of 330 - 2 * 8 = 314.
  GameObject* sliderFill = scene.CreateObject("Fill", &area->transform());
  RectTransform* sliderFillRect = sliderFill->AddComponent<RectTransform>();
  sliderFillRect->Stretch();
  sliderFill->AddComponent<Image>(Color(0.35f, 0.9f, 0.45f, 1));
  GameObject* handle = Element(scene, area->transform(), "Handle", {0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {16.0f, 40.0f});
  handle->AddComponent<Image>(colors::white);
  Slider* slider = sliderObject->AddComponent<Slider>();
  slider->fillRect = sliderFillRect;
  slider->handleRect = handle->GetComponent<RectTransform>();
  slider->SetValueWithoutNotify(0.4f);

  // Buttons are 220 wide and placed by their middle, so PLAY covers -235 to -15 and GARAGE 15 to
  // 235 around the centre, with 30 between them.
  UiButton* play = MakeButton(scene, top, "PlayButton", "PLAY", {-125.0f, 28.0f});
  UiButton* garage = MakeButton(scene, top, "GarageButton", "GARAGE", {125.0f, 28.0f});
  DemoDirector* d = &director;
  // The callbacks hold a bare pointer, so the director has to live as long as the buttons; both
  // belong to the same scene.
  play->onClick.Subscribe([d] { d->OnPlay(); });
  garage->onClick.Subscribe([d] { d->OnGarage(); });
  // Without a current UiSystem the buttons are still built, only none is selected at the start.
  if (UiSystem* ui = UiSystem::Current()) {
    ui->firstSelected = play;
    ui->SetSelected(play);
  }
}

}  // namespace

void BuildDemoScene(Scene& scene) {
  BuildLighting(scene);
  Animation* cameraAnimation = BuildCamera(scene);
  BuildRoad(scene);
  BuildTraffic(scene);
  GameObject* spinner = BuildProps(scene);
  DemoDirector* director = scene.CreateObject("Director")->AddComponent<DemoDirector>();
  // The refs have to be in place before DemoDirector::Start runs, as it emits the first burst from
  // sparks.
  director->spinner = spinner;
  director->sparks = spinner->GetComponent<ParticleBurst>();
  director->cameraAnimation = cameraAnimation;
  BuildHud(scene, *director);
}
