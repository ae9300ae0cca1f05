#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/app/CheatTarget.h"
#include "game/assets/LevelName.h"
#include "game/progression/RunMilestones.h"
#include "game/progression/RunTally.h"

// The application-wide progression singleton: the stage catalogue with prices, level locks
// and diamonds, the stage purchase, the XP curve and level, the in-run milestones, and at game
// over the level-up and unlock announcements and the records and per-stage sums.
class ScoreManager : public engine::Component, public CheatTarget {
 public:
  // One stage of the catalogue.
  struct LevelData {
    LevelName levelName = LevelName::MotorBay;
    int lvlLock = 0;               // XP level needed before buying; <= 0: never locked
    int price = 0;                 // coins; <= 0: owned from the first start
    float scoreMultiplier = 1.0f;  // coin multiplier of the results, used clamped to 1..2
    int trafficSpeed = 28;
    bool twoWayTraffic = false;
    std::string icon;      // resource path of the stage picture; empty for none
    int stars = 0;         // diamonds collected, 0..maxStars
    int goalLinePos = -1;  // metres from the start to the goal line; >= 1 makes a race stage
  };

  static ScoreManager* Instance;
  static constexpr int kMaxLevel = 98;

  std::vector<LevelData> levelData;  // entry i describes LevelName i
  float currentMultiplier = 1.0f;    // of the stage chosen last
  int currentLevel = 0;              // cached XP level
  int maxStars = 5;
  std::string carNameTemp = "car";
  RunMilestones milestones;

  void Awake() override;  // first instance stays across scenes; later ones destroy themselves
  void Start() override;  // loads the stored diamonds and owns the free stages
  void OnDestroy() override;

  // Catalogue lookups by stage; a stage missing from levelData gives the listed default.
  void SelectLevel(LevelName levelName);          // unchanged when missing
  float getMultiplier() const;                    // currentMultiplier clamped to 1..2
  int getLevelPrice(LevelName levelName) const;   // 0
  int getLvlLock(LevelName levelName) const;      // 0
  int getGoalLinePos(LevelName levelName) const;  // -1
  int getLevelStars(LevelName levelName) const;   // 0
  // Catalogue lookups by index into levelData; out of range gives the listed default.
  std::string getLvlName(int index) const;         // "N/A"
  LevelName getLvlRealName(int index) const;       // MotorBay
  float getLvlMultiplier(int index) const;         // 1, raw (not clamped)
  const std::string& getLvlIcon(int index) const;  // empty
  bool isTwoWay(int index) const;                  // false
  int getLevelTrafficSpeed(int index) const;       // 28

  // Locked while not owned and the XP level (from the stored points) is below lvlLock.
  bool isStageLocked(LevelName levelName) const;
  // Owned: nothing. Too few coins: nothing bought. Else pays, owns, checks the four highways
  // and tells the stage selector in the scene.
  void BuyLevel(LevelName levelName);
  // Reports achievement_so_many_roads when the four stages after the first are all owned;
  // returns whether they are.
  bool FirstFiveLevelsBought() const;

  void AddStar(LevelName levelName);  // one more diamond up to maxStars, saved
  void Save() const;                  // stored diamond counts only ever rise here
  int getTotalStarCount() const;      // maxStars for each stage
  int getCollectedStarCount() const;
  void ResetStars();  // debug: every diamond count to 0, stored too
  void AllStars();    // debug: every diamond count to maxStars, in memory only
  // After the store was wiped: forget the diamonds held in memory (writes nothing).
  void ForgetProgress();

  // XP: the points needed for a level, in 32-bit float arithmetic.
  static float neededXp(int level);
  int getCurrentLevel() const;  // from the stored points; 0 for a negative total
  void UpdateCurrentLevel();    // into currentLevel; unchanged for a negative total
  void AddXp(int points);       // adds to "xp" and refreshes the scene's XpUi

  // Run hooks of the run controller.
  void GameStart();   // refreshes the level; the milestones start again for the run controller found now
  void GameUpdate();  // the milestone checks of a live run's frame
  void GameOver();    // counts the finished run; the play scene calls it when it stores the result

  // The debug cheat's stored values.
  int storedXp() const override;
  int storedCurrency() const override;
  void CheatXp(int points) override;
  void CheatCurrency(int coins) override;

  // Game over: announcements of what the run's points opened, records and averages.
  LevelName selectedLevel = LevelName::MotorBay;  // the stage chosen last: the one played
  int previousLevel = 0;            // XP level at run start
  std::vector<int> unlockedStages;  // levelData indices whose level lock was met at run start
  std::vector<int> recentStages;    // of the others, those met at this game over
  std::vector<int> unlockedCars;    // car catalogue indices available at run start
  std::vector<int> recentCars;      // of the others, those available at this game over
  bool stageUnlocksDone = false;
  bool carUnlocksDone = false;

  void StoreUnlockedStages();  // the run-start snapshots the game-over checks compare with
  void StoreUnlockedCars();
  // After the run's points were added: one banner and reward for any levels gained, then the
  // stage and car checks.
  void UpdateGameOverData();
  void CheckIfNewStagesOpened();  // once per run
  void CheckIfNewCarsUnlocked();  // once per run; a car meeting both locks is announced twice
  void RewardCoins(int coins);
  // Raises every personal best the run beats, adds to the police totals and the stage's sums;
  // returns the keys raised.
  std::vector<std::string> Enkat(const RunTally& run);
  void CalculateAverageVals(LevelName stage, int score, float dist, int nearMisses, float boostTotal, float time,
                            int wrecks);
  // Leaderboard values restoring lost progress; they overwrite, the caller decides when.
  void overrideHighscore(int index, float time);  // a goal time; race stages only
  void overrideHighscore(int index, int score);

 private:
  static int LevelForPoints(float points);
  const LevelData* Find(LevelName levelName) const;
  LevelData* Find(LevelName levelName);
  const LevelData* At(int index) const;
  void LoadStars();
  void OwnFreeStages() const;
  bool LevelUnlocked(int index, int level) const;
  static bool StarUnlocked(int car, LevelName stage, int stars);
  static bool LevelUnlockedCar(int car, int level);
  void RaiseXpTo(float points);
};
