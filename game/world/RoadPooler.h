#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class DayColorChange;

// The endless road: copies the scene's reference segments into a pool when the scene starts,
// lays them end to end from z = 0 and, every frame, moves each segment the camera has left
// two lengths behind to the next free slot ahead. Slot k is (0, 0, k * fixedRoadLength).
// Places the stage's bonus (diamond) segment once, at a slot chosen by the diamonds already
// collected, and the "later" block once, further down. Nothing is created after start-up.
class RoadPooler : public engine::Component {
 public:
  // One set of reference later segments, kept together as a block.
  struct LaterSet {
    std::vector<engine::GameObject*> roadSet;
  };

  engine::Ref<engine::GameObject> myCamera;  // the main camera's object
  bool animateNow = true;
  bool shuffle = true;
  int roadAmountInPool = 10;
  int fixedRoadLength = 100;
  int nextRoadSpot = 0;
  std::vector<engine::GameObject*> roadObjs;
  std::vector<LaterSet> laterSets;
  engine::GameObject* bonusRoad = nullptr;
  std::vector<engine::GameObject*> roads;
  std::vector<engine::GameObject*> laterRoads;
  std::vector<engine::GameObject*> bonusRoads;
  int laterRoadsStartIndex = 21;
  int bonusIndex = 7;
  std::vector<int> bonusIndexes{7, 15, 25, 40, 50};
  int nextRoadIndex = 0;
  bool createLaterRoads = false;
  engine::GameObject* roadPoolRoot = nullptr;
  bool tryColorChange = false;
  int totalRoadsPassed = 0;
  int roadDayColorCycle = 5;
  int nextDayColor = 5;

  // Passes over n reference segments that give a pool of at least 20 (2 when n < 2).
  static int PassesForReferences(int n);
  // The bonus table as used: five entries (else the default table), none below 3.
  static std::vector<int> UsableBonusIndexes(const std::vector<int>& table);

  void Awake() override;  // builds and lays out the pools; runs once, before the first frame
  void Update() override;

 private:
  engine::GameObject* MakeGroup(const std::string& name);
  engine::GameObject* CopySegment(engine::GameObject& reference, engine::GameObject& group, int copyNumber);
  void BuildBasicPool(engine::GameObject& group);
  void BuildBonus();
  void LayOutBasicPool();
  void PlaceBonusInLayout();
  void BuildLaterPool();
  void HideReferences();
  void ChooseLaterStart();
  void PlaceAtSlot(engine::GameObject& segment, int slot) const;
  void RecycleBasic(engine::GameObject& segment);
  void CountPassedSegment();
  void HidePassed(const std::vector<engine::GameObject*>& segments, float cameraZ) const;
  bool Passed(const engine::GameObject& segment, float cameraZ) const;
  float CameraZ();

  engine::Ref<DayColorChange> dayColors_;
};
