/*
 * Checks the cull that drops a box when its whole depth range along the view direction lies behind
 * the camera or past the far clip. Only depth decides, so each expected result follows from the
 * centre's depth plus or minus the box's reach along the view.
 */
#include "engine/render/ViewDepthCull.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

struct Case {
  const char* what;
  Vec3 forward;
  Vec3 centre;
  Vec3 halfSize;
  VertexBend bend;
  bool outside;
};

// A camera at the origin with a 100 m far clip; a road segment is 100 m long.
TEST(ViewDepthCull, CullsOnlyBoxesNoPartOfWhichTheViewCanReach) {
  const Vec3 ahead(0, 0, 1), back(0, 0, -1);
  const Vec3 pitchedDown = glm::normalize(Vec3(0.0f, -0.2f, 1.0f));
  const Vec3 segment(12.0f, 1.0f, 50.0f);
  // With a half length of 50, a centre at -51 spans -101 to -1, all behind, while -49 spans -99 to
  // 1 and is kept. At the far end 151 starts at 101, past the 100 m clip, and 149 starts at 99.
  const Case cases[] = {
      {"a segment under the camera", ahead, {0, 0, 0}, segment, {}, false},
      {"a segment wholly behind", ahead, {0, 0, -51}, segment, {}, true},
      {"a segment just reaching the camera from behind", ahead, {0, 0, -49}, segment, {}, false},
      {"a segment starting past the far clip", ahead, {0, 0, 151}, segment, {}, true},
      {"a segment ending inside the far clip", ahead, {0, 0, 149}, segment, {}, false},
      {"looking back, a segment ahead of the car is behind the view", back, {0, 0, 60}, segment, {}, true},
      {"looking back, the segment the car is on", back, {0, 0, -30}, segment, {}, false},
      {"a wide box seen along its short side", ahead, {0, 0, -6}, {300, 1, 5}, {}, true},
      {"bent up into a view pitched down, from past the far clip", pitchedDown, {0, 0, 120}, {5, 1, 5}, {0, 0.01f, 0}, false},
      {"the same box unbent", pitchedDown, {0, 0, 120}, {5, 1, 5}, {}, true},
  };
  for (const Case& c : cases) {
    const WorldBox box{glm::mat3(1.0f), c.centre, c.halfSize};
    EXPECT_EQ(OutsideViewDepth(box, Vec3(0.0f), c.forward, 100.0f, c.bend), c.outside) << c.what;
  }
}

TEST(ViewDepthCull, MeasuresTheBoxAsTurnedAndScaled) {
  // A 100 m segment turned across the view reaches only 6 m either side along it.
  const glm::mat3 turned(glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(0, 1, 0)));
  const WorldBox across{turned, {0, 0, -10}, {6, 1, 50}};
  EXPECT_TRUE(OutsideViewDepth(across, Vec3(0.0f), Vec3(0, 0, 1), 100.0f, {}));
  // Scaled by 3, the half length of 5 becomes 15, so the box spans -25 to 5 and crosses the
  // camera. Unscaled it would span -15 to -5 and be dropped.
  const WorldBox stretched{glm::mat3(glm::scale(Mat4(1.0f), Vec3(1, 1, 3))), {0, 0, -10}, {6, 1, 5}};
  EXPECT_FALSE(OutsideViewDepth(stretched, Vec3(0.0f), Vec3(0, 0, 1), 100.0f, {}));
}

}  // namespace
}  // namespace engine
