/*
 * Keeps a road running ahead of the camera with one counter, nextRoadIndex, the next free slot,
 * which the layout, the bonus and the later block advance in turn. Awake's steps depend on each
 * other: the bonus shifts a layout that must already exist, and the later block's start is chosen
 * from the resulting counter. After that Update drives the work: a passed basic segment moves to
 * the counter's slot, and the same step brings in the bonus or the later block when the counter
 * equals its slot.
 */
#include "game/world/RoadPooler.h"

#include <algorithm>
#include <span>

#include "engine/core/Objects.h"
#include "game/core/GameManager.h"
#include "game/core/utils/MyUtils.h"
#include "game/progression/ScoreManager.h"
#include "game/world/DayColorChange.h"
#include "game/world/MainCameraObject.h"
#include "game/world/RandomObstacles.h"

namespace {

const std::vector<int> kDefaultBonusIndexes{7, 15, 25, 40, 50};
constexpr int kMinimumPool = 20;
// The counter starts at 0 and only grows, so a negative start slot can never match it.
constexpr int kLaterNever = -999;

}  // namespace

// Three references need 7 passes (21 segments); 20 or more need one. A single reference reaches
// only 19 within the loop, so it falls through to 2 passes, as does an empty list.
int RoadPooler::PassesForReferences(int n) {
  for (int p = 1; p <= 19; ++p) {
    if (p * n >= kMinimumPool) return p;
  }
  return 2;
}

std::vector<int> RoadPooler::UsableBonusIndexes(const std::vector<int>& table) {
  std::vector<int> usable = table.size() == 5 ? table : kDefaultBonusIndexes;
  for (int& slot : usable) slot = std::max(slot, 3);
  return usable;
}

void RoadPooler::Awake() {
  totalRoadsPassed = 0;
  nextRoadIndex = 0;
  nextDayColor = roadDayColorCycle;
  myCamera = MainCameraObject();
  roadAmountInPool = PassesForReferences(static_cast<int>(roadObjs.size()));

  roadPoolRoot = engine::CreateObject("RoadPool");
  BuildBasicPool(*MakeGroup("basic"));
  BuildBonus();
  LayOutBasicPool();
  PlaceBonusInLayout();
  if (createLaterRoads) BuildLaterPool();
  HideReferences();
  ChooseLaterStart();
}

engine::GameObject* RoadPooler::MakeGroup(const std::string& name) {
  // The root sits at the origin unrotated, so a group created under it takes its placement.
  return engine::CreateObject(name, &roadPoolRoot->transform());
}

engine::GameObject* RoadPooler::CopySegment(engine::GameObject& reference, engine::GameObject& group, int copyNumber) {
  const engine::Transform& t = reference.transform();
  engine::GameObject* copy = engine::Instantiate(reference, t.position(), t.rotation(), &group.transform());
  copy->SetName(copyNumber > 0 ? std::to_string(copyNumber) + reference.name() : reference.name());
  return copy;
}

void RoadPooler::BuildBasicPool(engine::GameObject& group) {
  int copies = 0;
  for (int pass = 0; pass < roadAmountInPool && !roadObjs.empty(); ++pass) {
    for (engine::GameObject* reference : roadObjs) {
      engine::GameObject* copy = CopySegment(*reference, group, ++copies);
      roads.push_back(copy);
      if (auto* obstacles = copy->GetComponent<RandomObstacles>()) obstacles->Randomize();
    }
    // Reorders the reference list itself: the first pass keeps the given order and each later one
    // is drawn afresh.
    if (roadObjs.size() >= 2 && shuffle) MyUtils::shuffledObjects(std::span<engine::GameObject*>(roadObjs));
  }
}

void RoadPooler::BuildBonus() {
  if (!bonusRoad) return;
  ScoreManager* scores = ScoreManager::Instance;
  GameManager* game = GameManager::Instance;
  const int stars = scores && game ? scores->getLevelStars(game->currentLevel) : 0;
  if (stars >= 5) return;
  bonusIndexes = UsableBonusIndexes(bonusIndexes);
  // The stars already won pick the entry: with the default table, none gives slot 7 and two give
  // slot 25.
  bonusIndex = bonusIndexes[static_cast<size_t>(std::clamp(stars, 0, 4))];
  if (game) game->currentBonusDist = static_cast<float>(bonusIndex / 10);
  engine::GameObject* copy = CopySegment(*bonusRoad, *MakeGroup("bonus"), 0);
  bonusRoads.push_back(copy);
}

void RoadPooler::LayOutBasicPool() {
  for (size_t i = 0; i < roads.size(); ++i) PlaceAtSlot(*roads[i], static_cast<int>(i));
  nextRoadIndex = static_cast<int>(roads.size());
  if (!roads.empty()) nextRoadSpot = (nextRoadIndex - 1) * fixedRoadLength;
}

