/*
 * Builds the strip that warns about unsaved progress, on its own canvas parented to the
 * application manager. The SaveProblemNotice component sits on the canvas and receives the strip
 * to show and the text line to fill with the reason.
 */
#include "game/scenes/SaveNoticeBuilder.h"

#include "engine/core/GameObject.h"
#include "game/app/GeneralManager.h"
#include "game/app/SaveProblemNotice.h"
#include "game/scenes/UiParts.h"

namespace {

const engine::Color kStrip{0.55f, 0.05f, 0.05f, 0.9f};
const engine::Color kEdge{1.0f, 0.85f, 0.3f, 1.0f};
// Sort order of the canvas; the run HUD uses 0, so the strip draws over it.
constexpr int kAboveTheBanner = 30;
// Just above the boost bar's captions at the bottom centre, below the car, between the mirror
// and the speed gauge: no run panel or menu lies there.
const engine::Vec2 kStripSize{580.0f, 76.0f};
// The boost captions end at 68 + 36 = 104, which leaves a gap of 8 below the strip.
const engine::Vec2 kStripPosition{0.0f, 112.0f};

}  // namespace

void SaveNoticeBuilder::Build(GeneralManager& manager) {
  engine::GameObject& canvas = UiParts::Canvas("SaveNoticeCanvas", kAboveTheBanner);
  canvas.transform().SetParent(&manager.transform());
  auto* notice = canvas.AddComponent<SaveProblemNotice>();
  engine::GameObject& strip =
      UiParts::Element(canvas.transform(), "SaveNotice", {0.5f, 0.0f}, {0.5f, 0.0f}, kStripPosition, kStripSize);
  UiParts::Fill(strip.transform(), "Back", kStrip);
  UiParts::Frame(strip.transform(), "Edge", {0, 0}, {1, 1}, kEdge, 3.0f);
  // Headline and reason fill the strip exactly: 4 + 36 from the top and 4 + 32 from the bottom
  // make its height of 76.
  engine::GameObject& headline = UiParts::Element(strip.transform(), "Headline", {0.5f, 1}, {0.5f, 1}, {0, -4}, {560, 36});
  UiParts::Label(headline.transform(), "HeadlineText", SaveProblemNotice::kHeadline, 28, engine::TextAnchor::MiddleCenter);
  engine::GameObject& reason = UiParts::Element(strip.transform(), "Reason", {0.5f, 0}, {0.5f, 0}, {0, 4}, {560, 32});
  notice->reason = &UiParts::Label(reason.transform(), "ReasonText", "", 22, engine::TextAnchor::MiddleCenter, kEdge);
  notice->panel = &strip;
  // Only the strip is deactivated. The canvas with the notice component stays active, so the
  // component can still run and bring the strip back.
  strip.SetActive(false);
}
