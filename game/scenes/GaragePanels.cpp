/*
 * Builds the garage menu's pages under one canvas and records in Strada_MainMenuHandler the
 * objects it has to switch, fill or animate. Clicks go the other way: most buttons call a method
 * of the handler or ask it to enable one of its page slots. Those slots are read at the click and
 * not while building, so a button may be wired to a page that is made later. The leaderboard and
 * highscore buttons share one ButtonHelper on the canvas. Handlers that use the menu hold it
 * through a Ref and do nothing once it is gone.
 */
#include "game/scenes/GaragePanels.h"

#include <string>
#include <tuple>

#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "game/app/CanvasFirstButton.h"
#include "game/app/MoneyBump.h"
#include "game/app/XpBump.h"
#include "game/core/Strada_Controller_Type.h"
#include "game/garage/ButtonHelper.h"
#include "game/garage/CarIndex.h"
#include "game/garage/Strada_MainMenuHandler.h"
#include "game/garage/Strada_ModHandler.h"
#include "game/hud/StarMeter.h"
#include "game/progression/XpUi.h"
#include "game/scenes/MenuIcons.h"
#include "game/scenes/GraphicsOptionsBuilder.h"
#include "game/scenes/MenuParts.h"
#include "game/scenes/ModPanelBuilder.h"
#include "game/scenes/SoundOptionsBuilder.h"
#include "game/scenes/UiParts.h"

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using MenuParts::kBottom;
using MenuParts::kCentre;
using MenuParts::kTop;

namespace {

using PanelSlot = GaragePanels::PanelSlot;

// A page of text with a back button to `backTo`.
GameObject& TextPage(GameObject& canvas, Strada_MainMenuHandler& menu, const std::string& name, const std::string& title,
                     const std::string& body, PanelSlot backTo) {
  // The page is returned and not stored, so the caller must put it in a slot of the menu before
  // EnableMenu can reach it.
  GameObject& page = MenuParts::Panel(canvas.transform(), name);
  engine::Transform& card = GaragePanels::PageCard(page, title, {760, 440});
  MenuParts::Label(card, "Body", body, kCentre, {0, 20}, {660, 190}, 25, TextAnchor::MiddleCenter, MenuParts::kMuted);
  engine::UiButton& back = MenuParts::Button(card, "Back", "BACK", kBottom, {0, 50}, {240, 60});
  GaragePanels::BackTo(back, menu, backTo);
  GaragePanels::Focus(page, back);
  return page;
}

// An arrow button: a square with an arrow head in it.
engine::UiButton& ArrowButton(engine::Transform& parent, const std::string& name, bool right, const Vec2& anchor,
                              const Vec2& position, const Vec2& size) {
  engine::UiButton& button = MenuParts::Button(parent, name, "", anchor, position, size);
  // The head is a square scaled from the button's width alone: a 90 by 130 button gets a 54 by 54
  // arrow.
  MenuParts::Picture(button.transform(), "Arrow", right ? MenuIcons::ArrowRight() : MenuIcons::ArrowLeft(), kCentre,
                     {0, 0}, {size.x * 0.6f, size.x * 0.6f});
  return button;
}

// The canvas's button helper, made on first use.
ButtonHelper& HelperOf(GameObject& canvas) {
  // CarStand and Pages both ask for the helper. Looking for it first gives them the same
  // component, whichever of the two runs first.
  if (auto* helper = canvas.GetComponent<ButtonHelper>()) return *helper;
  return *canvas.AddComponent<ButtonHelper>();
}

// Places five stars around `position` and hands them to the meter. The spacing is 1.25 times the
// size: for size 24 they sit at -60, -30, 0, 30 and 60 from the middle one.
void StarRow(engine::Transform& parent, StarMeter& meter, const Vec2& position, float size) {
  meter.size = static_cast<int>(size);
  for (int i = 0; i < 5; ++i) {
    const Vec2 at = position + Vec2(static_cast<float>(i - 2) * size * 1.25f, 0.0f);
    engine::Image& star = MenuParts::Picture(parent, "Star" + std::to_string(i), MenuIcons::Diamond(), kCentre, at, {size, size});
    meter.stars[static_cast<size_t>(i)] = &star;
  }
  // Hidden only after all five slots are filled, so the meter has its stars when Hide runs.
  meter.Hide();
}

// Three label and bar pairs, 38 apart, at y = 10, -28 and -66. The position in `names` is also the
// index in menu.ratingBars, so reordering the names changes which rating a bar stands for.
void Ratings(engine::Transform& card, Strada_MainMenuHandler& menu) {
  const char* names[] = {"SPEED", "HANDLING", "BRAKING"};
  for (size_t i = 0; i < 3; ++i) {
    const float y = 10.0f - 38.0f * static_cast<float>(i);
    MenuParts::Label(card, std::string(names[i]) + "Label", names[i], {0.0f, 0.5f}, {110, y}, {160, 30}, 22,
                     TextAnchor::MiddleLeft, MenuParts::kMuted);
    menu.ratingBars[i] = &MenuParts::Bar(card, std::string(names[i]) + "Bar", {0.0f, 0.5f}, {300, y}, {220, 12}, MenuParts::kAccent);
  }
}

}  // namespace

