#pragma once

class AdvertCard;

// The embedded advertising's card: a canvas of its own above every other (the notice banner
// too), surviving scene loads, with the advert's title, its countdown and a close button.
class AdvertCardBuilder {
 public:
  AdvertCardBuilder() = delete;
  static AdvertCard& Build();
};
