#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/session/ReplayTape.h"

// A recorded run on disk: the build and game data that recorded it, the options that decide
// the run, the tape (the store it started from, every frame's length and input) and the report
// it came to. A checksum over all of it catches a file changed since; a replay from another
// build or other data is refused, since it would not play the same run. The file is outside
// input: it is read strictly and every list and value is bounded.
class ReplayFile {
 public:
  struct Setup {
    std::string stage = "MotorBay";
    int car = 0;
    uint64_t seed = 1;
    bool unlockAll = false;
    std::optional<int> frames;      // the run's limits, as asked for
    std::optional<double> seconds;
    bool stopAfterResult = true;    // the harness stops a second after the result is stored
    int screenWidth = 1280;         // the screen pointer positions are on
    int screenHeight = 720;
    std::string driver = "player";  // who drove: "player", or "autopilot NAME" with its profile
  };

  static constexpr int kFormat = 2;
  static constexpr uintmax_t kLargestFile = 64u << 20;
  static constexpr size_t kMostFrames = 10'000'000;  // 46 hours at 60 frames a second
  static constexpr size_t kMostEvents = 10'000'000;
  static constexpr size_t kMostStoreKeys = 100'000;

  std::string build;   // BuildIdentity::Text() of the recording build
  std::string assets;  // AssetFingerprint of its data
  Setup setup;
  ReplayTape tape;
  std::string stoppedBy = "seconds";  // what ended the recording: "frames", "seconds", "caller" or "quit"
  nlohmann::json report;              // the deterministic part of the recorded run's report

  // False with a one-line `error` when the file cannot be written.
  bool Write(const std::filesystem::path& file, std::string& error) const;
  // The replay, ready to play, when the file is a replay this build (`build`, with game data
  // `assets`) recorded and nobody changed; otherwise nothing, and `error` says why in one line.
  static std::optional<ReplayFile> Read(const std::filesystem::path& file, const std::string& build, const std::string& assets,
                                        std::string& error);
  // The checksum Write puts in the file: over everything in it but the checksum itself.
  static std::string ChecksumOf(const nlohmann::json& content);

  nlohmann::json ToJson() const;  // without the checksum
};
