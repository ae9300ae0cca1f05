/*
 * Builds the car modification panel: a row of tabs over three cards that share one place, for
 * paint, wheels and upgrades. Tables and the wheel catalogue supply the buttons, and each button
 * carries a component that holds its own item and price and handles the click. Build creates the
 * cards first, then adds the handler, gives it the labels and bars it updates, and connects the
 * tabs last because their callbacks need both the handler and the cards.
 */
#include "game/scenes/ModPanelBuilder.h"

#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiButton.h"
#include "game/assets/Strada_Wheels.h"
#include "game/garage/Strada_ModHandler.h"
#include "game/garage/Strada_ModificationColor.h"
#include "game/garage/Strada_ModificationUpgrade.h"
#include "game/garage/Strada_ModificationWheel.h"
#include "game/scenes/MenuParts.h"
#include "game/scenes/UiParts.h"
#include "game/scenes/WheelIcon.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vec2;
using UiParts::Element;
using UiParts::Fill;
using UiParts::Label;

namespace {

// These colours belong to this panel and are not those of MenuParts, even where the names match:
// this kCard has an alpha of 0.92 and that one 0.94. A change there does not reach this panel.
const Color kCard{0.05f, 0.07f, 0.12f, 0.92f};
const Color kTab{0.16f, 0.2f, 0.32f, 1.0f};
const Color kTag{0.0f, 0.0f, 0.0f, 0.7f};
const Color kTrack{0.0f, 0.0f, 0.0f, 0.55f};
const Color kGold{1.0f, 0.8f, 0.15f, 1.0f};
const Color kMuted{0.55f, 0.6f, 0.7f, 1.0f};
const Color kFill{1.0f, 0.62f, 0.1f, 1.0f};
const Vec2 kTopLeft{0.0f, 1.0f};

// The paint shop. The first swatch is the stock paint of the car on the stand, free, so every
// car can go back to the colour it came with; its colour here is only a placeholder.
const struct {
  Color color;
  int price;
} kPaints[] = {
    {{0.85f, 0.12f, 0.1f, 1.0f}, 0},     {{0.95f, 0.95f, 0.95f, 1.0f}, 500},  {{0.08f, 0.08f, 0.09f, 1.0f}, 500},
    {{0.62f, 0.64f, 0.68f, 1.0f}, 800},  {{1.0f, 0.5f, 0.05f, 1.0f}, 1200},   {{1.0f, 0.85f, 0.1f, 1.0f}, 1200},
    {{0.55f, 0.9f, 0.1f, 1.0f}, 1500},   {{0.05f, 0.5f, 0.2f, 1.0f}, 1500},   {{0.05f, 0.7f, 0.75f, 1.0f}, 1800},
    {{0.1f, 0.3f, 0.9f, 1.0f}, 1500},    {{0.45f, 0.15f, 0.75f, 1.0f}, 2000}, {{1.0f, 0.35f, 0.65f, 1.0f}, 2000},
};

// BuildUpgrades pairs these entries with its rows by position, so the order here must match its
// pointer list. Swapping BRAKES and NOS here alone would give the handler the NOS label as its
// brake level.
const struct {
  const char* caption;
  UpgradeClass upgrade;
  int basePrice;
  int priceIncrease;
} kUpgrades[] = {
    {"SPEED", UpgradeClass::Speed, 1000, 250},  {"HANDLING", UpgradeClass::Handling, 1000, 250},
    {"BRAKES", UpgradeClass::Brake, 800, 200},  {"NOS", UpgradeClass::NOS, 5000, 0},
    {"TURBO", UpgradeClass::Turbo, 7500, 0},
};

// A button whose image is `color`, with no caption of its own.
engine::UiButton& Plain(Transform& parent, const std::string& name, const Vec2& position, const Vec2& size,
                        const Color& color) {
  // Anchor and pivot are both the top left corner, so positions are corner offsets and y goes
  // negative downwards.
  GameObject& object = Element(parent, name, kTopLeft, kTopLeft, position, size);
  object.AddComponent<engine::Image>(color);
  engine::UiButton& button = *object.AddComponent<engine::UiButton>();
  // A ring instead of a tint, because the image colour may itself be the information, as on a
  // paint swatch.
  MenuParts::FocusRing(button);
  return button;
}

// Tabs cover y from -96 to -146, which leaves 10 units above the cards at -156.
engine::UiButton& Tab(Transform& parent, const std::string& caption, float x, float width) {
  engine::UiButton& tab = Plain(parent, caption + "Tab", {x, -96.0f}, {width, 50.0f}, kTab);
  Label(tab.transform(), "Caption", caption, 24.0f, TextAnchor::MiddleCenter);
  return tab;
}

// A dark badge at the bottom of a button holding its price label (the label's nearest image).
void PriceTag(ModificationButton& button, float width) {
  GameObject& tag = Element(button.transform(), "PriceTag", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 6.0f}, {width, 26.0f});
  // Both the badge and the button are found through this object, so the badge must not catch
  // clicks meant for the button beneath it.
  tag.AddComponent<engine::Image>(kTag)->raycastTarget = false;
  // Created empty; the button's component receives the label and the badge image through the two
  // fields below.
  engine::Text& label = Label(tag.transform(), "Price", "", 17.0f, TextAnchor::MiddleCenter, kGold);
  button.priceLabel = &label;
  button.priceImage = tag.GetComponent<engine::Image>();
}

