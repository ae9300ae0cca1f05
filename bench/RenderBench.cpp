// Frame time of the GL renderer on a race-like load: 30 road segments, 40 cars of about 300
// triangles with blob shadows and a full HUD canvas, at the 1280x576 preset, with or without
// the run's mirror picture (a second camera in a corner). Needs a display (run under xvfb-run
// for Mesa's software rasteriser); reports median and 99th percentile.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Frames timed inside one benchmark iteration. They are also the samples behind the percentiles,
// so with 600 of them the p99 figure has six slower frames above it.
constexpr int kFrames = 600;
// Segments are 10 long and spaced 10 apart, so they join without gaps. The last one is centred at
// z = 290.
constexpr int kRoadSegments = 30;
constexpr int kCars = 40;

// Most of the triangles come from the four 16-sided wheels; the three boxes add few.
std::shared_ptr<Mesh> CarOfAbout300Triangles() {
  const auto body = MeshBuilder::Box({1.9f, 0.7f, 4.2f});
  const auto cabin = MeshBuilder::Box({1.6f, 0.55f, 2.0f});
  const auto spoiler = MeshBuilder::Box({1.8f, 0.1f, 0.4f});
  const auto wheel = MeshBuilder::Cylinder(0.36f, 0.3f, 16);
  // Each part holds a raw mesh pointer, so the shared pointers above must stay alive until Merge
  // has returned.
  std::vector<MeshPart> parts{{body.get(), glm::translate(Mat4(1.0f), Vec3(0, 0.6f, 0)), colors::white},
                              {cabin.get(), glm::translate(Mat4(1.0f), Vec3(0, 1.2f, -0.3f)), colors::gray},
                              {spoiler.get(), glm::translate(Mat4(1.0f), Vec3(0, 1.1f, -2.0f)), colors::black}};
  for (float x : {-0.9f, 0.9f}) {
    for (float z : {-1.35f, 1.35f}) {
      // The matrix product applies the rotation first: the wheel is turned 90 degrees about Z at
      // the origin and only then moved to its corner. In the other order it would swing around the
      // car's origin.
      parts.push_back({wheel.get(), glm::rotate(glm::translate(Mat4(1.0f), Vec3(x, 0.36f, z)), glm::radians(90.0f), Vec3(0, 0, 1)),
                       colors::black});
    }
  }
  return MeshBuilder::Merge(parts);
}

// Fills the scene that is current when it is called, so a scene must be loaded first. The render
// settings are shared by the whole process and are reset so that one benchmark case does not
// inherit another's.
void BuildWorld() {
  RenderSettings::Get().Reset();
  GameObject* camera = CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0.0f, 4.0f, -8.0f});
  camera->transform().SetEulerAngles({10.0f, 0.0f, 0.0f});
  // The camera starts at z = -8 and the road ends near z = 295, so at 400 the far plane cuts off
  // none of the cars or road.
  camera->AddComponent<Camera>()->farClipPlane = 400.0f;
  GameObject* sun = CreateObject("Sun");
  sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  sun->AddComponent<Light>(LightType::Directional);

  const auto road = MeshBuilder::Box({12.0f, 0.2f, 10.0f});
  const auto asphalt = std::make_shared<Material>(ShaderKind::Lit, Color(0.22f, 0.23f, 0.25f, 1));
  for (int i = 0; i < kRoadSegments; ++i) {
    GameObject* segment = CreateObject("Road");
    segment->transform().SetPosition({0.0f, -0.1f, static_cast<float>(i) * 10.0f});
    segment->AddComponent<MeshRenderer>(road, asphalt);
  }
  const auto car = CarOfAbout300Triangles();
  const auto paint = std::make_shared<Material>(ShaderKind::Lit, colors::white);
  for (int i = 0; i < kCars; ++i) {
    GameObject* object = CreateObject("Car");
    // Three lanes at x = -4, 0 and 4, with the next car 6.5 further on. Car 4 gets lane 4 % 3 = 1,
    // so x = 0 and z = 32; cars in the same lane are 19.5 apart.
    object->transform().SetPosition({-4.0f + 4.0f * static_cast<float>(i % 3), 0.0f, 6.0f + static_cast<float>(i) * 6.5f});
    // Each car gets its own tint. Red climbs from 0.2 to 0.98 at car 39, so more cars than that
    // would push it past 1.
    object->AddComponent<MeshRenderer>(car, paint)->material().SetColor(Color(0.2f + 0.02f * i, 0.4f, 0.8f, 1));
    object->AddComponent<BlobShadow>();
    // Only the four cars nearest the start carry a spot light. The lamp is a child of its car,
    // placed just beyond the front of the body, whose half length is 2.1.
    if (i < 4) {
      GameObject* lamp = CreateObject("Headlight", &object->transform());
      lamp->transform().SetLocalPosition({0.0f, 0.7f, 2.2f});
      lamp->AddComponent<Light>(LightType::Spot);
    }
  }
}

