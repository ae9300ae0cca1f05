/*
 * Turns one set of car figures into a complete object tree: body and paint shell, wheels, lamps,
 * boost flames, camera anchors and seasonal extras, with the components that drive them.
 * MakeTemplate only wraps the recipe; BuildCar does the work and fixes the order, since later
 * steps look up what earlier ones made. Shapes are laid out with +z to the front and y = 0 at the
 * underside of the body. Most materials are shared by all cars, but each paint shell gets its own
 * so that cars can be coloured separately.
 */
#include "game/scenes/PlayerCarModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/ChaseCameraAnchor.h"
#include "engine/vehicle/HoodCameraAnchor.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleLight.h"
#include "engine/vehicle/WheelCollider.h"
#include "game/core/Strada_HeadlightProjector.h"
#include "game/core/CarCopy.h"
#include "game/core/Strada_PlayerHandler.h"
#include "game/garage/Strada_ModApplier.h"
#include "game/scenes/CarExtrasModel.h"
#include "game/world/CarSounds.h"
#include "game/world/SeasonExtras.h"
#include "game/world/Strada_LensFlare.h"
#include "game/world/Strada_ReflectiveShaderSwitcher.h"
#include "game/scenes/CarPalette.h"
#include "game/scenes/LowPolyModel.h"

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

const Color kRim{0.75f, 0.75f, 0.78f, 1.0f};
const Color kFlame{1.0f, 0.55f, 0.1f, 1.0f};
constexpr float kPaintGloss = 0.35f;
const Color kPumpkin{0.95f, 0.45f, 0.05f, 1.0f};
const Color kStem{0.3f, 0.45f, 0.15f, 1.0f};
const Color kCarving{0.15f, 0.05f, 0.0f, 1.0f};
const Color kAntler{0.45f, 0.28f, 0.12f, 1.0f};
const Color kNose{0.9f, 0.05f, 0.05f, 1.0f};

// Created on the first call and then shared by the wheels and seasonal extras of every car, so a
// change to it shows on all of them.
std::shared_ptr<engine::Material> LitMaterial() {
  static auto material = std::make_shared<engine::Material>(engine::ShaderKind::Lit);
  return material;
}

// The bodies' paint mirrors the sky a little (see Strada_ReflectiveShaderSwitcher).
std::shared_ptr<engine::Material> PaintMaterial() {
  // Kept apart from LitMaterial because BuildCar hands this one to the reflection switcher; with a
  // single material the tyres and the pumpkin would turn glossy too.
  static auto material = std::make_shared<engine::Material>(engine::ShaderKind::Lit);
  return material;
}

// Unlit, so the boost flames keep their full colour in a dark stage.
std::shared_ptr<engine::Material> GlowMaterial() {
  static auto material = std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
  return material;
}

GameObject& Child(GameObject& parent, const std::string& name, const Vec3& localPosition) {
  GameObject* child = engine::CreateObject(name, &parent.transform());
  child->transform().SetLocalPosition(localPosition);
  return *child;
}

using Style = Strada_PlayerCars::BodyStyle;

// The lower body: one box, or for the wedge a short tail box and a nose sloping to the front.
void AddLowerBody(LowPolyModel& model, const Strada_PlayerCars::Build& b) {
  const Vec3& s = b.bodySize;
  if (b.style != Style::Wedge) {
    model.AddBox(s, Vec3(0.0f, 0.5f * s.y, 0.0f), b.paint);
    return;
  }
  // Tail and nose share the length 55 to 45 and meet without a gap. For a body 4 long the tail is
  // 2.2 and covers z from -2 to 0.2, and the nose is 1.8 and covers 0.2 to 2.
  const float tail = 0.55f * s.z;
  const float nose = s.z - tail;
  model.AddBox(Vec3(s.x, s.y, tail), Vec3(0.0f, 0.5f * s.y, -0.5f * s.z + 0.5f * tail), b.paint);
  const float noseZ = 0.5f * s.z - 0.5f * nose;
  const float lip = 0.3f * s.y;  // the nose keeps a blunt lip under its slope
  model.AddBox(Vec3(s.x, lip, nose), Vec3(0.0f, 0.5f * lip, noseZ), b.paint);
  // Fills the height above the lip so that its high end meets the top of the tail box: for a
  // height of 0.6 the lip is 0.18 and the wedge 0.42. The half turn makes the slope fall towards
  // the front.
  model.AddWedge(Vec3(s.x, s.y - lip, nose), Vec3(0.0f, lip + 0.5f * (s.y - lip), noseZ), b.paint,
                 engine::EulerDegrees(0.0f, 180.0f, 0.0f));
}