// Positions given to children of the returned card are relative to the card, not to the panel. The
// title is 60 narrower than the card, for example 700 wide on a 760 card.
engine::Transform& GaragePanels::PageCard(GameObject& panel, const std::string& title, const Vec2& size) {
  engine::Transform& card = MenuParts::Card(panel.transform(), "Card", kCentre, {0, -10}, size).transform();
  MenuParts::Label(card, "Title", title, kTop, {0, -50}, {size.x - 60, 56}, 44);
  return card;
}

// Adds a new CanvasFirstButton on each call, so call it once per panel.
void GaragePanels::Focus(GameObject& panel, engine::UiButton& first) {
  panel.AddComponent<CanvasFirstButton>()->firstSelected = &first;
}

// Keeps a pointer to the member and not the page it holds now. In Pages the credits button is
// wired this way before menu.creditsMenu has been set, and it still finds the page when clicked.
// Despite the name it serves links forward as well.
void GaragePanels::BackTo(engine::UiButton& button, Strada_MainMenuHandler& menu, PanelSlot page) {
  engine::Ref<Strada_MainMenuHandler> handler = &menu;
  button.onClick.Subscribe([handler, page] {
    if (handler) handler->EnableMenu((*handler).*page);
  });
}

void GaragePanels::TopBar(GameObject& canvas, Strada_MainMenuHandler& menu) {
  engine::Transform& top = canvas.transform();
  GameObject& bar = UiParts::Element(top, "TopBar", kTop, kTop, {0, 0}, {1280, 72});
  // The backdrop ignores the pointer; the buttons on the bar take their own clicks.
  bar.AddComponent<engine::Image>(engine::Color(0.03f, 0.04f, 0.08f, 0.85f))->raycastTarget = false;
  MenuParts::Label(bar.transform(), "Logo", "STRADA", {0.0f, 0.5f}, {120, 0}, {200, 60}, 44, TextAnchor::MiddleLeft, MenuParts::kGold);

  GameObject& xp = UiParts::Element(bar.transform(), "Xp", {0.0f, 0.5f}, kCentre, {420, 0}, {260, 60});
  auto* xpUi = xp.AddComponent<XpUi>();
  xpUi->label = &MenuParts::Label(xp.transform(), "Level", "LVL 0", {0.0f, 0.5f}, {45, 0}, {90, 40}, 26, TextAnchor::MiddleLeft);
  xpUi->bar = &MenuParts::Bar(xp.transform(), "Bar", {0.0f, 0.5f}, {180, 0}, {150, 10}, MenuParts::kAccent);
  xpUi->fillColor = MenuParts::kAccent;
  xp.AddComponent<XpBump>();
  // The level and bar go to XpUi, while the menu gets only the object as a whole, with the XpBump
  // on it.
  menu.xpGO = &xp;

  engine::UiButton& coins = MenuParts::Button(bar.transform(), "Coins", "", {1.0f, 0.5f}, {-390, 0}, {230, 52});
  MenuParts::Picture(coins.transform(), "Icon", MenuIcons::Coin(), {0.0f, 0.5f}, {30, 0}, {34, 34}, MenuParts::kGold);
  menu.currency = &MenuParts::Label(coins.transform(), "Amount", "0", {0.0f, 0.5f}, {135, 0}, {150, 40}, 28, TextAnchor::MiddleRight);
  // The bump sits on the whole coins button, the same object the menu keeps as coinGO, so icon and
  // amount belong to it too.
  coins.gameObject().AddComponent<MoneyBump>();
  menu.coinGO = &coins.gameObject();
  engine::UiButton& options = MenuParts::Button(bar.transform(), "Options", "OPTIONS", {1.0f, 0.5f}, {-140, 0}, {220, 52}, 24);
  engine::Ref<Strada_MainMenuHandler> handler = &menu;
  // The whole coins display is a button that opens the coins page. The slot is read inside the
  // handler because Pages may not have filled it yet.
  coins.onClick.Subscribe([handler] {
    if (handler) handler->EnableMenu(handler->coinsMenu);
  });
  options.onClick.Subscribe([handler] {
    if (handler) handler->EnableMenu(handler->optionsMenu);
  });
}

