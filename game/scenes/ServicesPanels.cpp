/*
 * Builds the leaderboard and achievement pages as UI objects under the canvas. Both builders
 * follow one path: Page makes the panel and its titled card and stores the panel in the menu's
 * slot, a screen component goes on the card, and the labels, bars and rows made next are handed to
 * that component as pointers. The texts that depend on results start empty, for the screen to
 * fill. Focus comes last, because it dereferences the slot that Page has set and takes the Back
 * button as its argument.
 */
#include "game/scenes/ServicesPanels.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiButton.h"
#include "game/garage/AchievementsScreen.h"
#include "game/garage/LeaderboardScreen.h"
#include "game/garage/Strada_MainMenuHandler.h"
#include "game/garage/TextRank.h"
#include "game/scenes/GaragePanels.h"
#include "game/scenes/MenuIcons.h"
#include "game/scenes/MenuParts.h"
#include "game/scenes/UiParts.h"

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using MenuParts::kBottom;
using MenuParts::kCentre;
using MenuParts::kTop;

namespace {

// White at 5% opacity, a faint band behind even leaderboard rows and behind the achievement cells.
const engine::Color kCell{1.0f, 1.0f, 1.0f, 0.05f};
// The leaderboards use both dimensions; the achievements page passes its own width to Page and
// shares only the height.
constexpr Vec2 kCardSize{1000.0f, 620.0f};
constexpr Vec2 kCardAt{0.0f, -36.0f};  // below the top bar

// Returns the card, not the page, since content and the screen component go on the card. `slot`
// receives the page itself, the object that the menu controller refers to, so it must be the
// member of the menu that belongs to this page.
engine::Transform& Page(GameObject& canvas, const std::string& name, const std::string& title, float width,
                        engine::Ref<GameObject>& slot) {
  GameObject& page = MenuParts::Panel(canvas.transform(), name);
  slot = &page;
  engine::Transform& card = MenuParts::Card(page.transform(), "Card", kCentre, kCardAt, {width, kCardSize.y}).transform();
  MenuParts::Label(card, "Title", title, kTop, {0, -38}, {width - 60, 50}, 36, TextAnchor::MiddleCenter, MenuParts::kMuted);
  return card;
}

// The destination is given as a pointer to the menu's member, not as the page object, so both
// pages name car selection without needing it here.
engine::UiButton& BackButton(engine::Transform& card, Strada_MainMenuHandler& menu) {
  engine::UiButton& back = MenuParts::Button(card, "Back", "BACK", kBottom, {0, 42}, {240, 56});
  GaragePanels::BackTo(back, menu, &Strada_MainMenuHandler::carSelectionMenu);
  return back;
}

// The button's own label is left empty because the picture stands in for it. At x = -330 or 330
// the 64-wide button stays clear of the 520-wide board title, which reaches 260 either side of the
// middle.
engine::UiButton& Arrow(engine::Transform& card, const std::string& name, bool right, float x) {
  engine::UiButton& button = MenuParts::Button(card, name, "", kTop, {x, -98}, {64, 64});
  MenuParts::Picture(button.transform(), "Arrow", right ? MenuIcons::ArrowRight() : MenuIcons::ArrowLeft(), kCentre, {0, 0},
                     {36, 36});
  return button;
}

// Rows are 29 high at a pitch of 31, leaving 2 units between them: row 0 is at y = -178, row 1 at
// -209. The returned struct points into the row's objects, which belong to the card, so it is
// valid only while they exist.
LeaderboardScreen::Row BoardRow(engine::Transform& card, int i) {
  const float y = -178.0f - 31.0f * static_cast<float>(i);
  GameObject& row = UiParts::Element(card, "Row" + std::to_string(i), kTop, kCentre, {0, y}, {820, 29});
  // The band is decoration, so it is kept from catching pointer events.
  if (i % 2 == 0) row.AddComponent<engine::Image>(kCell)->raycastTarget = false;
  engine::Transform& at = row.transform();
  LeaderboardScreen::Row out;
  out.root = &row;
  out.rank = &MenuParts::Label(at, "Rank", "", {0.0f, 0.5f}, {60, 0}, {100, 29}, 22, TextAnchor::MiddleLeft);
  out.name = &MenuParts::Label(at, "Name", "", {0.0f, 0.5f}, {320, 0}, {400, 29}, 22, TextAnchor::MiddleLeft);
  out.value = &MenuParts::Label(at, "Value", "", {1.0f, 0.5f}, {-130, 0}, {240, 29}, 22, TextAnchor::MiddleRight);
  // A row starts hidden, so neither its band nor its blank labels show before there is an entry
  // for it.
  row.SetActive(false);
  return out;
}

// `i` must be below kEntries.size(), as it indexes the table unchecked. Title and detail are
// written once here; the title, bar and percentage are also returned, so the screen can change
// them, while the detail stays as built.
AchievementsScreen::Row AchievementCell(engine::Transform& card, size_t i) {
  constexpr int kColumns = 3;
  constexpr Vec2 kCellSize{380.0f, 74.0f};
  // The column is cast to float before 1 is taken off: `i` is unsigned, so column 0 minus 1 would
  // otherwise wrap. The columns land at -392, 0 and 392; entry 4 is column 1 of row 1, at x = 0, y
  // = -208. Three cells and two gaps take 1164 of the card's 1220 units.
  const float x = (static_cast<float>(i % kColumns) - 1.0f) * (kCellSize.x + 12.0f);
  const float y = -128.0f - 80.0f * static_cast<float>(i / kColumns);
  GameObject& cell = UiParts::Element(card, "Achievement" + std::to_string(i), kTop, {0.5f, 1.0f}, {x, y}, kCellSize);
  cell.AddComponent<engine::Image>(kCell)->raycastTarget = false;
  engine::Transform& at = cell.transform();
  const AchievementsScreen::Entry& entry = AchievementsScreen::kEntries[i];
  AchievementsScreen::Row out;
  out.title = &MenuParts::Label(at, "Title", std::string(entry.title), {0.0f, 1.0f}, {150, -17}, {280, 28}, 20,
                                TextAnchor::MiddleLeft);
  MenuParts::Label(at, "Detail", std::string(entry.detail), {0.0f, 1.0f}, {185, -41}, {350, 24}, 15, TextAnchor::MiddleLeft,
                   MenuParts::kMuted);
  out.bar = &MenuParts::Bar(at, "Progress", {0.0f, 0.0f}, {140, 14}, {260, 8}, MenuParts::kAccent);
  out.progress = &MenuParts::Label(at, "Percent", "", {1.0f, 0.0f}, {-50, 15}, {80, 24}, 18, TextAnchor::MiddleRight,
                                   MenuParts::kGold);
  return out;
}

}  // namespace