GameObject& ClassCard(Transform& root, const std::string& name, float height) {
  GameObject& card = Element(root, name, kTopLeft, kTopLeft, {24.0f, -156.0f}, {620.0f, height});
  card.AddComponent<engine::Image>(kCard);
  // All cards lie at the same place, so each starts hidden and a tab click picks the one to show.
  card.SetActive(false);
  return card;
}

GameObject& BuildColors(Transform& root) {
  GameObject& card = ClassCard(root, "ColorClass", 210.0f);
  constexpr int kColumns = 6;
  for (size_t i = 0; i < std::size(kPaints); ++i) {
    // Swatch 7 falls in column 1 of row 1, at x = 114 and y = -110. Six columns end at 14 + 500 +
    // 92 = 606, and two rows end at 14 + 96 + 86 = 196, so a margin of 14 remains on the right and
    // at the bottom of the 620 x 210 card. A thirteenth paint would need a taller card.
    const float x = 14.0f + 100.0f * static_cast<float>(i % kColumns);
    const float y = -14.0f - 96.0f * static_cast<float>(i / kColumns);
    engine::UiButton& swatch = Plain(card.transform(), "Paint" + std::to_string(i), {x, y}, {92.0f, 86.0f}, kPaints[i].color);
    auto* paint = swatch.gameObject().AddComponent<Strada_ModificationColor>();
    paint->pickedColor = kPaints[i].color;
    paint->colorPrice = kPaints[i].price;
    // Stock paint is recognised by position alone, so the free entry has to stay first in kPaints.
    paint->stockPaint = i == 0;
    if (paint->stockPaint) {
      GameObject& tag = Element(swatch.transform(), "StockTag", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -6.0f}, {84.0f, 24.0f});
      tag.AddComponent<engine::Image>(kTag)->raycastTarget = false;
      Label(tag.transform(), "Caption", "STOCK", 16.0f, TextAnchor::MiddleCenter);
    }
    PriceTag(*paint, 84.0f);
    // The callback keeps a Ref and tests it on each click, so a click does nothing once the
    // component is gone.
    swatch.onClick.Subscribe([paint = engine::Ref<Strada_ModificationColor>(paint)] {
      if (paint) paint->OnClick();
    });
  }
  return card;
}

GameObject& BuildWheels(Transform& root) {
  GameObject& card = ClassCard(root, "WheelClass", 420.0f);
  const Strada_Wheels* catalogue = Strada_Wheels::Instance();
  // Without a catalogue the card is still built, just with no wheels on it, so its tab keeps
  // working.
  const int count = catalogue ? static_cast<int>(catalogue->wheels.size()) : 0;
  constexpr int kColumns = 4;
  for (int i = 0; i < count; ++i) {
    const Strada_Wheels::Wheels& entry = catalogue->wheels[static_cast<size_t>(i)];
    // Four columns end at 14 + 450 + 142 = 606 and two rows at 14 + 200 + 192 = 406, which fills
    // the 420 high card with eight wheels. A ninth would start at y = -414, so a longer catalogue
    // needs a taller card.
    const float x = 14.0f + 150.0f * static_cast<float>(i % kColumns);
    const float y = -14.0f - 200.0f * static_cast<float>(i / kColumns);
    engine::UiButton& button = Plain(card.transform(), "Wheel" + std::to_string(i), {x, y}, {142.0f, 192.0f}, kTab);
    auto* wheel = button.gameObject().AddComponent<Strada_ModificationWheel>();
    // The button refers to its wheel by catalogue position, so the loop index must stay the
    // catalogue index.
    wheel->wheelIndex = i;
    PriceTag(*wheel, 130.0f);
    // Stacked within a height of 192: the icon ends 120 below the top, the name runs from 122 to
    // 156, and the price tag from 160 to 186.
    GameObject& icon = Element(button.transform(), "Icon", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -8.0f}, {112.0f, 112.0f});
    auto* picture = icon.AddComponent<engine::Image>();
    picture->texture = WheelIcon::Paint(entry.design);
    picture->raycastTarget = false;
    GameObject& name = Element(button.transform(), "Name", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 36.0f}, {140.0f, 34.0f});
    Label(name.transform(), "Caption", entry.name, 19.0f, TextAnchor::MiddleCenter);
    button.onClick.Subscribe([wheel = engine::Ref<Strada_ModificationWheel>(wheel)] {
      if (wheel) wheel->OnClick();
    });
  }
  return card;
}