// Like the run's mirror: a quarter-size corner picture looking back from 20 m ahead.
Camera* BuildMirror() {
  GameObject* object = CreateObject("Mirror");
  object->transform().SetEulerAngles({3.0f, 180.0f, 0.0f});
  Camera* mirror = object->AddComponent<Camera>();
  mirror->fieldOfView = 18.0f;
  mirror->farClipPlane = 80.0f;
  mirror->viewportOrigin = {20.0f / 1280.0f, 20.0f / 720.0f};
  mirror->viewportSize = {0.25f, 0.25f};
  // Flipping the picture sideways reverses the winding of every triangle, so culling has to be
  // inverted with it; otherwise the front faces would be dropped and the back faces drawn.
  mirror->flipHorizontal = true;
  mirror->invertCulling = true;
  return mirror;
}

Text* AddText(Transform& parent, const Vec2& anchor, const Vec2& position, const std::string& text) {
  GameObject* object = CreateObject("Text", &parent);
  object->AddComponent<RectTransform>()->Place(anchor, position, {360.0f, 60.0f});
  Text* label = object->AddComponent<Text>();
  label->text = text;
  label->fontSize = 32.0f;
  return label;
}

// Roughly what the run HUD shows: score, speed, time, combo, distance, boost bar, gauge,
// star row, notes and pop-ups.
std::vector<Text*> BuildHud() {
  // Returns only the eight value labels, which the frame loop rewrites. Captions, pop-ups and
  // images keep their content for the whole run.
  GameObject* root = CreateObject("HUD");
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->matchWidthOrHeight = 0.5f;
  Transform& top = root->transform();
  std::vector<Text*> changing;
  const char* captions[] = {"SCORE", "SPEED", "TIME", "COMBO", "KM", "BOOST", "RACE", "NEAR MISS!"};
  for (int i = 0; i < 8; ++i) {
    // Even entries go to the left edge and odd ones to the right, two per row. Entry 5 is on the
    // right in row 5 / 2 = 2, at height 1 - 0.24 = 0.76.
    const Vec2 anchor(i % 2 ? 1.0f : 0.0f, 1.0f - 0.12f * static_cast<float>(i / 2));
    AddText(top, anchor, {i % 2 ? -200.0f : 200.0f, -40.0f}, std::string("<color=#ffcc00ff>") + captions[i] + "</color>");
    changing.push_back(AddText(top, anchor, {i % 2 ? -200.0f : 200.0f, -80.0f}, "0"));
  }
  // Ten two-line labels only 10 units apart, so they overlap and their glyphs are blended over
  // each other.
  for (int i = 0; i < 10; ++i) AddText(top, {0.5f, 0.6f}, {0.0f, static_cast<float>(i) * 10.0f}, "NEAR MISS!\n+66");
  for (int i = 0; i < 5; ++i) {
    GameObject* star = CreateObject("Star", &top);
    star->AddComponent<RectTransform>()->Place({0.5f, 1.0f}, {-190.0f + 95.0f * i, -60.0f}, {84.0f, 84.0f});
    star->AddComponent<Image>(Color(1.0f, 0.85f, 0.2f, 1));
  }
  GameObject* bar = CreateObject("BoostBar", &top);
  bar->AddComponent<RectTransform>()->Place({0.5f, 0.0f}, {0.0f, 60.0f}, {500.0f, 30.0f});
  Image* fill = bar->AddComponent<Image>(Color(1.0f, 0.5f, 0.1f, 1));
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0.6f;
  GameObject* gauge = CreateObject("Gauge", &top);
  gauge->AddComponent<RectTransform>()->Place({1.0f, 0.0f}, {-100.0f, 100.0f}, {160.0f, 160.0f});
  Image* dial = gauge->AddComponent<Image>(Color(0.2f, 0.8f, 1.0f, 1));
  dial->fillMethod = FillMethod::Radial360;
  dial->fillAmount = 0.7f;
  GameObject* lane = CreateObject("LaneBoost", &top);
  lane->AddComponent<RectTransform>()->Place({0.5f, 0.0f}, {0.0f, 110.0f}, {400.0f, 20.0f});
  lane->AddComponent<Image>(Color(0.1f, 0.1f, 0.1f, 0.6f));
  lane->AddComponent<Slider>();
  return changing;
}