// One painted block with two glass blocks on the same centre. The first is narrower but 2% longer,
// so it shows only as windscreen and rear window; the second is shorter but 2% wider, so it shows
// only as side windows. The paint left between them reads as pillars and roof. A factor of exactly
// 1 would put glass and paint in the same plane.
void AddGlassCabin(LowPolyModel& model, const Strada_PlayerCars::Build& b) {
  const Vec3& c = b.cabinSize;
  const Vec3 centre(0.0f, b.bodySize.y + 0.5f * c.y, b.cabinOffset);
  model.AddBox(c, centre, b.paint);
  model.AddBox(Vec3(c.x * 0.96f, c.y * 0.7f, c.z * 1.02f), centre, CarPalette::kGlass);
  model.AddBox(Vec3(c.x * 1.02f, c.y * 0.55f, c.z * 0.8f), centre, CarPalette::kGlass);
}

// An open car: a raked windscreen, two seats and a roll hoop behind them.
void AddOpenCockpit(LowPolyModel& model, const Strada_PlayerCars::Build& b) {
  // Of the cabin size only width and length are used here. The height still matters for an open
  // car, because the collider, the hood camera and the roof height of the seasonal extras are
  // worked out from it.
  const Vec3& s = b.bodySize;
  const Vec3& c = b.cabinSize;
  const float front = b.cabinOffset + 0.5f * c.z;
  model.AddBox(Vec3(c.x, 0.35f, 0.06f), Vec3(0.0f, s.y + 0.16f, front), CarPalette::kGlass,
               engine::EulerDegrees(-30.0f, 0.0f, 0.0f));
  for (float side : {-0.3f, 0.3f}) {
    model.AddBox(Vec3(0.45f, 0.35f, 0.12f), Vec3(side * c.x, s.y + 0.18f, b.cabinOffset - 0.25f), b.accent);
  }
  model.AddBox(Vec3(c.x * 0.9f, 0.08f, 0.08f), Vec3(0.0f, s.y + 0.42f, b.cabinOffset - 0.45f), b.accent);
}

// Open load bed behind the cabin: side boards and a tailgate.
void AddBed(LowPolyModel& model, const Strada_PlayerCars::Build& b) {
  // The bed runs from the cabin's back wall to the tail. With a body 5 long and a cabin 1.6 long
  // at offset 0.3, it starts at -0.5, is 2 long and is centred on -1.5. The cabin's back must lie
  // well ahead of the tail, or the lengths turn negative.
  const Vec3& s = b.bodySize;
  const float bedFront = b.cabinOffset - 0.5f * b.cabinSize.z;
  const float bedLength = bedFront + 0.5f * s.z;
  const float bedCentre = bedFront - 0.5f * bedLength;
  for (float side : {-1.0f, 1.0f}) {
    // Moved in by half the board's thickness, so the outer face is flush with the body side.
    model.AddBox(Vec3(0.08f, 0.3f, bedLength), Vec3(side * (0.5f * s.x - 0.04f), s.y + 0.15f, bedCentre), b.paint);
  }
  model.AddBox(Vec3(s.x, 0.3f, 0.08f), Vec3(0.0f, s.y + 0.15f, -0.5f * s.z + 0.04f), b.paint);
  model.AddBox(Vec3(s.x - 0.2f, 0.02f, bedLength - 0.1f), Vec3(0.0f, s.y + 0.01f, bedCentre), b.accent);
}

