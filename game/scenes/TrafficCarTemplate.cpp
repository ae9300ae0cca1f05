/*
 * Turns one traffic kind into a template that assembles a car on whatever root object it is given.
 * Make prepares the shared parts once, a body model and a hum clip, and the template's closure
 * keeps them alive. BuildCar then runs for a root, building the body first because the later steps
 * look up children and components by name and type.
 */
#include "game/scenes/TrafficCarTemplate.h"

#include <cmath>

#include "engine/audio/SynthBuffer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/app/EffectSounds.h"
#include "game/scenes/LowPolyModel.h"
#include "game/scenes/TrafficKind.h"
#include "game/world/GoldenCar.h"
#include "game/world/RandomCarColor.h"
#include "game/world/Spinner.h"
#include "game/world/Strada_TrafficCar.h"

namespace {

// Heavier vehicles hum lower.
float EngineHz(const TrafficKind& kind) { return 70.0f - 10.0f * std::log2(kind.mass / 500.0f); }

struct KindParts {
  TrafficCarModel model;
  std::shared_ptr<engine::AudioClip> engineSound;
};

void BuildCar(const KindParts& parts, engine::GameObject& root) {
  const TrafficCarModel& model = parts.model;
  engine::GameObject& paint = model.Build(root);
  auto* car = root.AddComponent<Strada_TrafficCar>();
  car->isCop = model.kind().isCop;
  // Depends on the names "Body" and "CrashParticles" that the model gives its children; renaming
  // them there breaks these lookups.
  car->bodyCollider = root.FindChild("Body")->GetComponent<engine::BoxCollider>();
  car->crashParticles = root.FindChild("CrashParticles");
  car->engineSound = parts.engineSound;
  // Police cars stop here, so they carry neither a GoldenCar nor a halo.
  if (model.kind().isCop) return;
  auto* golden = root.AddComponent<GoldenCar>();
  golden->rendi = paint.GetComponent<engine::MeshRenderer>();
  golden->goldMat = model.goldPaint();
  golden->randomCarColor = paint.GetComponent<RandomCarColor>();
  golden->trafficScript = car;
  engine::GameObject* halo = engine::CreateObject("GoldenHalo", &root.transform());
  halo->transform().SetLocalPosition({0.0f, model.roofHeight() + 0.9f, 0.0f});
  LowPolyModel::Attach(*halo, model.goldHalo(), model.goldPaint());
  halo->AddComponent<Spinner>()->degreesPerSecond = 200.0f;
  // The halo starts hidden, and GoldenCar receives the pointer to it.
  halo->SetActive(false);
  golden->halo = halo;
}

}  // namespace

namespace TrafficCarTemplate {

engine::Template Make(const TrafficKind& kind, std::shared_ptr<engine::Material> material) {
  // Quiet enough that a full pool of cars hums under the player's own engine.
  engine::SynthBuffer hum = EffectSounds::EngineLoop(EngineHz(kind), 0.6f, 0.3f, 0.5f);
  hum.Scale(0.4f);
  // The closure holds a shared pointer, so copies of it share one model and clip. TrafficCarModel
  // stores its own TrafficKind, so `kind` need not outlive this call.
  auto parts = std::make_shared<KindParts>(KindParts{TrafficCarModel(kind, std::move(material)), hum.ToClip("TrafficEngine_" + kind.name)});
  return engine::Template("TrafficCar_" + kind.name, [parts](engine::GameObject& root) { BuildCar(*parts, root); });
}

}  // namespace TrafficCarTemplate
