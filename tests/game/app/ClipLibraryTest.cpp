#include "game/app/ClipLibrary.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthBuffer.h"
#include "game/app/MusicTracks.h"

namespace {

// Every radio track is a named, long, stereo piece made only when it first plays, and the
// length promised is the length made.
TEST(ClipLibraryTest, RadioTracksAreMadeWhenFirstPlayedAtTheLengthTheyPromised) {
  for (int i = 0; i < MusicTracks::kCount; ++i) {
    const auto track = ClipLibrary::Get(MusicTracks::NameOf(i));
    ASSERT_NE(track, nullptr) << i;
    EXPECT_FALSE(track->made());
    EXPECT_EQ(track->channels(), 2);
    EXPECT_GT(track->length(), 25.0f);
    EXPECT_EQ(ClipLibrary::Get(MusicTracks::NameOf(i)), track) << "the same name, the same clip";
  }
  const auto first = ClipLibrary::Get(MusicTracks::NameOf(0));
  EXPECT_EQ(first->samples().size(), 2 * engine::SynthBuffer::FramesFor(MusicTracks::Seconds(0)));
  EXPECT_EQ(MusicTracks::Make(0).frames(), first->frames());
}

TEST(ClipLibraryTest, AnUnknownNameGivesNoClip) {
  EXPECT_EQ(ClipLibrary::Get(""), nullptr);
  EXPECT_EQ(ClipLibrary::Get("Kazoo"), nullptr);
  EXPECT_FALSE(ClipLibrary::Knows("Kazoo"));
  EXPECT_TRUE(ClipLibrary::Knows("Crash"));
}

}  // namespace