// A bar of the panel: a track and a fill from the left; the slider's value is the fill.
engine::Slider& Bar(Transform& parent, const std::string& name, const Color& color) {
  // Has no backdrop of its own and stretches over its parent, so two of these can lie on top of
  // each other in one track.
  GameObject& bar = *engine::CreateObject(name, &parent);
  bar.AddComponent<engine::RectTransform>()->Stretch();
  GameObject& fill = *engine::CreateObject("Fill", &bar.transform());
  auto* fillRect = fill.AddComponent<engine::RectTransform>();
  fillRect->Stretch();
  fill.AddComponent<engine::Image>(color)->raycastTarget = false;
  auto* slider = bar.AddComponent<engine::Slider>();
  slider->fillRect = fillRect;
  // The slider only displays a value; the player cannot drag it.
  slider->SetInteractable(false);
  return *slider;
}

struct UpgradeRow {
  // Has no default, so it must be given whenever a row is made. The bars stay null in rows without
  // levels.
  engine::Text* level;
  engine::Slider* bar = nullptr;
  engine::Slider* maxBar = nullptr;
};

UpgradeRow BuildUpgradeRow(Transform& card, size_t i) {
  const auto& u = kUpgrades[i];
  // Rows are 80 apart: the fifth starts at -336 and, being 70 high, ends at -406, just inside the
  // card's 420.
  const float y = -16.0f - 80.0f * static_cast<float>(i);
  GameObject& row = Element(card, std::string(u.caption) + "Row", kTopLeft, kTopLeft, {14.0f, y}, {592.0f, 70.0f});
  GameObject& caption = Element(row.transform(), "Caption", kTopLeft, kTopLeft, {6.0f, 0.0f}, {170.0f, 70.0f});
  Label(caption.transform(), "Text", u.caption, 24.0f, TextAnchor::MiddleLeft);
  GameObject& level = Element(row.transform(), "Level", kTopLeft, kTopLeft, {176.0f, 0.0f}, {64.0f, 70.0f});
  UpgradeRow out{&Label(level.transform(), "Text", "", 26.0f, TextAnchor::MiddleCenter, kGold)};
  // Only these three classes get bars and the UPGRADE caption. NOS and turbo are offered as a
  // plain BUY, and their null bars are never passed to the handler.
  const bool levelled = u.upgrade == UpgradeClass::Speed || u.upgrade == UpgradeClass::Handling || u.upgrade == UpgradeClass::Brake;
  if (levelled) {
    // Across the row, the caption ends at 176, the level at 240, the track at 440 and the buy
    // button at 590 of 592, so widening one column means moving those to its right.
    GameObject& track = Element(row.transform(), "Track", kTopLeft, kTopLeft, {250.0f, -25.0f}, {190.0f, 20.0f});
    track.AddComponent<engine::Image>(kTrack)->raycastTarget = false;
    // The maximum is created first so that the current value is drawn over it; in the other order
    // the muted bar would cover the filled one.
    out.maxBar = &Bar(track.transform(), "MaxBar", kMuted);
    out.bar = &Bar(track.transform(), "Bar", kFill);
  }
  engine::UiButton& buy = Plain(row.transform(), "Buy", {452.0f, -4.0f}, {138.0f, 62.0f}, kTab);
  GameObject& caption2 = Element(buy.transform(), "Caption", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -2.0f}, {138.0f, 28.0f});
  Label(caption2.transform(), "Text", levelled ? "UPGRADE" : "BUY", 18.0f, TextAnchor::MiddleCenter, kMuted);
  auto* upgrade = buy.gameObject().AddComponent<Strada_ModificationUpgrade>();
  upgrade->upgradeClass = u.upgrade;
  upgrade->basePrice = u.basePrice;
  upgrade->priceIncrease = u.priceIncrease;
  // The current price starts at the base price, 1000 for SPEED, so the component has a valid
  // figure from the outset.
  upgrade->upgradePrice = u.basePrice;
  PriceTag(*upgrade, 128.0f);
  buy.onClick.Subscribe([upgrade = engine::Ref<Strada_ModificationUpgrade>(upgrade)] {
    if (upgrade) upgrade->OnClick();
  });
  return out;
}

