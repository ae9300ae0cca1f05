/*
 * Gives storage to the static events, which outlive the scene's objects, so a subscriber has to
 * unsubscribe before it goes.
 */
#include "game/world/RoadEvents.h"

engine::Event<> RoadEvents::OnCoinCollected;
engine::Event<> RoadEvents::OnGoldenCarSpawned;
engine::Event<> RoadEvents::OnGoldenCarWrecked;
engine::Event<> RoadEvents::OnObstacleHit;
engine::Event<bool> RoadEvents::OnBarrelGone;
engine::Event<const engine::Vec3&> RoadEvents::OnLightningStrike;
engine::Event<float> RoadEvents::OnStrikePassed;
engine::Event<> RoadEvents::OnCrossingCarMet;
