#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "game/app/ClipLibrary.h"
#include "game/app/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/RunEvents.h"
#include "game/support/PlaySession.h"
#include "game/world/Strada_TrafficCar.h"
#include "game/world/Strada_TrafficPooling.h"

namespace {

// Where in a recording a clip sounds best, near an expected time: the normalised correlation
// of the clip's opening with the recording at each sample offset within `reach` seconds.
struct Match {
  double seconds = 0.0;  // where the clip starts
  double strength = 0.0; // 1: the recording there is the clip alone
};

Match FindClip(const engine::AudioClip& recording, const engine::AudioClip& clip, double around, double reach) {
  const int rate = recording.sampleRate();
  const size_t piece = static_cast<size_t>(0.4 * rate);  // the clip's first 0.4 s
  const auto& rec = recording.samples();
  const auto& cue = clip.samples();
  auto cueAt = [&](size_t frame, int channel) {
    return static_cast<double>(clip.channels() == 2 ? cue[2 * frame + static_cast<size_t>(channel)] : cue[frame]);
  };
  double cueEnergy = 0.0;
  for (size_t i = 0; i < piece; ++i) cueEnergy += cueAt(i, 0) * cueAt(i, 0) + cueAt(i, 1) * cueAt(i, 1);
  Match best;
  const long first = std::lround((around - reach) * rate), last = std::lround((around + reach) * rate);
  for (long start = std::max(first, 0L); start <= last && static_cast<size_t>(start) + piece < recording.frames(); ++start) {
    double dot = 0.0, energy = 0.0;
    for (size_t i = 0; i < piece; ++i) {
      for (int c = 0; c < 2; ++c) {
        const double r = rec[2 * (static_cast<size_t>(start) + i) + static_cast<size_t>(c)];
        dot += r * cueAt(i, c);
        energy += r * r;
      }
    }
    const double strength = dot / std::sqrt(std::max(energy * cueEnergy, 1e-9));
    if (strength > best.strength) best = {static_cast<double>(start) / rate, strength};
  }
  return best;
}

class SoundRecordingTest : public PlaySessionTest {};

// A real run recorded as a player hears it: the boost cue and the crash are in the mix, each
// starting in the frame its event came in.
TEST_F(SoundRecordingTest, TheBoostCueAndTheCrashSoundAtTheTimesOfTheirEvents) {
  const std::filesystem::path file = dataDir() / "run.wav";
  RecordSoundTo(file);
  StartStage();
  double boostAt = -1.0, crashAt = -1.0;
  const double frame = engine().config().frameTime;
  const auto boosted = RunEvents::OnBoostStarted.Subscribe([&](const BoostStart&) { boostAt = clock().unscaledTimeAsDouble(); });
  const auto ended = RunEvents::OnRunEnded.Subscribe([&](RunEnding) { crashAt = clock().unscaledTimeAsDouble(); });
  while (!handler().gameStarted) RunFrames(1);
  Tap(engine::Key::UpArrow);  // the start boost
  ASSERT_GT(boostAt, 0.0);
  RunGameSeconds(2.0f);

  // A slow car straight ahead in the player's lane.
  Strada_TrafficCar* slow = nullptr;
  for (auto& ref : Strada_TrafficPooling::Instance()->_trafficCars) {
    if (ref && ref->gameObject().activeSelf()) slow = ref.get();
  }
  ASSERT_NE(slow, nullptr);
  const engine::Vec3 at = player()->transform().position();
  slow->doChangeLanes = false;
  slow->maximumSpeed = 2.0f;
  slow->transform().SetPosition({at.x, at.y, at.z + 35.0f});
  for (int i = 0; i < 600 && crashAt < 0.0; ++i) RunFrames(1);
  ASSERT_GT(crashAt, 0.0) << "the car never reached the slow one";
  RunRealSeconds(1.0f);
  RunEvents::OnBoostStarted.Unsubscribe(boosted);
  RunEvents::OnRunEnded.Unsubscribe(ended);
  EndSession();  // the recording is complete once the session closes

  const std::shared_ptr<engine::AudioClip> recording = engine::AudioClip::LoadWav(file);
  ASSERT_EQ(recording->channels(), 2);
  EXPECT_NEAR(recording->length(), crashAt + 1.0, 0.1) << "the whole run, frame by frame";
  const auto boostCue = ClipLibrary::Get("BoostOn");
  const auto crashSound = ClipLibrary::Get("Crash");
  // A sound started in a frame's update is mixed from the start of that frame's slice.
  const Match boost = FindClip(*recording, *boostCue, boostAt - frame, 0.05);
  EXPECT_GT(boost.strength, 0.45);
  EXPECT_NEAR(boost.seconds, boostAt - frame, 0.003);
  const Match crash = FindClip(*recording, *crashSound, crashAt - frame, 0.05);
  EXPECT_GT(crash.strength, 0.45);
  EXPECT_NEAR(crash.seconds, crashAt - frame, 0.003);
  // Neither matches where the other was played, nor before it was: both open on a low thump, so
  // a little likeness remains.
  EXPECT_LT(FindClip(*recording, *crashSound, boostAt - frame, 0.05).strength, 0.35);
  EXPECT_LT(FindClip(*recording, *boostCue, crashAt - frame, 0.05).strength, 0.35);
  EXPECT_LT(FindClip(*recording, *crashSound, crashAt - 0.6, 0.05).strength, 0.35);
}

TEST_F(SoundRecordingTest, AnUnwritableRecordingIsRefusedWithAClearMessage) {
  SessionConfig config;
  config.dataDir = dataDir();
  config.audioOut = dataDir() / "missing" / "run.wav";
  GameSession session(config);
  EXPECT_NE(session.error().find("cannot write"), std::string::npos) << session.error();
  EXPECT_NE(session.error().find("run.wav"), std::string::npos) << session.error();
}

}  // namespace