void ServicesPanels::Leaderboards(GameObject& canvas, Strada_MainMenuHandler& menu) {
  engine::Transform& card = Page(canvas, "Leaderboards", "LEADERBOARDS", kCardSize.x, menu.leaderboardMenu);
  auto* screen = card.gameObject().AddComponent<LeaderboardScreen>();
  screen->boardTitle = &MenuParts::Label(card, "Board", "", kTop, {0, -98}, {520, 56}, 40);
  engine::UiButton& previous = Arrow(card, "Previous", false, -330);
  engine::UiButton& next = Arrow(card, "Next", true, 330);
  // The handlers hold a Ref and test it on every click, rather than keeping the raw screen
  // pointer.
  engine::Ref<LeaderboardScreen> ref = screen;
  previous.onClick.Subscribe([ref] {
    if (ref) ref->Previous();
  });
  next.onClick.Subscribe([ref] {
    if (ref) ref->Next();
  });
  engine::Text& rank = MenuParts::Label(card, "WorldRank", "", kTop, {0, -142}, {520, 30}, 22, TextAnchor::MiddleCenter,
                                        MenuParts::kGold);
  screen->worldRank = rank.gameObject().AddComponent<TextRank>();
  for (int i = 0; i < LeaderboardScreen::kRows; ++i) screen->rows.push_back(BoardRow(card, i));
  screen->playerLine = &MenuParts::Label(card, "Player", "", kTop, {0, -500}, {820, 30}, 24, TextAnchor::MiddleCenter,
                                         MenuParts::kGold);
  screen->status = &MenuParts::Label(card, "Status", "", kTop, {0, -534}, {900, 28}, 20, TextAnchor::MiddleCenter,
                                     MenuParts::kWarning);
  GaragePanels::Focus(*menu.leaderboardMenu, BackButton(card, menu));
}

void ServicesPanels::Achievements(GameObject& canvas, Strada_MainMenuHandler& menu) {
  constexpr float kWidth = 1220.0f;
  engine::Transform& card = Page(canvas, "Achievements", "ACHIEVEMENTS", kWidth, menu.achievementsMenu);
  auto* screen = card.gameObject().AddComponent<AchievementsScreen>();
  screen->summary = &MenuParts::Label(card, "Summary", "", kTop, {0, -76}, {600, 28}, 22, TextAnchor::MiddleCenter,
                                      MenuParts::kGold);
  screen->status = &MenuParts::Label(card, "Status", "", kTop, {0, -108}, {kWidth - 80, 28}, 20, TextAnchor::MiddleCenter,
                                     MenuParts::kWarning);
  // Rows are pushed in table order, so rows[i] belongs to kEntries[i]; the screen's lookups depend
  // on the two staying parallel.
  for (size_t i = 0; i < AchievementsScreen::kEntries.size(); ++i) screen->rows.push_back(AchievementCell(card, i));
  GaragePanels::Focus(*menu.achievementsMenu, BackButton(card, menu));
}
