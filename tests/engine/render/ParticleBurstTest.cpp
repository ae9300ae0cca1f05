#include <vector>

#include "RenderTestScene.h"
#include "engine/render/LiveList.h"
#include "engine/render/ParticleBurst.h"

using namespace engine;

namespace {

using Bursts = LiveList<ParticleBurst>;

class ParticleBurstTest : public RenderTest {};

// Bursts asleep in a pool (a wreck's sparks) wake mid-run: the live list has room for every
// burst that exists, made or copied, so waking them all never grows it.
TEST_F(ParticleBurstTest, SleepingBurstsWakeIntoRoomTheListAlreadyHas) {
  GameObject* sparks = CreateObject("sparks");
  sparks->AddComponent<ParticleBurst>();
  sparks->SetActive(false);
  std::vector<GameObject*> pool{sparks};
  for (int i = 0; i < 40; ++i) pool.push_back(Instantiate(*sparks, Vec3(0.0f), kIdentity));
  engine_.Frame();
  const size_t awake = Bursts::Of().size();
  const size_t room = Bursts::Of().capacity();
  EXPECT_GE(room, awake + pool.size());
  for (GameObject* object : pool) object->SetActive(true);
  EXPECT_EQ(Bursts::Of().size(), awake + pool.size());
  EXPECT_EQ(Bursts::Of().capacity(), room) << "no burst grew the list as it woke";
}

}  // namespace
