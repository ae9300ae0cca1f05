#pragma once

// Start-up work on stored keys, run by the run controller every time it becomes active,
// before any other store access.
class KeyMigration {
 public:
  KeyMigration() = delete;

  // Carries the ownership and best scores of the old "Highway..." keys over to the current
  // keys (a best only when it is higher), then marks the first stage owned under both names.
  static void Run();
};
