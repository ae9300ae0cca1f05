/*
 * Assembles the daily reward panel and wires it to its RewardLotto component. Build creates the
 * widgets, hands their pointers to the component and routes the button clicks back to it; which
 * widgets show and what they say is left to that component. BuildScene wraps the same panel in its
 * own canvas and switches it on last, once everything is connected.
 */
#include "game/scenes/RewardPanelBuilder.h"

#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "game/garage/RewardLoader.h"
#include "game/garage/RewardLotto.h"
#include "game/scenes/UiParts.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

namespace {

const Color kVeil{0.03f, 0.04f, 0.09f, 0.92f};
const Color kCard{0.12f, 0.15f, 0.28f, 1.0f};
const Color kGold{1.0f, 0.8f, 0.1f, 1.0f};
const Color kOfferBack{0.2f, 0.5f, 0.25f, 1.0f};

// The result is dereferenced unchecked, so the button must have a Text beneath it.
engine::Text& CaptionOf(engine::UiButton& button) { return *button.gameObject().GetComponentInChildren<engine::Text>(true); }

}  // namespace

GameObject& RewardPanelBuilder::Build(engine::Transform& parent) {
  GameObject& panel = UiParts::Element(parent, "RewardPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  // Must come before RewardLotto is added: enabling the panel starts the reward logic, which needs
  // the pointers filled in below.
  panel.SetActive(false);
  UiParts::Fill(panel.transform(), "Veil", kVeil);
  GameObject& card = UiParts::Element(panel.transform(), "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 480});
  UiParts::Fill(card.transform(), "Back", kCard);
  UiParts::Frame(card.transform(), "Edge", {0, 0}, {1, 1}, kGold, 5.0f);
  auto* lotto = panel.AddComponent<RewardLotto>();
  GameObject& title = UiParts::Element(card.transform(), "Title", {0.5f, 1}, {0.5f, 1}, {0, -30}, {700, 80});
  lotto->title = &UiParts::Label(title.transform(), "TitleText", "", 52, TextAnchor::MiddleCenter, kGold);
  GameObject& offer = UiParts::Element(card.transform(), "Offer", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {560, 80});
  lotto->background = &UiParts::Fill(offer.transform(), "OfferBack", kOfferBack).gameObject();
  lotto->subtitle = &UiParts::Label(offer.transform(), "OfferText", "", 40, TextAnchor::MiddleCenter);
  engine::UiButton& video = UiParts::Button(card.transform(), "Video", "WATCH VIDEO", {0, -60});
  engine::UiButton& skip = UiParts::Button(card.transform(), "Skip", "SKIP", {0, -150});
  // Sits exactly where Skip does and shares its handler, so the two are alternatives for one spot.
  engine::UiButton& next = UiParts::Button(card.transform(), "Continue", "CONTINUE", {0, -150});
  // The handlers hold a raw pointer to the component, which lives on the panel above these
  // buttons.
  video.onClick.Subscribe([lotto] { lotto->WatchVideo(); });
  skip.onClick.Subscribe([lotto] { lotto->ExitRewardScreen(); });
  next.onClick.Subscribe([lotto] { lotto->ExitRewardScreen(); });
  lotto->videoButton = &video.gameObject();
  lotto->skipButton = &skip.gameObject();
  lotto->continueButton = &next.gameObject();
  lotto->skipButtonText = &CaptionOf(skip);
  lotto->continueButtonText = &CaptionOf(next);
  return panel;
}

void RewardPanelBuilder::BuildScene() {
  GameObject& canvas = UiParts::Canvas("RewardCanvas", 0);
  canvas.AddComponent<RewardLoader>();
  Build(canvas.transform()).SetActive(true);
}
