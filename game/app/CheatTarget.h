#pragma once

// What the debug cheat raises: the stored points and coins. Progression owns those keys and
// implements this; the application manager only decides, bumps the coin label and announces.
class CheatTarget {
 public:
  virtual ~CheatTarget() = default;
  virtual int storedXp() const = 0;
  virtual int storedCurrency() const = 0;
  virtual void CheatXp(int points) = 0;       // stores them and refreshes the scene's XP label and bar
  virtual void CheatCurrency(int coins) = 0;  // stores them
};
