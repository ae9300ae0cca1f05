#pragma once
#include <string>

// Which build this is: version, source revision, build type and compiler. Two builds that give
// the same text run the same code the same way, so a replay recorded by one plays on the other.
class BuildIdentity {
 public:
  BuildIdentity() = delete;
  static std::string Text();  // "strada 0.1.0 3f2c1a9b7d10 Release GNU 12.2.0"
};