struct UpgradeRows {
  UpgradeRow speed, handling, brake, nos, turbo;
};

GameObject& BuildUpgrades(Transform& root, UpgradeRows& rows) {
  GameObject& card = ClassCard(root, "UpgradesClass", 420.0f);
  // The list gives the named rows the order of kUpgrades. It may not be longer than that table,
  // since its length sets the index used there.
  UpgradeRow* order[] = {&rows.speed, &rows.handling, &rows.brake, &rows.nos, &rows.turbo};
  for (size_t i = 0; i < std::size(order); ++i) *order[i] = BuildUpgradeRow(card.transform(), i);
  return card;
}

// Must run after BuildUpgrades, as the row pointers have no usable values before it. Only speed,
// handling and brakes have bars to hand over.
void ShowUpgrades(Strada_ModHandler& handler, const UpgradeRows& rows) {
  handler.speedUpgradeLevel = rows.speed.level;
  handler.handlingUpgradeLevel = rows.handling.level;
  handler.brakeUpgradeLevel = rows.brake.level;
  handler.nosUpgradeLevel = rows.nos.level;
  handler.turboUpgradeLevel = rows.turbo.level;
  handler.speedBar = rows.speed.bar;
  handler.maxSpeedBar = rows.speed.maxBar;
  handler.handlingBar = rows.handling.bar;
  handler.maxHandlingBar = rows.handling.maxBar;
  handler.brakeBar = rows.brake.bar;
  handler.maxBrakeBar = rows.brake.maxBar;
}

void WireTab(engine::UiButton& tab, Strada_ModHandler& handler, GameObject& card) {
  // The callback outlives this function, so it holds Refs by value instead of the reference
  // parameters.
  tab.onClick.Subscribe([h = engine::Ref<Strada_ModHandler>(&handler), c = engine::Ref<GameObject>(&card),
                         b = engine::Ref<engine::UiButton>(&tab)] {
    if (!h) return;
    // The card is chosen first and the tab colours are updated after it, for the tab that was
    // clicked.
    h->ChooseClass(c.get());
    h->CheckButtonColors(b.get());
  });
}

}  // namespace

Strada_ModHandler& ModPanelBuilder::Build(Transform& parent) {
  GameObject& root = *engine::CreateObject("ModPanel", &parent);
  root.AddComponent<engine::RectTransform>()->Stretch();
  // Gaps of 10 separate the tabs: 24 + 150 leads to 184, then 344, then 534. The last one ends at
  // 644, the right edge of the cards (24 + 620), so a change to one width shifts every tab after
  // it.
  engine::UiButton& paint = Tab(root.transform(), "PAINT", 24.0f, 150.0f);
  engine::UiButton& wheels = Tab(root.transform(), "WHEELS", 184.0f, 150.0f);
  engine::UiButton& upgrades = Tab(root.transform(), "UPGRADES", 344.0f, 180.0f);
  engine::UiButton& part = Tab(root.transform(), "PART", 534.0f, 110.0f);
  GameObject& colorCard = BuildColors(root.transform());
  GameObject& wheelCard = BuildWheels(root.transform());
  // Filled by BuildUpgrades and read by ShowUpgrades; it can go out of scope afterwards because
  // the handler keeps its own references to the widgets.
  UpgradeRows rows;
  GameObject& upgradeCard = BuildUpgrades(root.transform(), rows);
  // Added last, so it wakes with its parts in place however the panel is built.
  auto* handler = root.AddComponent<Strada_ModHandler>();
  handler->bodyPaintButton = &paint;
  handler->rimButton = &wheels;
  handler->upgradeButton = &upgrades;
  handler->colorClass = &colorCard;
  handler->wheelClass = &wheelCard;
  handler->upgradesClass = &upgradeCard;
  ShowUpgrades(*handler, rows);
  WireTab(paint, *handler, colorCard);
  WireTab(wheels, *handler, wheelCard);
  WireTab(upgrades, *handler, upgradeCard);
  // PART has no card to open, so it does not go through WireTab and calls the handler directly.
  part.onClick.Subscribe([h = engine::Ref<Strada_ModHandler>(handler)] {
    if (h) h->ChangeExtras();
  });
  return *handler;
}
