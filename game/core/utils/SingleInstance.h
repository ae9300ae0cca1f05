#pragma once
#include "engine/core/Objects.h"

// Application-wide managers: the first one becomes the instance and survives scene loads; a
// duplicate created by a later scene destroys its object. Call from Awake; false for a duplicate.
template <class T>
bool ClaimSingleInstance(T*& instance, T& self) {
  if (instance && instance != &self) {
    engine::Destroy(&self.gameObject());
    return false;
  }
  instance = &self;
  engine::MarkSurviveLoad(self.gameObject());
  return true;
}

// Call from OnDestroy; only the live instance clears the reference.
template <class T>
void ReleaseSingleInstance(T*& instance, const T& self) {
  if (instance == &self) instance = nullptr;
}
