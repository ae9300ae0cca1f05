#pragma once
#include "engine/audio/SynthBuffer.h"

// The game's sound effects, made by the synthesiser: impacts, boost, cues, jingles, the horn,
// tyres and whooshes. Each returns the finished sound; loops join seamlessly.
class EffectSounds {
 public:
  EffectSounds() = delete;

  static engine::SynthBuffer Crash();        // the run-ending crash: thump, crunch, metal and glass
  static engine::SynthBuffer Wreck();        // a boosted ram: a heavy crunch, shorter than a crash
  static engine::SynthBuffer Bump();         // a knock that ends nothing
  static engine::SynthBuffer BoostOn();      // rising whoosh and ignition
  static engine::SynthBuffer BoostOff();     // falling whoosh
  static engine::SynthBuffer BoostLoop();    // the roar of a super boost (loop)
  static engine::SynthBuffer TimeAdd();      // two bright chimes
  static engine::SynthBuffer Bonus();        // sparkling arpeggio
  static engine::SynthBuffer Unlock();       // a short jingle for banners
  static engine::SynthBuffer Tick();         // a small tick (counters)
  static engine::SynthBuffer Click();        // a menu button
  static engine::SynthBuffer NearMiss();     // swish of a car passed close
  static engine::SynthBuffer PassBy();       // a car going by, falling in pitch
  static engine::SynthBuffer Slide();        // a label sliding in (loop)
  static engine::SynthBuffer Counting();     // a counter running (loop)
  static engine::SynthBuffer Horn();         // a two-tone car horn (loop)
  static engine::SynthBuffer Coins();        // coins spilling
  static engine::SynthBuffer MeterStep();    // the boost meter filling a notch
  static engine::SynthBuffer RunStart();     // the countdown releasing the car
  static engine::SynthBuffer TimeUp();       // the clock ran out
  static engine::SynthBuffer Goal();         // the goal line reached
  static engine::SynthBuffer LongBoost();    // a boost of ten seconds or more
  static engine::SynthBuffer Tyres();        // tyres sliding (loop)
  static engine::SynthBuffer Thunder();      // a roll of thunder after a lightning strike
  static engine::SynthBuffer LightningStrike();  // a bolt coming down close by: snaps, crackle, boom
  static engine::SynthBuffer Rain();         // rain on the road and the roof (loop)
  // A combustion engine idling at `firingHz` pulses per second (loop); the source's pitch
  // raises it. `rough` adds cylinder-to-cylinder unevenness, `bright` opens the exhaust.
  static engine::SynthBuffer EngineLoop(float firingHz, float rough, float bright, float seconds = 1.0f);
};
