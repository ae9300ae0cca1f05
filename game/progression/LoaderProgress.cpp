/*
 * Polls the loader's async operation each frame and shows the display only while one is
 * unfinished.
 */
#include "game/progression/LoaderProgress.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/MyLoader.h"

void LoaderProgress::Update() {
  const MyLoader* loader = MyLoader::Instance;
  const engine::AsyncLoad* load = loader ? loader->asyncOperation.get() : nullptr;
  const bool loading = load && !load->isDone;
  if (display && display->activeSelf() != loading) display->SetActive(loading);
  if (!loading) return;
  if (bar) bar->fillAmount = load->progress;
  const int shown = static_cast<int>(std::round(load->progress * 100.0f));
  // The text is rebuilt only when the rounded percentage changes: 0.426 and 0.431 both show 43.
  if (percent && shown != shownPercent_) percent->text = "LOADING " + std::to_string(shown) + "%";
  shownPercent_ = shown;
}
