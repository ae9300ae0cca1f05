/*
 * Lays out five star images and colours them by how many are achieved. Awake spaces the row if
 * autoSize is set; the UpdateStars overloads choose which images show and pass each to Show.
 */
#include "game/hud/StarMeter.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void StarMeter::Awake() {
  // The default size of 84 gives 95.34, rounded to 95, so star centres land at -190, -95, 0, 95
  // and 190.
  paddingSize = engine::RoundToInt(static_cast<float>(size) * 1.135f);
  if (!autoSize) return;
  for (int i = 0; i < 5; ++i) {
    engine::Image* star = stars[static_cast<size_t>(i)].get();
    auto* rect = star ? star->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    rect->sizeDelta = engine::Vec2(static_cast<float>(size));
    rect->anchoredPosition.x = static_cast<float>((i - 2) * paddingSize);
  }
}

void StarMeter::Hide() {
  for (const auto& star : stars) {
    if (star) star->SetEnabled(false);
  }
}

void StarMeter::Show(int star, bool yellow) {
  if (engine::Image* image = stars[static_cast<size_t>(star)].get()) {
    image->SetEnabled(true);
    image->color = yellow ? yellowStar : greyStar;
  }
}

void StarMeter::UpdateStars(int x) {
  for (int i = 0; i < 5; ++i) Show(i, i < x);
}

void StarMeter::UpdateStars(int achieved, int max) {
  // Star indexes for rows of 1 to 4, each symmetric about the middle star, index 2.
  static const std::vector<std::vector<int>> kRows = {{2}, {1, 3}, {1, 2, 3}, {0, 1, 3, 4}};
  Hide();
  if (max < 1 || max > 4) {
    UpdateStars(achieved);
    return;
  }
  const std::vector<int>& row = kRows[static_cast<size_t>(max - 1)];
  // With achieved 2 and max 3, images 1 and 2 turn yellow and image 3 grey.
  for (size_t k = 0; k < row.size(); ++k) Show(row[k], achieved > static_cast<int>(k));
}
