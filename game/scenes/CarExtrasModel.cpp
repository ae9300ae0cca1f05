/*
 * Models three add-on parts from a car's body and cabin measurements, so they fit any car size.
 * The code places them in the body's space with y = 0 at the bottom, +z to the front and x = 0 in
 * the middle. Build turns each model into a hidden object under a common holder and returns
 * references in a fixed order.
 */
#include "game/scenes/CarExtrasModel.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "game/scenes/CarPalette.h"
#include "game/scenes/LowPolyModel.h"

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

const Color kTrim{0.06f, 0.06f, 0.07f, 1.0f};
const Color kChrome{0.78f, 0.8f, 0.85f, 1.0f};

// A lip just ahead of the front edge, plus a side skirt along 90 % of the body's length on each
// side.
LowPolyModel Splitter(const Strada_PlayerCars::Build& b) {
  const Vec3& s = b.bodySize;
  LowPolyModel m;
  m.AddBox(Vec3(s.x + 0.04f, 0.05f, 0.3f), Vec3(0.0f, 0.04f, 0.5f * s.z + 0.05f), kTrim);
  for (float side : {-1.0f, 1.0f}) {
    m.AddBox(Vec3(0.04f, 0.12f, 0.9f * s.z), Vec3(side * (0.5f * s.x + 0.02f), 0.08f, 0.0f), kTrim);
  }
  return m;
}

LowPolyModel Wing(const Strada_PlayerCars::Build& b) {
  const Vec3& s = b.bodySize;
  const float z = -0.5f * s.z + 0.25f;
  // Leaves room for the struts below: they are 0.42 tall and stand on the body's top, ending just
  // under the blade, whose lower face is at about 0.425.
  const float top = s.y + 0.45f;
  LowPolyModel m;
  m.AddBox(Vec3(s.x + 0.1f, 0.05f, 0.42f), Vec3(0.0f, top, z), kTrim, engine::EulerDegrees(-8.0f, 0.0f, 0.0f));
  for (float side : {-1.0f, 1.0f}) {
    m.AddBox(Vec3(0.04f, 0.22f, 0.46f), Vec3(side * 0.5f * (s.x + 0.1f), top, z), kTrim);
    m.AddBox(Vec3(0.06f, 0.42f, 0.12f), Vec3(side * 0.3f * s.x, s.y + 0.21f, z), kTrim);
  }
  return m;
}

LowPolyModel RoofLights(const Strada_PlayerCars::Build& b) {
  const Vec3& c = b.cabinSize;
  // The cabin stands on the body, so the roof height is the sum of both heights.
  const float roof = b.bodySize.y + c.y;
  const float z = b.cabinOffset + 0.3f * c.z;
  LowPolyModel m;
  m.AddBox(Vec3(0.9f * c.x, 0.06f, 0.1f), Vec3(0.0f, roof + 0.1f, z), kTrim);
  // The posts reach 0.02 into the roof and end at the bar's middle, so no gap shows at either end.
  for (float side : {-1.0f, 1.0f}) m.AddBox(Vec3(0.05f, 0.12f, 0.05f), Vec3(side * 0.4f * c.x, roof + 0.04f, z), kTrim);
  for (int i = 0; i < 4; ++i) {
    // Lamp centres lie at -0.3, -0.1, 0.1 and 0.3 of the cabin width, symmetric about the middle.
    const float x = (-0.3f + 0.2f * static_cast<float>(i)) * c.x;
    m.AddCylinder(0.07f, 0.06f, Vec3(x, roof + 0.14f, z + 0.06f), CarPalette::kHeadlight, engine::EulerDegrees(90.0f, 0.0f, 0.0f), 8);
    // The chrome rim is wider than the lamp and set 0.03 further back, so the lamp stands out in
    // front of it.
    m.AddCylinder(0.085f, 0.04f, Vec3(x, roof + 0.14f, z + 0.03f), kChrome, engine::EulerDegrees(90.0f, 0.0f, 0.0f), 8);
  }
  return m;
}

}  // namespace

std::vector<engine::Ref<GameObject>> CarExtrasModel::Build(GameObject& body, const Strada_PlayerCars::Build& b) {
  GameObject* holder = engine::CreateObject("Extras", &body.transform());
  const struct {
    const char* name;
    // The order here decides which part a stored index selects; reordering would change the part
    // shown for existing saves.
    LowPolyModel model;
  } parts[] = {{"FrontSplitter", Splitter(b)}, {"RearWing", Wing(b)}, {"RoofLights", RoofLights(b)}};
  std::vector<engine::Ref<GameObject>> extras;
  for (const auto& part : parts) {
    GameObject* extra = engine::CreateObject(part.name, &holder->transform());
    LowPolyModel::Attach(*extra, part.model.Build(), LowPolyModel::SharedLit());
    // All parts start hidden, so the caller has to activate the chosen one.
    extra->SetActive(false);
    extras.emplace_back(extra);
  }
  return extras;
}