// Builds the car selection page: arrows at the sides, the info card at the bottom, and the ways on
// to the next step, the modifications, the leaderboards and the achievements. It fills the slots
// for the car's name, ratings, lock, stars and price notice, which start empty or hidden where
// they depend on the car.
void GaragePanels::CarStand(GameObject& canvas, Strada_MainMenuHandler& menu) {
  GameObject& panel = MenuParts::Panel(canvas.transform(), "CarSelection");
  menu.carSelectionMenu = &panel;
  engine::Transform& root = panel.transform();
  engine::Ref<Strada_MainMenuHandler> handler = &menu;

  engine::UiButton& previous = ArrowButton(root, "Previous", false, {0.0f, 0.5f}, {70, 40}, {90, 130});
  engine::UiButton& next = ArrowButton(root, "Next", true, {1.0f, 0.5f}, {-70, 40}, {90, 130});
  previous.onClick.Subscribe([handler] {
    if (handler) handler->NegativeCarIndex();
  });
  next.onClick.Subscribe([handler] {
    if (handler) handler->PositiveCarIndex();
  });

  engine::Transform& card = MenuParts::Card(root, "Info", kBottom, {-40, 130}, {760, 210}).transform();
  menu.vehicleNameText = &MenuParts::Label(card, "Name", "", {0.0f, 1.0f}, {230, -45}, {400, 60}, 50, TextAnchor::MiddleLeft);
  engine::Text& index = MenuParts::Label(card, "Index", "", {1.0f, 1.0f}, {-60, -40}, {100, 40}, 28, TextAnchor::MiddleRight);
  // CarIndex is attached to the label's own object, so the menu needs no slot for this text.
  index.gameObject().AddComponent<CarIndex>();
  Ratings(card, menu);

  // Buy and select share one position and size, so only one of them should be active at a time.
  // The menu gets both objects to switch between them.
  engine::UiButton& buy = MenuParts::Button(card, "Buy", "BUY", {1.0f, 0.5f}, {-170, -15}, {280, 84}, 26);
  engine::UiButton& select = MenuParts::Button(card, "Select", "SELECT", {1.0f, 0.5f}, {-170, -15}, {280, 84}, 30);
  menu.buyCarButton = &buy.gameObject();
  menu.selectCarButton = &select.gameObject();
  menu.selectCaption = &MenuParts::CaptionOf(select);
  // A separate Ref, because the buy handler runs long after this function has returned and the
  // button may be gone by then.
  engine::Ref<engine::UiButton> selectRef = &select;
  buy.onClick.Subscribe([handler, selectRef] {
    if (!handler) return;
    // The purchase comes before the test below, since it may change which button is active. If
    // select is not active afterwards, the focus stays where it is.
    handler->BuyCar();
    // Bought: the focus moves on to the select button that took the buy button's place.
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (ui && selectRef && selectRef->gameObject().activeInHierarchy()) ui->SetSelected(selectRef.get());
  });
  select.onClick.Subscribe([handler] {
    if (handler) handler->SelectCar();
  });

  menu.imageLock = &MenuParts::Picture(card, "LockIcon", MenuIcons::Lock(), {1.0f, 0.5f}, {-265, 20}, {52, 52}).gameObject();
  menu.textLock = &MenuParts::Label(card, "LockText", "", {1.0f, 0.5f}, {-140, 20}, {200, 50}, 32, TextAnchor::MiddleLeft, MenuParts::kGold);
  auto* stars = card.gameObject().AddComponent<StarMeter>();
  StarRow(card, *stars, {210, -25}, 24);
  menu.starMeter = stars;
  menu.purchaseNotice = &MenuParts::Label(card, "Notice", "", {1.0f, 0.5f}, {-170, -72}, {320, 48}, 19, TextAnchor::MiddleCenter,
                                          MenuParts::kWarning);

  engine::UiButton& onwards = MenuParts::Button(root, "Onwards", "NEXT", {1.0f, 0.0f}, {-150, 130}, {220, 84}, 34);
  onwards.onClick.Subscribe([handler] {
    if (handler) handler->OnwardsFromCarSelect();
  });
  // The focus starts on NEXT and not on buy or select, which take turns being shown.
  GaragePanels::Focus(panel, onwards);
  // Shown for an owned car only (SpawnCar).
  engine::UiButton& modify = MenuParts::Button(root, "Modify", "MODIFY", {1.0f, 0.0f}, {-150, 225}, {220, 64}, 28);
  menu.modCarPanel = &modify.gameObject();
  modify.onClick.Subscribe([handler] {
    if (handler) handler->EnableMenu(handler->modificationMenu);
  });
  engine::UiButton& boards = MenuParts::Button(root, "Leaderboards", "LEADERBOARDS", {0.0f, 0.0f}, {112, 200}, {184, 58}, 20);
  // HelperOf runs now, while the button is wired; the click only checks that the helper still
  // exists.
  boards.onClick.Subscribe([helper = engine::Ref<ButtonHelper>(&HelperOf(canvas))] {
    if (helper) helper->ShowLeaderboard();
  });
  engine::UiButton& achievements = MenuParts::Button(root, "Achievements", "ACHIEVEMENTS", {0.0f, 0.0f}, {112, 130}, {184, 58}, 20);
  // A link forward in spite of the helper's name: it opens whatever page the achievements slot
  // holds at the click.
  GaragePanels::BackTo(achievements, menu, &Strada_MainMenuHandler::achievementsMenu);
}

