#pragma once
#include <string_view>

#include "engine/audio/SynthBuffer.h"

// The radio's tracks and the menu tune, composed here and played by the synthesiser: drums,
// bass, chords and an arpeggiated lead over sixteen bars that loop.
class MusicTracks {
 public:
  MusicTracks() = delete;

  static constexpr int kCount = 4;  // radio stations
  static std::string_view NameOf(int index);  // clip name of a radio track
  static engine::SynthBuffer Make(int index);
  static engine::SynthBuffer MenuTune();
  // How long a track is, known without making it.
  static double Seconds(int index);
  static double MenuSeconds();
};
