#pragma once

class GeneralManager;

// The notice banner: its own canvas under the application manager's object (so it lives as
// long as the manager and shows in every scene), a panel waiting off the right edge of the screen, a
// headline and a detail line, handed to the manager's fields.
class BannerPanelBuilder {
 public:
  BannerPanelBuilder() = delete;
  static void Build(GeneralManager& manager);
};
