/*
 * Builds the highscore restore screen: a backdrop, a heading, two progress lines and two buttons
 * on one canvas. The ScoreLoader on that canvas does the work; it writes to the two lines, and the
 * buttons call into it.
 */
#include "game/scenes/ScoreSyncSceneBuilder.h"

#include "engine/core/Objects.h"
#include "engine/ui/UiButton.h"
#include "game/progression/ScoreLoader.h"
#include "game/scenes/UiParts.h"

using engine::GameObject;
using engine::TextAnchor;

namespace {
const engine::Color kBack{0.05f, 0.06f, 0.12f, 1.0f};
const engine::Color kGold{1.0f, 0.8f, 0.1f, 1.0f};
}  // namespace

void ScoreSyncSceneBuilder::Build() {
  GameObject& canvas = UiParts::Canvas("ScoreSyncCanvas", 0);
  UiParts::Fill(canvas.transform(), "Back", kBack);
  // Created before the widgets because they are stored in its fields and the button handlers
  // capture it.
  auto* loader = canvas.AddComponent<ScoreLoader>();
  GameObject& heading = UiParts::Element(canvas.transform(), "Heading", {0.5f, 1}, {0.5f, 1}, {0, -60}, {1000, 80});
  UiParts::Label(heading.transform(), "Text", "RESTORE HIGHSCORES", 56, TextAnchor::MiddleCenter, kGold);
  GameObject& phase = UiParts::Element(canvas.transform(), "Phase", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 110}, {1000, 60});
  // Both progress lines start empty, so the screen shows just the heading and buttons until the
  // loader writes to them.
  loader->syncPhase = &UiParts::Label(phase.transform(), "Text", "", 40, TextAnchor::MiddleCenter);
  GameObject& data = UiParts::Element(canvas.transform(), "Data", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {1000, 60});
  loader->syncData = &UiParts::Label(data.transform(), "Text", "", 34, TextAnchor::MiddleCenter);
  engine::UiButton& sync = UiParts::Button(canvas.transform(), "Sync", "SYNC", {0, -80});
  engine::UiButton& back = UiParts::Button(canvas.transform(), "BackButton", "BACK", {0, -170});
  // The handlers hold a plain pointer to the loader. It belongs to the same canvas as the buttons,
  // so keep them together if the layout is split up.
  sync.onClick.Subscribe([loader] { loader->StartSync(); });
  back.onClick.Subscribe([loader] { loader->Exit(); });
  loader->backButton = &back.gameObject();
}