void AddStyleDetails(LowPolyModel& model, const Strada_PlayerCars::Build& b) {
  const Vec3& s = b.bodySize;
  const Vec3& c = b.cabinSize;
  switch (b.style) {
    case Style::Muscle:
      // Twin stripes over the body and a scoop on the long bonnet.
      for (float side : {-0.18f, 0.18f}) model.AddBox(Vec3(0.18f, 0.02f, s.z), Vec3(side, s.y + 0.01f, 0.0f), b.accent);
      model.AddBox(Vec3(0.6f, 0.1f, 0.7f), Vec3(0.0f, s.y + 0.05f, 0.28f * s.z), b.accent);
      break;
    case Style::Suv:
      for (float side : {-1.0f, 1.0f}) {
        model.AddBox(Vec3(0.06f, 0.06f, c.z * 0.9f), Vec3(side * 0.42f * c.x, s.y + c.y + 0.05f, b.cabinOffset), b.accent);
      }
      model.AddBox(Vec3(s.x + 0.04f, 0.18f, 0.18f), Vec3(0.0f, 0.2f, 0.5f * s.z), b.accent);
      break;
    case Style::Van:
      model.AddBox(Vec3(s.x + 0.02f, 0.14f, s.z * 0.96f), Vec3(0.0f, 0.6f * s.y, 0.0f), b.accent);
      break;
    case Style::Coupe:
    case Style::Wedge:
      model.AddBox(Vec3(s.x + 0.02f, 0.06f, s.z * 0.9f), Vec3(0.0f, 0.35f * s.y, 0.0f), b.accent);
      break;
    case Style::Pickup:
      AddBed(model, b);
      break;
    case Style::Hatch:
    case Style::Sedan:
    case Style::Roadster:
      break;
  }
  // Independent of the style, so any body can carry a spoiler. The struts end 0.28 above the body
  // and the wing's underside is at 0.27, so the two overlap slightly and no gap shows.
  if (b.spoiler) {
    const float z = -0.5f * s.z + 0.2f;
    model.AddBox(Vec3(s.x * 0.95f, 0.06f, 0.35f), Vec3(0.0f, s.y + 0.3f, z), b.accent);
    for (float side : {-0.35f, 0.35f}) model.AddBox(Vec3(0.06f, 0.28f, 0.12f), Vec3(side * s.x, s.y + 0.14f, z), b.accent);
  }
}

// The parts in the car's paint go to a renderer of their own under the body, "Paint", whose
// material colour paints them (the modification applier repaints it); the rest keeps its colours.
void AttachWithPaintShell(GameObject& body, LowPolyModel& model, const engine::Color& paint) {
  // Has to come before model.Build(), so that the painted parts are out of the model when the body
  // mesh is made. What remains, such as glass, trim and lamps, uses the shared material; only the
  // shell gets a fresh one, so repainting this car leaves the others alone. AddModApplier finds
  // the shell by the name "Paint".
  LowPolyModel shell = model.TakePaintable(paint);
  LowPolyModel::Attach(body, model.Build(), PaintMaterial());
  LowPolyModel::Attach(Child(body, "Paint", Vec3(0.0f)), shell.Build(),
                       std::make_shared<engine::Material>(engine::ShaderKind::Lit, paint));
}

// Gathers all the body's shapes in one model before splitting it by paint, so the whole body needs
// just two renderers. Any further body shape must be added before that split.
void BuildBody(GameObject& body, const Strada_PlayerCars::Build& b) {
  const Vec3& s = b.bodySize;
  const Vec3& c = b.cabinSize;
  const float bodyY = 0.5f * s.y;
  LowPolyModel model;
  AddLowerBody(model, b);
  if (b.style == Style::Roadster) {
    AddOpenCockpit(model, b);
  } else {
    AddGlassCabin(model, b);
  }
  AddStyleDetails(model, b);
  for (float side : {-1.0f, 1.0f}) {
    // A wedge's nose is only 0.3 of the body height at the front edge, so its lamps go low. For a
    // height of 0.6 they sit at 0.27, where the other styles have them at 0.4.
    const float lampY = b.style == Style::Wedge ? 0.45f * s.y : bodyY + 0.1f;
    model.AddBox(Vec3(0.35f, 0.14f, 0.05f), Vec3(side * (0.5f * s.x - 0.3f), lampY, 0.5f * s.z), CarPalette::kHeadlight);
    model.AddBox(Vec3(0.35f, 0.12f, 0.05f), Vec3(side * (0.5f * s.x - 0.3f), bodyY + 0.1f, -0.5f * s.z), CarPalette::kTailLight);
  }
  AttachWithPaintShell(body, model, b.paint);
  auto* collider = body.AddComponent<engine::BoxCollider>();
  // One box spans the underside to the cabin top at full body width: a 0.6 body with a 0.5 cabin
  // gives a height of 1.1 centred on 0.55. Spoiler and bed boards do not enlarge it.
  collider->SetSize(Vec3(s.x, s.y + c.y, s.z));
  collider->SetCenter(Vec3(0.0f, 0.5f * (s.y + c.y), 0.0f));
}