void GaragePanels::Modifications(GameObject& canvas, Strada_MainMenuHandler& menu) {
  GameObject& page = MenuParts::Panel(canvas.transform(), "Modifications");
  menu.modificationMenu = &page;
  // Build has to return with bodyPaintButton and colorClass set: the button is dereferenced on the
  // next line and again for the focus.
  Strada_ModHandler& mods = ModPanelBuilder::Build(page.transform());
  menu.paintButton = &mods.bodyPaintButton->gameObject();
  engine::UiButton& done = MenuParts::Button(page.transform(), "Done", "DONE", {1.0f, 0.0f}, {-150, 130}, {220, 84}, 34);
  GaragePanels::BackTo(done, menu, &Strada_MainMenuHandler::carSelectionMenu);
  // The page opens on the paint card unless the player left another open.
  mods.defaultClass = mods.colorClass;
  GaragePanels::Focus(page, *mods.bodyPaintButton);
}

// The page ahead of a drive, with a way on and a way back. Both buttons leave the decision about
// what comes next to the menu, unlike the BACK buttons of the other pages, which name a fixed
// page.
void GaragePanels::Tutorial(GameObject& canvas, Strada_MainMenuHandler& menu) {
  GameObject& panel = MenuParts::Panel(canvas.transform(), "Tutorial");
  menu.tutorialMenu = &panel;
  engine::Transform& card = GaragePanels::PageCard(panel, "HOW TO DRIVE", {860, 520});
  MenuParts::Label(card, "Steps",
                   "STEER WITH THE LEFT AND RIGHT ARROWS, A AND D, THE STICK OR THE SCREEN HALVES.\n\n"
                   "PASS TRAFFIC CLOSELY FOR NEAR MISSES: FIVE IN A ROW FILL THE BOOST.\n\n"
                   "IN A SUPER BOOST, RAM TRAFFIC FOR POINTS AND EXTRA SECONDS.\n\n"
                   "THE RUN ENDS WHEN TIME RUNS OUT OR YOU CRASH. ESCAPE PAUSES.",
                   kCentre, {0, 20}, {760, 300}, 24, TextAnchor::MiddleCenter, MenuParts::kMuted);
  engine::Ref<Strada_MainMenuHandler> handler = &menu;
  engine::UiButton& go = MenuParts::Button(card, "Go", "DRIVE", kBottom, {120, 60}, {280, 72}, 34);
  engine::UiButton& back = MenuParts::Button(card, "Back", "BACK", kBottom, {-200, 60}, {220, 72});
  go.onClick.Subscribe([handler] {
    if (handler) handler->TutorialClose();
  });
  back.onClick.Subscribe([handler] {
    if (handler) handler->TutorialBack();
  });
  GaragePanels::Focus(panel, go);
}

