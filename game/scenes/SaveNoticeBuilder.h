#pragma once

class GeneralManager;

// The notice that progress cannot be saved: a strip near the bottom of the screen on a canvas
// of its own, above every other, under the application manager's object so it shows in every
// scene; hidden until the store fails to save.
class SaveNoticeBuilder {
 public:
  SaveNoticeBuilder() = delete;
  static void Build(GeneralManager& manager);
};