// With 21 segments laid, a bonus at 7 pushes roads[7] to roads[20] on to slots 8 to 21 and leaves
// 22 as the next free slot. A bonus at 21 just extends the road, and one at 25 is hidden, to be
// shown by RecycleBasic.
void RoadPooler::PlaceBonusInLayout() {
  if (bonusRoads.empty()) return;
  engine::GameObject& bonus = *bonusRoads.front();
  PlaceAtSlot(bonus, bonusIndex);
  if (bonusIndex < nextRoadIndex) {
    nextRoadIndex += 1;
    for (size_t i = static_cast<size_t>(bonusIndex); i < roads.size(); ++i) PlaceAtSlot(*roads[i], static_cast<int>(i) + 1);
  } else if (bonusIndex == nextRoadIndex) {
    nextRoadIndex += 1;
  } else {
    bonus.SetActive(false);
  }
}

void RoadPooler::BuildLaterPool() {
  int copies = 0;
  for (size_t q = 0; q < laterSets.size(); ++q) {
    engine::GameObject* group = MakeGroup("later" + std::to_string(q));
    std::vector<engine::GameObject*>& set = laterSets[q].roadSet;
    if (shuffle) MyUtils::shuffledObjects(std::span<engine::GameObject*>(set));
    for (engine::GameObject* reference : set) {
      engine::GameObject* copy = CopySegment(*reference, *group, ++copies);
      laterRoads.push_back(copy);
      if (auto* obstacles = copy->GetComponent<RandomObstacles>()) obstacles->Randomize();
      copy->SetActive(false);
    }
  }
  // These slots are provisional: RecycleBasic places the hidden block again when its turn comes.
  for (size_t i = 0; i < laterRoads.size(); ++i) PlaceAtSlot(*laterRoads[i], static_cast<int>(i));
}

void RoadPooler::HideReferences() {
  for (engine::GameObject* reference : roadObjs) reference->SetActive(false);
  if (bonusRoad) bonusRoad->SetActive(false);
  for (LaterSet& set : laterSets) {
    for (engine::GameObject* reference : set.roadSet) reference->SetActive(false);
  }
}

// RecycleBasic tests the counter only after raising it, so the first slot it can match is
// nextRoadIndex + 1. A start equal to the bonus slot moves one on, because placing the bonus
// raises the counter before the later test: with both at 25 the counter would already be 26 and
// the block would be missed.
void RoadPooler::ChooseLaterStart() {
  laterRoadsStartIndex = std::max(laterRoadsStartIndex, nextRoadIndex + 1);
  if (laterRoadsStartIndex == bonusIndex) laterRoadsStartIndex += 1;
  if (laterRoads.empty()) laterRoadsStartIndex = kLaterNever;
}

void RoadPooler::PlaceAtSlot(engine::GameObject& segment, int slot) const {
  segment.transform().SetPosition(engine::Vec3(0.0f, 0.0f, static_cast<float>(slot * fixedRoadLength)));
}

void RoadPooler::Update() {
  if (!animateNow) return;
  const float cameraZ = CameraZ();
  for (engine::GameObject* segment : roads) {
    if (Passed(*segment, cameraZ)) RecycleBasic(*segment);
  }
  HidePassed(bonusRoads, cameraZ);
  if (createLaterRoads) HidePassed(laterRoads, cameraZ);
}

// With a length of 100, a segment at z = 0 counts as passed once the camera is beyond 200.
bool RoadPooler::Passed(const engine::GameObject& segment, float cameraZ) const {
  return cameraZ > segment.transform().position().z + 2.0f * static_cast<float>(fixedRoadLength);
}

void RoadPooler::RecycleBasic(engine::GameObject& segment) {
  CountPassedSegment();
  PlaceAtSlot(segment, nextRoadIndex);
  nextRoadSpot = nextRoadIndex * fixedRoadLength;
  nextRoadIndex += 1;
  if (!bonusRoads.empty() && nextRoadIndex == bonusIndex) {
    engine::GameObject& bonus = *bonusRoads.front();
    PlaceAtSlot(bonus, nextRoadIndex);
    bonus.SetActive(true);
    nextRoadIndex += 1;
  }
  if (nextRoadIndex == laterRoadsStartIndex) {
    for (engine::GameObject* later : laterRoads) {
      PlaceAtSlot(*later, nextRoadIndex);
      later->SetActive(true);
      nextRoadIndex += 1;
    }
  }
}

// Counts basic segments only, not the bonus or later ones. With a cycle of 5 the colour step falls
// on the fifth and tenth.
void RoadPooler::CountPassedSegment() {
  totalRoadsPassed = engine::SaturatingAdd(totalRoadsPassed, 1);
  if (!tryColorChange || totalRoadsPassed < nextDayColor) return;
  nextDayColor = totalRoadsPassed + roadDayColorCycle;
  if (DayColorChange* colors = engine::FindCached(dayColors_)) colors->NextDayColor();
}

void RoadPooler::HidePassed(const std::vector<engine::GameObject*>& segments, float cameraZ) const {
  for (engine::GameObject* segment : segments) {
    if (segment->activeSelf() && Passed(*segment, cameraZ)) segment->SetActive(false);
  }
}

// Looks the camera up again if the reference is empty. Without one the result is 0, which recycles
// nothing from the initial layout.
float RoadPooler::CameraZ() {
  if (!myCamera) myCamera = MainCameraObject();
  return myCamera ? myCamera->transform().position().z : 0.0f;
}
