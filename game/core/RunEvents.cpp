/*
 * Gives each static event declared in RunEvents its single definition, so raisers and subscribers
 * across the program share the same object and the linker finds exactly one.
 */
#include "game/core/RunEvents.h"

engine::Event<> RunEvents::OnRunStarted;
engine::Event<RunEnding> RunEvents::OnRunEnded;
engine::Event<float> RunEvents::OnMeterStep;
engine::Event<const BoostStart&> RunEvents::OnBoostStarted;
engine::Event<float> RunEvents::OnBoostEnded;
engine::Event<const WreckPaid&> RunEvents::OnWreckPaid;
engine::Event<float> RunEvents::OnBonusSeconds;
engine::Event<const TimeBonus&> RunEvents::OnTimeAdded;
engine::Event<int> RunEvents::OnLongBoost;
engine::Event<> RunEvents::OnStar;
engine::Event<const engine::Vec3&> RunEvents::OnCoinBurst;