// Makes four wheels from one shared mesh and enters each collider in the controller, which must
// therefore exist already. The cylinders are turned to lie along x, the axle direction. The rim is
// 0.02 wider than the tyre, so it shows on both sides.
void BuildWheels(GameObject& wheels, const Strada_PlayerCars::Build& b, engine::VehicleController& controller) {
  LowPolyModel tyre;
  tyre.AddCylinder(b.wheelRadius, 0.26f, Vec3(0.0f), CarPalette::kTyre, engine::EulerDegrees(0.0f, 0.0f, 90.0f), 10);
  tyre.AddCylinder(b.wheelRadius * 0.6f, 0.28f, Vec3(0.0f), kRim, engine::EulerDegrees(0.0f, 0.0f, 90.0f), 6);
  const auto mesh = tyre.Build();
  const float x = 0.5f * b.bodySize.x - 0.15f;
  // Both axles sit 0.75 in from the ends, so the wheelbase is the body length less 1.5: a body 4.2
  // long gets 2.7.
  const float z = 0.5f * b.bodySize.z - 0.75f;
  // Each row pairs a position with the address of the controller field to fill, which keeps name,
  // corner and slot together. Swapping two slots would make the controller steer or drive the
  // wrong wheel.
  const struct {
    const char* name;
    Vec3 position;
    engine::Ref<engine::WheelCollider>* slot;
  } places[] = {
      {"WheelFL", Vec3(-x, 0.1f, z), &controller.frontLeftWheel},
      {"WheelFR", Vec3(x, 0.1f, z), &controller.frontRightWheel},
      {"WheelRL", Vec3(-x, 0.1f, -z), &controller.rearLeftWheel},
      {"WheelRR", Vec3(x, 0.1f, -z), &controller.rearRightWheel},
  };
  for (const auto& place : places) {
    GameObject& anchor = Child(wheels, place.name, place.position);
    auto* wheel = anchor.AddComponent<engine::WheelCollider>();
    wheel->radius = b.wheelRadius;
    // The visible wheel is a child of its own, so it can turn and move without shifting the anchor
    // that holds the collider.
    GameObject& model = Child(anchor, std::string(place.name) + "Model", Vec3(0.0f));
    LowPolyModel::Attach(model, mesh, LitMaterial());
    wheel->model = &model;
    *place.slot = wheel;
  }
}

void BuildHeadlights(GameObject& car, const Strada_PlayerCars::Build& b) {
  for (float side : {-1.0f, 1.0f}) {
    // Uses the same side offset as the lamp boxes in BuildBody, so change both together. The light
    // starts 0.05 ahead of the nose, clear of the lamp box, which sticks out by 0.025.
    GameObject& lamp = Child(car, side < 0 ? "HeadlightL" : "HeadlightR",
                             Vec3(side * (0.5f * b.bodySize.x - 0.3f), 0.6f * b.bodySize.y, 0.5f * b.bodySize.z + 0.05f));
    // Dips the beam by 8 degrees so that it falls on the road.
    lamp.transform().SetLocalRotation(engine::EulerDegrees(8.0f, 0.0f, 0.0f));
    auto* light = lamp.AddComponent<engine::Light>(engine::LightType::Spot);
    light->color = CarPalette::kHeadlight;
    light->intensity = 2.0f;
    light->range = 60.0f;
    light->spotAngle = 50.0f;
    // The beams start switched off; nothing in this build turns them on.
    light->SetEnabled(false);
    lamp.AddComponent<engine::VehicleLight>();
    lamp.AddComponent<Strada_HeadlightProjector>();
    lamp.AddComponent<engine::LensFlare>()->size = 1.2f;
    lamp.AddComponent<Strada_LensFlare>();
  }
}