void GaragePanels::Loading(GameObject& canvas, Strada_MainMenuHandler& menu) {
  GameObject& panel = MenuParts::Panel(canvas.transform(), "LoadingScreen");
  menu.loadingScreen = &panel;
  // The shade is added before the caption, title and bar, so that it lies behind them.
  MenuParts::Shade(panel.transform(), engine::Color(0.02f, 0.03f, 0.07f, 0.96f));
  engine::Transform& root = panel.transform();
  MenuParts::Label(root, "Caption", "LOADING STAGE", kCentre, {0, 110}, {800, 40}, 26, TextAnchor::MiddleCenter, MenuParts::kMuted);
  menu.loadingTitle = &MenuParts::Label(root, "Title", "", kCentre, {0, 50}, {900, 90}, 72);
  GameObject& track = UiParts::Element(root, "Bar", kCentre, kCentre, {0, -30}, {640, 16});
  track.AddComponent<engine::Image>(engine::Color(1.0f, 1.0f, 1.0f, 0.14f))->raycastTarget = false;
  // The fill is a child of the track, and the slider on the track gets its RectTransform to size
  // as the loading advances.
  engine::Image& fill = UiParts::Fill(track.transform(), "Fill", MenuParts::kAccent);
  auto* slider = track.AddComponent<engine::Slider>();
  slider->fillRect = fill.gameObject().GetComponent<engine::RectTransform>();
  slider->SetInteractable(false);  // a progress display, not a control
  // With interaction off, the disabled colour is the one that counts, so it is set to white rather
  // than left at its default.
  slider->disabledColor = engine::colors::white;
  menu.loadingBar = slider;
  menu.loadingSubtitle = &MenuParts::Label(root, "Tip", "TIP: A SUPER BOOST TURNS EVERY CAR IN YOUR WAY INTO POINTS.", kCentre,
                                           {0, -90}, {900, 40}, 24, TextAnchor::MiddleCenter, MenuParts::kMuted);
}

