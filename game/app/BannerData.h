#pragma once
#include <cstddef>
#include <string>
#include <utility>

// One notice for the banner queue.
class BannerData {
 public:
  BannerData() = default;
  BannerData(std::string t, std::string u, std::string s, bool anim)
      : title(std::move(t)), unlockName(std::move(u)), sprite(std::move(s)), animateText(anim) {}

  // Room for texts this long, so copying a notice into this one allocates nothing.
  void Reserve(size_t length) {
    title.reserve(length);
    unlockName.reserve(length);
    sprite.reserve(length);
  }

  std::string title;       // headline; "\n" breaks it
  std::string unlockName;  // detail line; a whole decimal number when animateText is set
  std::string sprite;      // icon chosen by the producer; carried, not drawn
  bool animateText = false;  // count the detail up from 0 instead of showing it at once
};