void BuildBoostFX(GameObject& car, const Strada_PlayerCars::Build& b) {
  // Flames one unit long, centred half a unit behind the tail, begin right at the bumper for any
  // body length. The object stays inactive until boost effects are wanted.
  GameObject& fx = Child(car, "BoostFX", Vec3(0.0f, 0.3f, -0.5f * b.bodySize.z - 0.5f));
  LowPolyModel flames;
  for (float side : {-0.45f, 0.45f}) {
    flames.AddWedge(Vec3(0.25f, 0.25f, 1.0f), Vec3(side, 0.0f, 0.0f), kFlame, engine::EulerDegrees(0.0f, 180.0f, 0.0f));
  }
  LowPolyModel::Attach(fx, flames.Build(), GlowMaterial());
  fx.SetActive(false);
}

// A pumpkin rides on the roof at Halloween; at Christmas the car wears antlers and a red nose.
void BuildSeasonExtras(GameObject& car, const Strada_PlayerCars::Build& b) {
  const float roof = b.bodySize.y + b.cabinSize.y;
  LowPolyModel pumpkin;
  for (int i = 0; i < 4; ++i) {  // ribs turned round the stem
    pumpkin.AddCylinder(0.34f, 0.38f, Vec3(0.0f), kPumpkin, engine::EulerDegrees(0.0f, 22.5f * static_cast<float>(i), 0.0f), 8);
  }
  pumpkin.AddBox(Vec3(0.06f, 0.12f, 0.06f), Vec3(0.0f, 0.24f, 0.0f), kStem);
  // The face is carved on the -z side, which looks back towards the chase camera.
  for (float side : {-0.12f, 0.12f}) pumpkin.AddWedge(Vec3(0.09f, 0.08f, 0.02f), Vec3(side, 0.06f, -0.34f), kCarving);
  pumpkin.AddBox(Vec3(0.22f, 0.05f, 0.02f), Vec3(0.0f, -0.07f, -0.34f), kCarving);
  // The 0.19 is half the pumpkin's height of 0.38, so it rests on the roof.
  GameObject& halloween = Child(car, "Halloween", Vec3(0.0f, roof + 0.19f, b.cabinOffset));
  LowPolyModel::Attach(halloween, pumpkin.Build(), LitMaterial());
  LowPolyModel antlers;
  for (float side : {-1.0f, 1.0f}) {
    antlers.AddBox(Vec3(0.05f, 0.45f, 0.05f), Vec3(side * 0.3f, 0.22f, 0.0f), kAntler, engine::EulerDegrees(0.0f, 0.0f, -side * 20.0f));
    antlers.AddBox(Vec3(0.04f, 0.22f, 0.04f), Vec3(side * 0.42f, 0.35f, 0.0f), kAntler, engine::EulerDegrees(0.0f, 0.0f, -side * 55.0f));
  }
  // The nose shares the antlers' mesh, whose origin is on the roof, so that origin is subtracted
  // to reach the front of the car. With a body height of 0.6 and the roof at 1.1, the local -0.8
  // puts it at 0.3, half the body height.
  antlers.AddBox(Vec3(0.2f, 0.2f, 0.2f), Vec3(0.0f, b.bodySize.y * 0.5f - roof, 0.5f * b.bodySize.z - b.cabinOffset + 0.08f), kNose);
  GameObject& xmas = Child(car, "Christmas", Vec3(0.0f, roof, b.cabinOffset));
  LowPolyModel::Attach(xmas, antlers.Build(), LitMaterial());
  auto* extras = car.AddComponent<SeasonExtras>();
  // SeasonExtras holds both sets before they are hidden. Both start inactive, so a new car shows
  // neither until one is switched on.
  extras->halloween.push_back(&halloween);
  extras->xmas.push_back(&xmas);
  halloween.SetActive(false);
  xmas.SetActive(false);
}

