/*
 * Builds the stage selection screen and wires its widgets to a `LevelSelector`. `Build` makes the
 * panel and the card, adds the selector, then lets the helpers create widgets and store pointers
 * to them in the selector's fields. Clicks go back through the selector: the arrows browse, while
 * play and buy both ask it to load the level. The stage pictures start as empty slots sized by
 * `Build`, which `PaintPicture` fills one stage at a time, so `Build` has to come first.
 */
#include "game/scenes/StageSelectorPanel.h"

#include "engine/core/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiButton.h"
#include "game/app/CanvasFirstButton.h"
#include "game/garage/LevelSelector.h"
#include "game/garage/StageIndex.h"
#include "game/garage/Strada_MainMenuHandler.h"
#include "game/hud/StarMeter.h"
#include "game/scenes/MenuIcons.h"
#include "game/scenes/MenuParts.h"
#include "game/scenes/StageContent.h"
#include "game/scenes/StagePicture.h"
#include "game/scenes/UiParts.h"

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using MenuParts::kBottom;
using MenuParts::kCentre;
using MenuParts::kTop;

namespace {

// The same 16:9 shape as the painted 320 x 180 picture, enlarged 1.5 times, so nothing is
// stretched. Keep the ratio when changing either size.
constexpr Vec2 kPictureSize{480.0f, 270.0f};

// The button has an empty caption; the arrow is a child picture on top of it. `x` is measured from
// the centre of `parent`.
engine::UiButton& Arrow(engine::Transform& parent, const std::string& name, bool right, float x) {
  engine::UiButton& button = MenuParts::Button(parent, name, "", kCentre, {x, 30}, {60, 110});
  MenuParts::Picture(button.transform(), "Arrow", right ? MenuIcons::ArrowRight() : MenuIcons::ArrowLeft(), kCentre, {0, 0},
                     {40, 40});
  return button;
}

// The picture starts without a texture. The lock badge, the description and the multiplier are its
// children, so they are placed relative to the picture and move with it.
void BuildPicture(engine::Transform& card, LevelSelector& selector) {
  engine::Image& picture = MenuParts::Picture(card, "Picture", nullptr, kTop, {0, -205}, kPictureSize);
  selector.levelImage = &picture;
  engine::Transform& frame = picture.transform();
  selector.icon = &MenuParts::Picture(frame, "Badge", MenuIcons::Lock(), kCentre, {0, 25}, {76, 76});
  selector.desc = &MenuParts::Label(frame, "Desc", "", kCentre, {0, -40}, {400, 56}, 44);
  GameObject& badge = UiParts::Element(frame, "Multiplier", {1.0f, 1.0f}, {1.0f, 1.0f}, {-12, -12}, {104, 44});
  // The badge is decoration and must not catch the pointer.
  badge.AddComponent<engine::Image>(engine::Color(0.03f, 0.04f, 0.08f, 0.85f))->raycastTarget = false;
  selector.multiplierX = &MenuParts::Label(badge.transform(), "Text", "X 1", kCentre, {0, 0}, {100, 40}, 28,
                                           TextAnchor::MiddleCenter, MenuParts::kGold);
  selector.multiplier = &badge;
}

// The five marks are spread evenly about the card's middle: `(i - 2) * 38` gives -76, -38, 0, 38
// and 76. They sit 98 to 126 above the card's bottom edge, in the strip between the buttons, which
// end at 90, and the picture, which starts at 130.
void BuildStars(engine::Transform& card, LevelSelector& selector) {
  auto* meter = card.gameObject().AddComponent<StarMeter>();
  for (int i = 0; i < 5; ++i) {
    meter->stars[static_cast<size_t>(i)] =
        &MenuParts::Picture(card, "Star" + std::to_string(i), MenuIcons::Diamond(), kBottom,
                            {static_cast<float>(i - 2) * 38.0f, 112}, {28, 28});
  }
  selector.starMeter = meter;
}

// The card's play and buy buttons, in the same place: the selector shows one of them.
void BuildButtons(engine::Transform& card, LevelSelector& selector) {
  engine::UiButton& play = MenuParts::Button(card, "Play", "PLAY", kBottom, {0, 55}, {300, 70}, 34);
  engine::UiButton& buy = MenuParts::Button(card, "Buy", "BUY", kBottom, {0, 55}, {300, 70}, 24);
  selector.nextButton = &play;
  selector.nextText = &MenuParts::CaptionOf(play);
  selector.buyStageButton = &buy.gameObject();
  selector.buyStageText = &MenuParts::CaptionOf(buy);
  // Both buttons run the same call, so whether a click plays or buys is decided in the selector,
  // not here. The reference is tested at each click, because the handler may be called after the
  // selector is gone.
  engine::Ref<LevelSelector> ref = &selector;
  for (engine::UiButton* button : {&play, &buy}) {
    button->onClick.Subscribe([ref] {
      if (ref) ref->LoadGameLevel();
    });
  }
}

// The dashes are placeholders until the selector has a result to write. Only the labels that
// change are stored in it; the captions are fixed. Each side card's inner edge is at 468 - 160 =
// 308 from the centre, which leaves 28 beside the 560 wide stage card.
void BuildSideCards(engine::Transform& root, LevelSelector& selector) {
  engine::Transform& best = MenuParts::Card(root, "Records", kCentre, {-468, 20}, {320, 230}).transform();
  MenuParts::Label(best, "BestCaption", "BEST", kTop, {0, -40}, {260, 30}, 22, TextAnchor::MiddleCenter, MenuParts::kMuted);
  selector.highscore = &MenuParts::Label(best, "Best", "-", kTop, {0, -80}, {260, 50}, 40);
  MenuParts::Label(best, "RankCaption", "RANK", kTop, {0, -135}, {260, 30}, 22, TextAnchor::MiddleCenter, MenuParts::kMuted);
  selector.rank = &MenuParts::Label(best, "Rank", "-", kTop, {0, -175}, {260, 44}, 34);

  engine::Transform& averages = MenuParts::Card(root, "Averages", kCentre, {468, 20}, {320, 230}).transform();
  MenuParts::Label(averages, "Caption", "YOUR AVERAGES", kTop, {0, -40}, {260, 30}, 22, TextAnchor::MiddleCenter,
                   MenuParts::kMuted);
  selector.avgStats = &MenuParts::Label(averages, "Stats", "", kCentre, {0, -20}, {306, 150}, 18, TextAnchor::MiddleCenter);
}

}  // namespace