// Nearest-rank percentile with p from 0 to 1. The samples are taken by value, so sorting leaves
// the caller's order alone, and there must be at least one. For 600 samples, p = 0.5 gives index
// 300 and p = 0.99 gives 593.
double Percentile(std::vector<double> samples, double p) {
  std::sort(samples.begin(), samples.end());
  const size_t index = std::min(samples.size() - 1, static_cast<size_t>(p * static_cast<double>(samples.size() - 1) + 0.5));
  return samples[index];
}

void RenderRaceFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display: run under xvfb-run -s \"-screen 0 1280x720x24\"");
    return;
  }
  Log::SetQuiet(true);
  EngineConfig config;
  config.headless = false;
  // Declared before the window, renderer and UI, so it is destroyed after them.
  Engine engine(config);
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  try {
    WindowConfig windowConfig;
    windowConfig.headless = false;
    windowConfig.width = 1280;
    windowConfig.height = 576;
    // No vertical sync and no target frame rate, so the measured time is work and not waiting.
    windowConfig.vSyncCount = 0;
    windowConfig.targetFrameRate = 0;
    windowConfig.quality = static_cast<QualityLevel>(state.range(0));
    window = std::make_unique<Window>(windowConfig);
    renderer = Renderer::Create(*window);
  } catch (const std::runtime_error& e) {
    state.SkipWithError(e.what());
    return;
  }
  UiSystem ui;
  engine.AddSystem(ui);
  engine.AddSystem(*renderer);
  renderer->AddOverlay(ui);
  // The scene's builder does nothing; BuildWorld and BuildHud fill the scene once it is loaded.
  engine.scenes().Register("race", [](Scene&) {});
  engine.scenes().LoadSceneNow("race");
  BuildWorld();
  const std::vector<Text*> changing = BuildHud();
  const GlobalShaderFloat curveX{"_CurvatureX"};
  Camera* camera = Camera::main();
  Camera* mirror = state.range(1) ? BuildMirror() : nullptr;

  std::vector<double> frameMs;
  frameMs.reserve(kFrames);
  std::vector<std::string> numbers(changing.size());
  for (auto _ : state) {
    // Cleared for each iteration, so the percentiles describe the last one only. The space
    // reserved above keeps the vector from growing during the loop.
    frameMs.clear();
    for (int frame = 0; frame < kFrames; ++frame) {
      // The camera drives along and the HUD numbers change every frame, as in a run.
      const float z = -8.0f + 0.2f * static_cast<float>(frame % 100);
      // The camera moves 0.2 a frame from z = -8 to 11.8, then jumps back every 100 frames, so it
      // stays near the start of the road.
      camera->transform().SetPosition({0.0f, 4.0f, z});
      if (mirror) mirror->transform().SetPosition({0.0f, 1.5f, z + 28.0f});
      curveX.Set(0.0008f * std::sin(static_cast<float>(frame) * 0.01f));
      // Every value text differs from the frame before, for example 373 for label 3 in frame 10.
      // The strings are assigned before the clock starts, so that cost is not measured.
      for (size_t i = 0; i < changing.size(); ++i) changing[i]->text = std::to_string(frame * 37 + static_cast<int>(i));
      const auto start = std::chrono::steady_clock::now();
      engine.Frame(1.0f / 60.0f);
      // GL calls may return before the drawing is done. Waiting here counts the rendering itself,
      // not just the handing over of commands.
      glFinish();
      frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  state.counters["median_ms"] = Percentile(frameMs, 0.5);
  state.counters["p99_ms"] = Percentile(frameMs, 0.99);
  state.counters["draw_calls"] = renderer->stats().drawCalls;
  state.counters["triangles"] = renderer->stats().triangles;
  state.SetLabel(std::string(QualityName(window->qualityLevel())) + (mirror ? " with mirror, " : ", ") +
                 std::to_string(kFrames) + " frames at 1280x576");
  // The renderer and UI are locals that go before the engine does, so they are taken out of it
  // here, after the shutdown and while they still exist.
  engine.Shutdown();
  engine.RemoveSystem(*renderer);
  engine.RemoveSystem(ui);
}

}  // namespace

// Arguments: quality level (0 Low, 1 Medium, 2 High); 1 to add the mirror picture.
BENCHMARK(RenderRaceFrame)->ArgsProduct({{0, 1, 2}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond);