// The chase anchor is the same for every car, while the hood anchor follows the figures: at the
// cabin's front edge, a little under half the cabin's height.
void BuildCameraAnchors(GameObject& car, const Strada_PlayerCars::Build& b) {
  Child(car, "ChaseCam", Vec3(0.0f, 2.8f, -7.5f)).AddComponent<engine::ChaseCameraAnchor>();
  Child(car, "HoodCam", Vec3(0.0f, b.bodySize.y + 0.45f * b.cabinSize.y, b.cabinOffset + 0.5f * b.cabinSize.z))
      .AddComponent<engine::HoodCameraAnchor>();
}

// Must follow BuildBody, which creates the "Paint" child; without that child bodyRenderer stays
// unset. The stock colour equals the shell's first colour, so it can serve to undo a repaint. The
// extra parts are built under the body and so belong to the same subtree that CarCopy is given.
void AddModApplier(GameObject& car, GameObject& body, const Strada_PlayerCars::Build& b) {
  auto* mods = car.AddComponent<Strada_ModApplier>();
  mods->highwaySteeringHelper = b.upgrades.handling;
  mods->highwayBrakingHelper = b.upgrades.braking;
  mods->maxUpgradeSpeed = b.upgrades.maxSpeed;
  mods->maxUpgradeHandling = b.upgrades.maxHandling;
  mods->maxUpgradeBrake = b.upgrades.maxBraking;
  mods->stockColor = b.paint;
  if (GameObject* paint = body.FindChild("Paint")) mods->bodyRenderer = paint->GetComponent<engine::MeshRenderer>();
  mods->extras = CarExtrasModel::Build(body, b);
}

void BuildCar(GameObject& car, const Strada_PlayerCars::Build& b) {
  auto* rigid = car.AddComponent<engine::Rigidbody>();
  rigid->SetMass(b.mass);
  rigid->SetAngularDrag(0.5f);
  // Comes before the wheels because BuildWheels writes the four colliders into its fields.
  auto* controller = car.AddComponent<engine::VehicleController>();
  controller->maxEngineForce = b.maxEngineForce;
  controller->maxspeed = b.maxspeed;
  controller->steerAngle = b.steerAngle;
  GameObject& body = Child(car, "Body", Vec3(0.0f));
  GameObject& wheels = Child(car, "Wheels", Vec3(0.0f));
  BuildBody(body, b);
  BuildWheels(wheels, b, *controller);
  AddModApplier(car, body, b);
  auto* copy = car.AddComponent<CarCopy>();
  copy->body = &body;
  copy->wheels = &wheels;
  BuildHeadlights(car, b);
  BuildBoostFX(car, b);
  BuildCameraAnchors(car, b);
  BuildSeasonExtras(car, b);
  // The shadow reaches 0.2 beyond the body on every side.
  car.AddComponent<engine::BlobShadow>()->size = engine::Vec2(b.bodySize.x + 0.4f, b.bodySize.z + 0.4f);
  car.AddComponent<Strada_PlayerHandler>();
  car.AddComponent<CarSounds>();
  auto* gloss = car.AddComponent<Strada_ReflectiveShaderSwitcher>();
  gloss->reflectiveMaterials.push_back(PaintMaterial());
  // The shared material covers glass and trim, and the shell's own material covers the paint, so
  // both have to be listed for an even gloss. The applier is sure to exist, as AddModApplier ran
  // above, but its renderer may be unset and is then skipped.
  if (auto* shell = car.GetComponent<Strada_ModApplier>()->bodyRenderer.get()) gloss->reflectiveMaterials.push_back(shell->sharedMaterial);
  gloss->reflectionIntensity = kPaintGloss;
  // Done once the tree is complete, because the call reaches only the children present at that
  // moment; anything attached later would keep its own layer.
  car.SetLayerRecursively(PlayerCarModel::kPlayerLayer);
  // The barrier guards know the car by its tag.
  car.SetTag("Player");
}

}  // namespace

// The figures are captured by value, so the template goes on working after the caller's `build` is
// gone.
engine::Template PlayerCarModel::MakeTemplate(const std::string& name, const Strada_PlayerCars::Build& build) {
  return engine::Template(name, [build](GameObject& car) { BuildCar(car, build); });
}
