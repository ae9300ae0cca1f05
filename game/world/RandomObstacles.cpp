#include "game/world/RandomObstacles.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace {

std::vector<int> PathFrom(const engine::Transform& root, const engine::Transform& node) {
  std::vector<int> path;
  for (const engine::Transform* t = &node; t && t != &root; t = t->parent()) {
    const engine::Transform* parent = t->parent();
    if (!parent) return {};
    const auto& siblings = parent->children();
    path.push_back(static_cast<int>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
  }
  std::reverse(path.begin(), path.end());
  return path;
}

engine::GameObject* Follow(engine::Transform& root, const std::vector<int>& path) {
  engine::Transform* t = &root;
  for (int index : path) {
    if (index < 0 || index >= t->childCount()) return nullptr;
    t = &t->GetChild(index);
  }
  return &t->gameObject();
}

}  // namespace

RandomObstacles::RandomObstacles(const RandomObstacles& other) : Component(other) {
  for (const engine::GameObject* obstacle : other.obstacles) {
    copiedPaths_.push_back(PathFrom(other.transform(), obstacle->transform()));
  }
}

void RandomObstacles::Awake() { ResolveCopiedPaths(); }

void RandomObstacles::ResolveCopiedPaths() {
  if (copiedPaths_.empty()) return;
  obstacles.clear();
  for (const std::vector<int>& path : copiedPaths_) {
    if (engine::GameObject* obstacle = Follow(transform(), path)) obstacles.push_back(obstacle);
  }
  copiedPaths_.clear();
}

void RandomObstacles::Randomize() {
  ResolveCopiedPaths();  // the pooler may call this before the copy has woken
  for (engine::GameObject* obstacle : obstacles) {
    obstacle->SetActive(false);
    if (engine::Rng().Value() < 0.5f) obstacle->SetActive(true);
  }
}
