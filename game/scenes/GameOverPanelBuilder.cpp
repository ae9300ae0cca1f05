/*
 * Builds the results canvas as a tree of UI objects and stores pointers to its texts, restart
 * button and content in a Strada_GameOverPanel on the root. The rows are made from top to bottom,
 * each given the slide of the row above it, so the order of the AddRow calls is also the order in
 * which they slide in. Figures, coins and headlines start as empty texts, and the finished content
 * is switched off as the last step.
 */
#include "game/scenes/GameOverPanelBuilder.h"

#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiButton.h"
#include "game/hud/Strada_ButtonSlideAnimation.h"
#include "game/hud/Strada_CountAnimation.h"
#include "game/hud/Strada_GameOverPanel.h"
#include "game/scenes/UiParts.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Text;
using engine::TextAnchor;

namespace {

const Color kPanelColor{0.02f, 0.03f, 0.08f, 0.82f};
const Color kRowColor{1.0f, 1.0f, 1.0f, 0.06f};
const Color kGold{1.0f, 0.8f, 0.1f, 1.0f};
const Color kCaptionColor{0.75f, 0.8f, 0.9f, 1.0f};
constexpr float kRowWidth = 700.0f;
constexpr float kRowHeight = 38.0f;
constexpr float kFontSize = 26.0f;

// What Build needs of a row after making it. The pointers own nothing, and `figure` stays null for
// a row made without one.
struct Row {
  Strada_ButtonSlideAnimation* slide = nullptr;
  Text* figure = nullptr;
  Text* coins = nullptr;
};

Text& Cell(engine::Transform& row, const char* name, float x, float width, TextAnchor alignment, const Color& color,
           const std::string& text = "") {
  // Anchor and pivot are both the row's left middle, so `x` is the cell's left edge. Captions span
  // 16 to 346, figures 350 to 520 and coins 530 to 684, which leaves 16 free at each end of a 700
  // wide row.
  GameObject& cell = UiParts::Element(row, name, {0, 0.5f}, {0, 0.5f}, {x, 0}, {width, kRowHeight});
  return UiParts::Label(cell.transform(), "Text", text, kFontSize, alignment, color);
}

// A caption, a figure and its coins, counting up once the row has slid in from `side`.
Row AddRow(engine::Transform& body, const char* name, const char* caption, float y, SlideFrom side,
           Strada_ButtonSlideAnimation* after, bool hasFigure = true) {
  GameObject& object = UiParts::Element(body, name, {0.5f, 1}, {0.5f, 1}, {0, y}, {kRowWidth, kRowHeight});
  object.AddComponent<engine::Image>(kRowColor)->raycastTarget = false;
  Row row;
  row.slide = object.AddComponent<Strada_ButtonSlideAnimation>();
  row.slide->slideFrom = side;
  // Null for the first row, which has no slide to wait for.
  row.slide->playWhenThisEnds = after;
  Cell(object.transform(), "Caption", 16, 330, TextAnchor::MiddleLeft, kCaptionColor, caption);
  if (hasFigure) row.figure = &Cell(object.transform(), "Figure", 350, 170, TextAnchor::MiddleRight, engine::colors::white);
  row.coins = &Cell(object.transform(), "Coins", 530, 154, TextAnchor::MiddleRight, kGold);
  // The count animation goes on the object that holds the coins text itself, not on the row or the
  // cell around it.
  row.coins->gameObject().AddComponent<Strada_CountAnimation>();
  return row;
}

Text& Headline(engine::Transform& body, const char* name, float y, float height, float fontSize, const Color& color) {
  // Anchored at the body's top middle, so `y` is the distance down from the top edge as a negative
  // number.
  GameObject& line = UiParts::Element(body, name, {0.5f, 1}, {0.5f, 1}, {0, y}, {kRowWidth, height});
  return UiParts::Label(line.transform(), "Text", "", fontSize, TextAnchor::MiddleCenter, color);
}

void BuildButtons(engine::Transform& body, Strada_GameOverPanel& panel) {
  engine::UiButton& restart = UiParts::Button(body, "Restart", "RESTART", {-170, -268});
  engine::UiButton& menu = UiParts::Button(body, "MainMenu", "MAIN MENU", {170, -268});
  // Both handlers keep a plain reference to the panel, so it has to live as long as the buttons.
  // It does so by sitting on the root of the canvas that holds them.
  restart.onClick.Subscribe([&panel] { panel.RestartGame(); });
  menu.onClick.Subscribe([&panel] { panel.MainMenu(); });
  panel.restartButton = &restart;
}

}  // namespace

