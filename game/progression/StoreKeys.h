#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/progression/StoreKey.h"

// Every key the game keeps in the persistent store, with its type and its value when absent.
// Nothing else in the code spells a key.
namespace StoreKeys {

// Game-wide keys.
inline constexpr StoreKey<int> Currency{"Currency", 0};  // coin bank
inline constexpr StoreKey<int> Xp{"xp", 0};              // lifetime experience points
inline constexpr StoreKey<int> TotalPlayCount{"TotalPlayCount", 0};
inline constexpr StoreKey<int> TotalPlayedCount{"TotalPlayedCount", 0};  // the play scene's own run counter
inline constexpr StoreKey<int> LastLevelSelected{"LastLevelSelected", 0};
inline constexpr StoreKey<int> SelectedPlayerCarIndex{"SelectedPlayerCarIndex", 0};
inline constexpr StoreKey<int> SelectedModeIndex{"SelectedModeIndex", 0};
inline constexpr StoreKey<int> CarsOwned{"CarsOwned", 0};
inline constexpr StoreKey<int> CarsTotal{"CarsTotal", 0};
inline constexpr StoreKey<float> BestScore{"BestScore", 0.0f};
inline constexpr StoreKey<float> BestDistance{"BestDistance", 0.0f};
inline constexpr StoreKey<int> BestNearMissCount{"BestNearMissCount", 0};
inline constexpr StoreKey<float> BestBoostSecondTotal{"BestBoostSecondTotal", 0.0f};
inline constexpr StoreKey<float> BestTime{"BestTime", 0.0f};
inline constexpr StoreKey<int> BestWreckCount{"BestWreckCount", 0};
inline constexpr StoreKey<float> BestBoost{"BestBoost", 0.0f};
inline constexpr StoreKey<int> BestNearMissedCopsCount{"BestNearMissedCopsCount", 0};
inline constexpr StoreKey<int> TotalNearMissedCopsCount{"TotalNearMissedCopsCount", 0};
inline constexpr StoreKey<int> TotalWreckedCopsCount{"TotalWreckedCopsCount", 0};
inline constexpr StoreKey<int> WatchedVideo{"WatchedVideo", 0};
inline constexpr StoreKey<int> Year{"Year", 0};
inline constexpr StoreKey<int> DayOfYear{"DayOfYear", 0};
inline constexpr StoreKey<int> RewardSet{"RewardSet", 0};
inline constexpr StoreKey<std::string> RewardedCar{"RewardedCar", ""};
inline constexpr StoreKey<std::string> RewardedUpgrade{"RewardedUpgrade", ""};
inline constexpr StoreKey<int> Mute{"Mute", 0};
inline constexpr StoreKey<int> ControllerType{"ControllerType", 0};  // existence tested; written 0 at first start
inline constexpr StoreKey<int> ResolutionStep{"ResolutionStep", 0};  // existence tested
inline constexpr StoreKey<std::string> CurrentResolution{"CurrentResolution", ""};  // existence tested
inline constexpr StoreKey<std::string> NextLevel{"NextLevel", ""};
inline constexpr StoreKey<int> AgreementDone{"AgreementDone", 0};  // existence tested
inline constexpr StoreKey<int> WhatsNewV113{"WhatsNewV113", 0};    // existence tested
inline constexpr StoreKey<int> RatingDone{"RatingDone", 0};
inline constexpr StoreKey<int> MainosCounter{"mainosCounter", 0};
inline constexpr StoreKey<int> Registered{"Registered", 0};
inline constexpr StoreKey<std::string> StrBestTime{"strBestTime", ""};
inline constexpr StoreKey<int> BestScoreOneWay{"bestScoreOneWay", 0};
inline constexpr StoreKey<int> BestScoreTwoWay{"bestScoreTwoWay", 0};
inline constexpr StoreKey<int> BestScoreTimeAttack{"bestScoreTimeAttack", 0};
inline constexpr StoreKey<int> BestScoreBomb{"bestScoreBomb", 0};

// Per-stage keys: StageBought.For(LevelName::SunnyCoast) is "SunnyCoastBought".
inline const StageStoreKey<int> StageBought{"", "Bought", 0};  // owned when > 0
inline const StageStoreKey<int> StageStars{"", "Stars", 0};    // diamonds collected
inline const StageStoreKey<int> StagePlayCount{"", "PlayCount", 0};
inline const StageStoreKey<int> StageTotalScore{"", "TotalScore", 0};
inline const StageStoreKey<float> StageTotalTime{"", "TotalTime", 0.0f};
inline const StageStoreKey<float> StageTotalDist{"", "TotalDist", 0.0f};
inline const StageStoreKey<int> StageTotalNearMisses{"", "TotalNearMisses", 0};
inline const StageStoreKey<float> StageTotalBoost{"", "TotalBoost", 0.0f};
inline const StageStoreKey<int> StageTotalWrecks{"", "TotalWrecks", 0};
inline const StageStoreKey<int> StageBest{"best", "", 0};       // best score
inline const StageStoreKey<float> StageRace{"race", "", 0.0f};  // best goal time; below 5 means none
inline const StageStoreKey<int> StageRank{"rank", "", 0};       // existence tested

// Keys of earlier versions, read only by the start-up migration.
inline constexpr StoreKey<int> LegacyMotorBayBought{"HighwayMotorBayBought", 0};
inline constexpr StoreKey<int> LegacySunnyCoastBought{"HighwaySunnyCoastBought", 0};
inline constexpr StoreKey<int> LegacyBestMotorBay{"bestHighwayMotorBay", 0};
inline constexpr StoreKey<int> LegacyBestSunnyCoast{"bestHighwaySunnyCoast", 0};

// Per-car keys. Owned is built on the vehicle name (free car seen) or the instance name
// (car owned); the rest on the instance name, see CarInstanceName.
inline constexpr CarStoreKey<int> CarOwned{"Owned", 0};
inline constexpr CarStoreKey<int> CarSpeedLevel{"SpeedLevel", 0};
inline constexpr CarStoreKey<int> CarHandlingLevel{"HandlingLevel", 0};
inline constexpr CarStoreKey<int> CarBrakeLevel{"BrakeLevel", 0};
inline constexpr CarStoreKey<engine::Vec4> CarBodyColor{"BodyColor"};  // absent: the caller's default paint
inline constexpr CarStoreKey<bool> CarNOS{"NOS", false};
inline constexpr CarStoreKey<bool> CarTurbo{"Turbo", false};
inline constexpr CarStoreKey<int> CarSelectedWheel{"SelectedWheel", 0};  // existence tested
inline constexpr CarStoreKey<int> CarExtraID{"ExtraID", 0};
inline constexpr CarStoreKey<int> CarOwnedColor{"OwnedColor", 0};  // detail: ColorText; existence tested
inline constexpr CarStoreKey<int> CarOwnedWheel{"OwnedWheel", 0};  // detail: the wheel index; existence tested

// The name the garage gives a car built from a catalogue entry: vehicle name + "(Clone)".
std::string CarInstanceName(std::string_view vehicleName);
// "RGBA(1.000, 0.000, 0.000, 1.000)": three decimals and a point, whatever the locale.
std::string ColorText(const engine::Vec4& color);

}  // namespace StoreKeys
