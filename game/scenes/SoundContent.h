#pragma once

class SoundManager;

// What the sound manager plays: the radio's tracks and badges and the effect clips.
class SoundContent {
 public:
  SoundContent() = delete;
  static void Fill(SoundManager& sound);
};