void GaragePanels::Pages(GameObject& canvas, Strada_MainMenuHandler& menu) {
  // Captures the menu by reference, which is fine for a helper used only inside this function.
  // BackTo makes the Ref that the click handlers keep.
  auto back = [&menu](engine::UiButton& button, PanelSlot page) { GaragePanels::BackTo(button, menu, page); };
  ButtonHelper* helper = &HelperOf(canvas);

  GameObject& options = MenuParts::Panel(canvas.transform(), "Options");
  menu.optionsMenu = &options;
  engine::Transform& optionsCard = GaragePanels::PageCard(options, "OPTIONS", {900, 600});
  // Both option blocks are 116 high and hang from the card's top left corner: graphics from -100
  // to -216, sound from -228 to -344, which leaves a gap of 12 and keeps them above the controls
  // text at -390.
  GraphicsOptionsBuilder::Build(UiParts::Element(optionsCard, "Graphics", {0.0f, 1.0f}, {0.0f, 1.0f}, {40, -100}, {840, 116}).transform());
  SoundOptionsBuilder::Build(UiParts::Element(optionsCard, "Sound", {0.0f, 1.0f}, {0.0f, 1.0f}, {40, -228}, {840, 116}).transform());
  MenuParts::Label(optionsCard, "Controls",
                   "STEER: ARROWS OR A AND D      PAUSE: ESCAPE      CAMERA: C\nFULL SCREEN: F11 OR ALT+ENTER",
                   kTop, {0, -390}, {820, 70}, 22, TextAnchor::MiddleCenter, MenuParts::kMuted);
  engine::UiButton& credits = MenuParts::Button(optionsCard, "Credits", "CREDITS", kTop, {-200, -475}, {360, 60});
  engine::UiButton& restore = MenuParts::Button(optionsCard, "Restore", "RESTORE HIGHSCORES", kTop, {200, -475}, {360, 60}, 24);
  engine::UiButton& optionsBack = MenuParts::Button(optionsCard, "Back", "BACK", kBottom, {0, 50}, {240, 60});
  back(credits, &Strada_MainMenuHandler::creditsMenu);
  // The helper is held by plain pointer, so it must stay on the canvas for as long as this button
  // does.
  restore.onClick.Subscribe([helper] { helper->RestoreHighscores(); });
  back(optionsBack, &Strada_MainMenuHandler::carSelectionMenu);
  GaragePanels::Focus(options, optionsBack);

  GameObject& touch = MenuParts::Panel(canvas.transform(), "OptionsMobile");
  menu.optionsMenu_Mobile = &touch;
  engine::Transform& touchCard = GaragePanels::PageCard(touch, "TOUCH CONTROLS", {760, 420});
  // One pass per control type, with the two buttons 170 to either side of the middle. To add a
  // type, add a tuple and choose new offsets.
  for (const auto& [name, caption, type, x] : {std::tuple{"Keypad", "KEYPAD", controllerType::keypad, -170.0f},
                                               std::tuple{"Tilt", "TILT", controllerType::accelerometer, 170.0f}}) {
    engine::UiButton& button = MenuParts::Button(touchCard, name, caption, kCentre, {x, 10}, {300, 72});
    // The choice lives on the button's own object and refers back to the button through `sprite`.
    // The click handler can therefore hold it by plain pointer.
    auto* choice = button.gameObject().AddComponent<Strada_Controller_Type>();
    choice->_controllerType = type;
    choice->sprite = &button;
    button.onClick.Subscribe([choice] { choice->OnClick(); });
  }
  engine::UiButton& touchBack = MenuParts::Button(touchCard, "Back", "BACK", kBottom, {0, 50}, {240, 60});
  back(touchBack, &Strada_MainMenuHandler::carSelectionMenu);
  GaragePanels::Focus(touch, touchBack);

  menu.coinsMenu = &TextPage(canvas, menu, "Coins", "COINS",
                             "EVERY RUN PAYS: COINS FOR THE DISTANCE, EACH NEAR MISS, EVERY SECOND OF SUPER BOOST AND "
                             "DRIVING ON THE ONCOMING SIDE. PRICIER STAGES PAY MORE.",
                             &Strada_MainMenuHandler::carSelectionMenu);
  // Credits is opened from the options page, so its back button returns there and not to the car
  // stand.
  menu.creditsMenu = &TextPage(canvas, menu, "Credits", "CREDITS",
                               "DESIGN, CODE, MODELS AND SOUND: THE STRADA TEAM\n\nMADE WITH SDL2, OPENGL, BULLET PHYSICS, "
                               "OPENAL, SQLITE AND THE DEJAVU FONTS",
                               &Strada_MainMenuHandler::optionsMenu);
}