// Returns the selector, which belongs to the new panel, so the reference is good only as long as
// that panel exists.
LevelSelector& StageSelectorPanel::Build(GameObject& canvas, Strada_MainMenuHandler& menu) {
  GameObject& panel = MenuParts::Panel(canvas.transform(), "StageSelection");
  menu.sceneSelectionMenu = &panel;
  engine::Transform& root = panel.transform();
  MenuParts::Label(root, "Heading", "CHOOSE A STAGE", kTop, {0, -110}, {600, 44}, 34, TextAnchor::MiddleCenter, MenuParts::kMuted);

  GameObject& card = MenuParts::Card(root, "Card", kCentre, {0, 0}, {560, 470});
  // The selector sits on the panel and not on the card, which it only gets as its `levelSlot`.
  auto* selector = panel.AddComponent<LevelSelector>();
  selector->levelSlot = &card;
  selector->lockIcon = MenuIcons::Lock();
  selector->coinIcon = MenuIcons::Coin();
  // One empty slot for each stage, so that `PaintPicture` can write by stage number in any order.
  selector->pictures.resize(kLevelCount);
  selector->stageName = &MenuParts::Label(card.transform(), "Name", "", kTop, {0, -42}, {440, 56}, 42);
  engine::Text& index = MenuParts::Label(card.transform(), "Index", "", {1.0f, 1.0f}, {-55, -45}, {90, 36}, 24, TextAnchor::MiddleRight);
  selector->stageId = index.gameObject().AddComponent<StageIndex>();
  BuildPicture(card.transform(), *selector);
  BuildStars(card.transform(), *selector);
  BuildButtons(card.transform(), *selector);
  BuildSideCards(root, *selector);

  engine::Ref<LevelSelector> ref = selector;
  // The arrows are centred 250 from the card's middle and 60 wide, so their outer edges meet the
  // card's edge at 280.
  engine::UiButton& previous = Arrow(card.transform(), "Previous", false, -250);
  engine::UiButton& next = Arrow(card.transform(), "Next", true, 250);
  previous.onClick.Subscribe([ref] {
    if (ref) ref->BrowseLevel(-1);
  });
  next.onClick.Subscribe([ref] {
    if (ref) ref->BrowseLevel(1);
  });
  selector->purchaseNotice = &MenuParts::Label(root, "Notice", "", kCentre, {0, -262}, {800, 30}, 22, TextAnchor::MiddleCenter,
                                               MenuParts::kWarning);
  engine::UiButton& back = MenuParts::Button(root, "Back", "BACK", {0.0f, 0.0f}, {140, 50}, {220, 60});
  engine::Ref<Strada_MainMenuHandler> handler = &menu;
  // `carSelectionMenu` is read at the click and not now, so that panel may be built after this
  // one.
  back.onClick.Subscribe([handler] {
    if (handler) handler->EnableMenu(handler->carSelectionMenu);
  });
  // Needs `nextButton`, which `BuildButtons` has set above; moved before that call, it would not
  // get the play button.
  panel.AddComponent<CanvasFirstButton>()->firstSelected = selector->nextButton;
  return *selector;
}

// `stageIndex` is both the `LevelName` value and the slot number, and must lie from 0 to
// `kLevelCount` - 1, as nothing checks it here. When the stage's data is bad the error is logged
// and the slot keeps what it had, so one broken stage does not stop the menu.
void StageSelectorPanel::PaintPicture(LevelSelector& selector, int stageIndex) {
  const auto stage = static_cast<LevelName>(stageIndex);
  try {
    selector.pictures[static_cast<size_t>(stageIndex)] = StagePicture::Paint(StageContent::Load(LevelNameText(stage)), stage);
  } catch (const engine::AssetError& e) {
    engine::Log::Warning(e.what());
  }
}
