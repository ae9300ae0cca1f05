/*
 * Renders a score into a stereo buffer by mixing synthesised notes onto a grid of sixteen bars of
 * sixteen steps. The public functions pick a score and hand it to Render, which asks SectionOf
 * what plays in a bar, ChordTones for the pitches and Hit for the drum rhythms. LengthOf gives
 * both the buffer's size and the reported seconds, so the two agree without rendering anything.
 */
#include "game/app/MusicTracks.h"

#include <array>
#include <cmath>

#include "engine/audio/SynthDsp.h"
#include "engine/audio/SynthVoices.h"

using engine::SynthBuffer;
using engine::SynthVoices;
using engine::synth::MidiToHz;

namespace {

// SectionOf's bar limits are written for this count, and a multiple of four lets the loop end on a
// full round of chords.
constexpr int kBars = 16;
constexpr int kSteps = 16;  // sixteenth notes per bar

// One track's score: chords by bar (root as a MIDI note and minor or major), the drum and bass
// rhythms as strings of steps ('x' hit, '-' rest, 'o' an octave up for the bass) and the
// lead's pattern of chord tones (digits index root, third, fifth, octave; '-' rest).
struct Score {
  std::string_view name;
  float bpm;
  std::array<int, 4> chordRoots;  // bars cycle through these
  std::array<bool, 4> minor;
  std::string_view kick, snare, hats, bass, lead;
  float leadBrightness;
  float swing;  // delay of odd sixteenths, as a fraction of a step
};

constexpr std::array<Score, MusicTracks::kCount> kScores{{
    {"RadioSunsetDrive", 108.0f, {57, 53, 48, 55}, {true, false, false, false},
     "x---x---x---x---", "----x-------x---", "--x---x---x---xx", "x-x-o-x-x-x-o-xo", "0-1-2-3-2-1-0-2-", 0.7f, 0.0f},
    {"RadioNightCircuit", 96.0f, {50, 46, 53, 48}, {true, false, false, false},
     "x-----x-x-------", "----x-------x--x", "x-x-x-x-x-x-x-x-", "x--x--x-x--x--x-", "0--2--3-1--2--0-", 0.45f, 0.12f},
    {"RadioCoastRun", 124.0f, {60, 55, 57, 53}, {false, false, true, false},
     "x---x---x---x---", "----x-------x---", "-xx--xx--xx--x-x", "o-x-o-x-o-x-oxx-", "3210321032103210", 0.85f, 0.0f},
    {"RadioOverdrive", 132.0f, {52, 48, 50, 47}, {true, false, false, false},
     "x-x-x---x-x-x--x", "----x-------x---", "xxxxxxxxxxxxxxxx", "xxoxxxoxxxoxxxox", "0-2-3-2-0-3-2-1-", 0.95f, 0.0f},
}};

constexpr Score kMenuScore{"MainMenuMusic", 92.0f, {48, 57, 53, 55}, {false, true, false, false},
                           "x-------x-------", "--------x-------", "--x---x---x---x-", "x-------x---x---", "0-2-3---2-1-----",
                           0.4f, 0.1f};

// Semitones above the root: 3 or 4 for the third, 7 for the fifth, 12 for the octave. Root 57 in
// minor gives 57, 60, 64, 69.
std::array<int, 4> ChordTones(int root, bool minor) { return {root, root + (minor ? 3 : 4), root + 7, root + 12}; }

// The step wraps at the pattern's length, so the pattern must not be empty.
bool Hit(std::string_view pattern, int step) { return pattern[static_cast<size_t>(step % pattern.size())] != '-'; }

// Sections: an intro without drums, the full groove, a lighter break, the groove again.
struct Section {
  bool drums, lead, pad;
};
// Bars count from 0: the drums enter at bar 2 and the lead at 4, bars 10 and 11 drop the drums,
// and 12 to 15 have everything. The bass is not governed here; Render brings it in at bar 1.
Section SectionOf(int bar) {
  if (bar < 2) return {false, false, true};
  if (bar < 10) return {true, bar >= 4, true};
  if (bar < 12) return {false, true, true};
  return {true, true, true};
}

// A beat holds four sixteenths: at 108 bpm a step is 60 / 108 / 4 = 0.139 s, and the 256 steps
// last about 35.6 s.
double StepSeconds(const Score& score) { return 60.0 / score.bpm / 4.0; }
double LengthOf(const Score& score) { return StepSeconds(score) * kSteps * kBars; }

SynthBuffer Render(const Score& score) {
  const double step = StepSeconds(score);
  SynthBuffer out(LengthOf(score), 2);
  // The drum voices do not depend on the chord, so they are made once and mixed in at each hit.
  const SynthBuffer kick = SynthVoices::Kick();
  const SynthBuffer snare = SynthVoices::Snare();
  const SynthBuffer clap = SynthVoices::Clap();
  const SynthBuffer hat = SynthVoices::HiHat(0.06f);
  const SynthBuffer openHat = SynthVoices::HiHat(0.25f, 9);
  const double delay = step * 3.0;  // a dotted-eighth echo on the lead
  for (int bar = 0; bar < kBars; ++bar) {
    const size_t chord = static_cast<size_t>(bar % 4);
    const std::array<int, 4> tones = ChordTones(score.chordRoots[chord], score.minor[chord]);
    const Section section = SectionOf(bar);
    const double barStart = step * kSteps * bar;
    if (section.pad) {
      // Root, third and fifth an octave up, held for the whole bar and spread at -0.5, 0 and 0.5.
      for (int k = 0; k < 3; ++k) {
        out.Mix(SynthVoices::Pad(MidiToHz(static_cast<float>(tones[static_cast<size_t>(k)] + 12)), static_cast<float>(step * kSteps)),
                barStart, 0.16f, -0.5f + 0.5f * k, true);
      }
    }
    for (int s = 0; s < kSteps; ++s) {
      // Swing delays only the odd steps: at 96 bpm a step is 0.156 s, so 0.12 makes them about
      // 0.019 s late.
      const double at = barStart + step * s + (s % 2 == 1 ? score.swing * step : 0.0);
      if (section.drums) {
        if (Hit(score.kick, s)) out.Mix(kick, at, 0.9f, 0.0f, true);
        // In every second bar the hit on step 12 becomes a clap. The menu score's only snare hit
        // is on step 8, so it never claps.
        if (Hit(score.snare, s)) out.Mix(bar % 2 == 1 && s == 12 ? clap : snare, at, 0.55f, 0.1f, true);
        if (Hit(score.hats, s)) out.Mix(s == 14 && bar % 4 == 3 ? openHat : hat, at, 0.3f, 0.35f, true);
      }
      // Bass and lead are indexed directly, without Hit's wrapping, so their patterns need all
      // sixteen characters.
      const char bassNote = score.bass[static_cast<size_t>(s)];
      if (bassNote != '-' && bar >= 1) {
        // Root 57 sounds as 45, or as 57 on an 'o'.
        const int note = tones[0] - 12 + (bassNote == 'o' ? 12 : 0);
        out.Mix(SynthVoices::Bass(MidiToHz(static_cast<float>(note)), static_cast<float>(step * 0.9), 0.8f), at, 0.5f, 0.0f, true);
      }
      const char leadNote = score.lead[static_cast<size_t>(s)];
      if (section.lead && leadNote != '-') {
        // The digit becomes an index into the four tones, so only '0' to '3' are valid. The last
        // section plays an octave higher: root 57 in minor with digit 2 gives 76, then 88 from bar
        // 12.
        const int note = tones[static_cast<size_t>(leadNote - '0')] + 12 + (bar >= 12 ? 12 : 0);
        const SynthBuffer pluck = SynthVoices::Pluck(MidiToHz(static_cast<float>(note)), static_cast<float>(step * 0.8), score.leadBrightness);
        out.Mix(pluck, at, 0.22f, -0.25f, true);
        out.Mix(pluck, at + delay, 0.1f, 0.5f, true);
      }
    }
  }
  // Scaling waits until everything is summed, which keeps the balance set by the levels above.
  out.Normalize(0.8f);
  return out;
}

}  // namespace

std::string_view MusicTracks::NameOf(int index) {
  return index >= 0 && index < kCount ? kScores[static_cast<size_t>(index)].name : std::string_view{};
}

// The index wraps, so 5 makes track 1, whereas NameOf answers 5 with an empty name. It must not be
// negative: the remainder would stay negative and the cast would turn it into a huge subscript.
SynthBuffer MusicTracks::Make(int index) { return Render(kScores[static_cast<size_t>(index % kCount)]); }

SynthBuffer MusicTracks::MenuTune() { return Render(kMenuScore); }

double MusicTracks::Seconds(int index) { return LengthOf(kScores[static_cast<size_t>(index % kCount)]); }

double MusicTracks::MenuSeconds() { return LengthOf(kMenuScore); }