GameObject& GameOverPanelBuilder::Build() {
  GameObject& root = UiParts::Canvas("GameOverCanvas", 5);
  auto* panel = root.AddComponent<Strada_GameOverPanel>();
  GameObject& body = UiParts::Element(root.transform(), "Content", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 640});
  body.AddComponent<engine::Image>(kPanelColor);
  engine::Transform& at = body.transform();

  panel->busted = &Headline(at, "Busted", -14, 72, 60, kGold);
  panel->totalScore = &Headline(at, "TotalScore", -86, 52, 42, engine::colors::white);

  float y = -150;
  // Steps down first and then returns the new position: the first row takes y = -150 as it is, the
  // next ones get -194, -238 and so on, 38 for the row and 6 for the gap.
  const auto next = [&y] { return y -= kRowHeight + 6; };
  Row distance = AddRow(at, "Distance", "DISTANCE (KM)", y, SlideFrom::Left, nullptr);
  Row nearMiss = AddRow(at, "NearMisses", "NEAR MISSES", next(), SlideFrom::Right, distance.slide);
  Row boost = AddRow(at, "BoostSeconds", "BOOST SECONDS", next(), SlideFrom::Left, nearMiss.slide);
  Row wrecks = AddRow(at, "Wrecks", "WRECKS", next(), SlideFrom::Right, boost.slide);
  Row opposite = AddRow(at, "OppositeDirection", "OPPOSITE DIRECTION", next(), SlideFrom::Left, wrecks.slide);
  Row duration = AddRow(at, "Duration", "DURATION", next(), SlideFrom::Right, opposite.slide);
  Row bonus = AddRow(at, "StageBonus", "STAGE BONUS", next(), SlideFrom::Left, duration.slide);
  // The total has coins but no figure, so only total.coins may be used below.
  Row total = AddRow(at, "Total", "TOTAL", next(), SlideFrom::Right, bonus.slide, false);

  // The bank line is no Row: it has neither a slide nor a count animation. Its amount spans 350 to
  // 684, so it ends flush with the coins above.
  GameObject& bank = UiParts::Element(at, "Bank", {0.5f, 1}, {0.5f, 1}, {0, next()}, {kRowWidth, kRowHeight});
  Cell(bank.transform(), "Caption", 16, 330, TextAnchor::MiddleLeft, kCaptionColor, "BANK");
  panel->currency = &Cell(bank.transform(), "Coins", 350, 334, TextAnchor::MiddleRight, kGold);

  panel->totalDistance = distance.figure;
  panel->totalDistanceMoney = distance.coins;
  panel->totalNearMiss = nearMiss.figure;
  panel->totalNearMissMoney = nearMiss.coins;
  panel->totalBoostSeconds = boost.figure;
  panel->totalBoostSecMoney = boost.coins;
  panel->totalBoostWrecks = wrecks.figure;
  panel->totalBoostWreckMoney = wrecks.coins;
  panel->totalOppositeDirection = opposite.figure;
  panel->totalOppositeDirectionMoney = opposite.coins;
  panel->totalDuration = duration.figure;
  panel->totalDurationMoney = duration.coins;
  panel->totalStageBonus = bonus.figure;
  panel->totalStageBonusMoney = bonus.coins;
  panel->totalMoney = total.coins;

  BuildButtons(at, *panel);
  panel->content = &body;
  // Only the body is switched off. The root and the panel component on it stay active, and the
  // panel reaches the hidden part through `content`.
  body.SetActive(false);
  return root;
}
