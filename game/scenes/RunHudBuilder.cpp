/*
 * Assembles the play scene's HUD in code as one canvas of panels, labels and gauges. Build puts
 * the dashboard component on the canvas root first, and the panel builders then hang their widgets
 * under that root and store pointers to the changing ones in the dashboard. The boost bar,
 * pop-ups, race progress and side markers bypass the dashboard and carry components of their own.
 * Only starting values are set here; changing them during the run is left to those components.
 */
#include "game/scenes/RunHudBuilder.h"

#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/app/FadeInOutText.h"
#include "game/app/LiftAnim.h"
#include "game/hud/RaceProgressBar.h"
#include "game/hud/Strada_DynamicScoreDisplayer.h"
#include "game/hud/Strada_UIDashboardDisplay.h"
#include "game/hud/Strada_Viewport.h"
#include "game/hud/SuperBoostBar.h"
#include "game/scenes/UiParts.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vec2;
using UiParts::Element;
using UiParts::Fill;
using UiParts::Label;

namespace {

// Translucent, so the road stays visible behind the panels.
const Color kPanel{0.0f, 0.0f, 0.0f, 0.45f};
const Color kAccent{1.0f, 0.8f, 0.1f, 1.0f};
const Color kBoost{1.0f, 0.5f, 0.1f, 1.0f};
constexpr float kPopupRise = 90.0f;  // canvas units above the pop-ups' base a pop-up rises to

// The caption strip (34 high, from the top) and the value strip (62 high, from the bottom) add up
// to the panel's 96, so a change to one height has to be taken from the other. Only the two texts
// go to the dashboard.
void BuildScore(Transform& top, Strada_UIDashboardDisplay& d) {
  GameObject& panel = Element(top, "ScorePanel", {0, 1}, {0, 1}, {20, -20}, {330, 96});
  Fill(panel.transform(), "Back", kPanel);
  GameObject& caption = Element(panel.transform(), "Caption", {0, 1}, {0, 1}, {0, 0}, {330, 34});
  d.tScore = &Label(caption.transform(), "TScore", "SCORE", 24, TextAnchor::UpperLeft, kAccent);
  GameObject& value = Element(panel.transform(), "Value", {0, 0}, {0, 0}, {0, 0}, {330, 62});
  d.score = &Label(value.transform(), "Score", "0", 48, TextAnchor::LowerLeft);
}

// The panel hangs 20 below the top edge and is 80 high, so it ends at 100; the added-seconds line
// starts at 104. That line lies outside the panel and starts empty, so nothing shows there until a
// text is set.
void BuildTime(Transform& top, Strada_UIDashboardDisplay& d) {
  GameObject& panel = Element(top, "TimePanel", {0.5f, 1}, {0.5f, 1}, {0, -20}, {170, 80});
  panel.AddComponent<engine::Image>(kPanel);
  d.timeLeft = &Label(panel.transform(), "TimeLeft", "40.0", 52, TextAnchor::MiddleCenter);
  GameObject& plus = Element(top, "TimePlus", {0.5f, 1}, {0.5f, 1}, {0, -104}, {300, 40});
  d.timePlusSeconds = &Label(plus.transform(), "TimePlusSeconds", "", 30, TextAnchor::MiddleCenter, kAccent);
}

// Distance and boost timer have the same corner, offset and size, so they take turns in one place.
// The boost block starts inactive and the distance shows first; the dashboard gets both objects as
// well as their texts so that whole blocks can be switched. The added-seconds line is a sibling of
// the two, at 120 just below their lower edge at 116, and so does not depend on which block is
// active.
void BuildDistanceAndBoostTimer(Transform& top, Strada_UIDashboardDisplay& d) {
  GameObject& dist = Element(top, "DistBlock", {1, 1}, {1, 1}, {-20, -20}, {260, 96});
  Fill(dist.transform(), "Back", kPanel);
  Label(dist.transform(), "Caption", "KM", 24, TextAnchor::UpperRight, kAccent);
  d.distance = &Label(dist.transform(), "Distance", "0.00", 48, TextAnchor::LowerRight);
  d.distBlock = &dist;
  GameObject& boost = Element(top, "BoostBlock", {1, 1}, {1, 1}, {-20, -20}, {260, 96});
  Fill(boost.transform(), "Back", Color(0.35f, 0.1f, 0.0f, 0.6f));
  Label(boost.transform(), "Caption", "SUPER BOOST", 24, TextAnchor::UpperRight, kBoost);
  d.highSpeed = &Label(boost.transform(), "HighSpeed", "", 48, TextAnchor::LowerRight);
  d.boostBlock = &boost;
  boost.SetActive(false);
  GameObject& plus = Element(top, "BoostPlus", {1, 1}, {1, 1}, {-20, -120}, {260, 40});
  d.boostPlusSeconds = &Label(plus.transform(), "BoostPlusSeconds", "", 30, TextAnchor::MiddleRight, kBoost);
}

// Starts 140 below the top, clear of the score panel, which ends at 20 + 96 = 116.
void BuildCombo(Transform& top, Strada_UIDashboardDisplay& d) {
  GameObject& panel = Element(top, "ComboPanel", {0, 1}, {0, 1}, {20, -140}, {200, 70});
  panel.AddComponent<engine::Image>(Color(0.1f, 0.4f, 0.9f, 0.7f));
  Label(panel.transform(), "Caption", "COMBO", 22, TextAnchor::UpperLeft);
  d.combo = &Label(panel.transform(), "Combo", "0", 40, TextAnchor::LowerRight);
}

// The dashboard receives the seconds text and the whole warning object, so the backing and caption
// can be shown or hidden together with the countdown.
void BuildWrongWay(Transform& top, Strada_UIDashboardDisplay& d) {
  GameObject& warning = Element(top, "WrongWay", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {420, 90});
  Fill(warning.transform(), "Back", Color(0.6f, 0.0f, 0.0f, 0.55f));
  Label(warning.transform(), "Caption", "WRONG WAY", 36, TextAnchor::UpperCenter);
  d.textWrongWay = &Label(warning.transform(), "Seconds", "0.0", 30, TextAnchor::LowerCenter, kAccent);
  d.goWrongWay = &warning;
}

void BuildSpeed(Transform& top, Strada_UIDashboardDisplay& d) {
  GameObject& gauge = Element(top, "SpeedGauge", {1, 0}, {1, 0}, {-24, 24}, {170, 170});
  gauge.AddComponent<engine::Image>(kPanel);
  // The dial is a full disc filled by angle, starting at 0 for a standing car. It only looks like
  // a ring because the hub covers its middle.
  engine::Image& dial = Fill(gauge.transform(), "Dial", Color(0.2f, 0.85f, 1.0f, 0.9f), 6.0f);
  dial.fillMethod = engine::FillMethod::Radial360;
  dial.fillAmount = 0.0f;
  d.speedMeter = &dial;
  // Added after the dial to lie over it. At 124 wide in a gauge of 170 it leaves a band of (170 -
  // 124) / 2 = 23 units on each side, so a larger hub narrows the visible dial.
  GameObject& hub = Element(gauge.transform(), "Hub", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {124, 124});
  hub.AddComponent<engine::Image>(Color(0.05f, 0.07f, 0.1f, 1.0f));
  GameObject& value = Element(hub.transform(), "Value", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {124, 60});
  d.speed = &Label(value.transform(), "Speed", "0", 44, TextAnchor::MiddleCenter);
  GameObject& unit = Element(hub.transform(), "Unit", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -30}, {124, 30});
  Label(unit.transform(), "KMH", "KM/H", 20, TextAnchor::MiddleCenter, kAccent);
}

// The bar spans 30 to 64 above the bottom edge and its captions begin at 68. The captions hang
// from the canvas root, not from the bar, so hiding the bar object would leave them on screen.
void BuildBoostBar(Transform& top) {
  GameObject& bar = Element(top, "SuperBoostBar", {0.5f, 0}, {0.5f, 0}, {0, 30}, {520, 34});
  auto* boostBar = bar.AddComponent<SuperBoostBar>();
  engine::Image& back = Fill(bar.transform(), "Background", Color(0.1f, 0.1f, 0.12f, 0.75f));
  engine::Image& fill = Fill(bar.transform(), "Fill", kBoost, 4.0f);
  // The fill amount grows the image sideways only with this method set; 0 starts the bar empty.
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.fillAmount = 0.0f;
  GameObject& captions = Element(top, "BoostCaptions", {0.5f, 0}, {0.5f, 0}, {0, 68}, {520, 36});
  boostBar->barBg = &back;
  boostBar->barFg = &fill;
  // This caption and the next share one centred spot and are both built with their text set, so
  // the bar component needs a pointer to each to show them in turn. The duration sits at the right
  // end of the same box.
  boostBar->text = &Label(captions.transform(), "Charging", "NEAR MISS TO BOOST", 24, TextAnchor::LowerCenter);
  boostBar->text2 = &Label(captions.transform(), "Boosting", "SUPER BOOST!", 28, TextAnchor::LowerCenter, kBoost);
  boostBar->boostDur = &Label(captions.transform(), "BoostDur", "", 24, TextAnchor::LowerRight);
}

// The holder carries the displayer and has a single pop-up beneath it. The pop-up's text is set up
// by hand, not through Label, so that the text and the LiftAnim that moves it sit on the same
// object.
void BuildPopups(Transform& top) {
  GameObject& popups = Element(top, "ScorePopups", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {10, 10});
  popups.AddComponent<Strada_DynamicScoreDisplayer>();
  GameObject& popup = Element(popups.transform(), "Popup", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {320, 90});
  auto* text = popup.AddComponent<engine::Text>();
  text->fontSize = 32;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = kAccent;
  text->wrap = false;
  text->raycastTarget = false;
  popup.AddComponent<LiftAnim>()->targetCoordinate = kPopupRise;
}

// The slider shows progress by resizing the fill's rectangle inside FillArea, so the fill must
// stay a child of that area and be the one given as fillRect. RaceProgressBar goes on the same
// object once the slider is there.
void BuildRaceProgress(Transform& top) {
  GameObject& bar = Element(top, "RaceProgress", {0.5f, 1}, {0.5f, 1}, {0, -150}, {420, 16});
  Fill(bar.transform(), "Back", kPanel);
  GameObject& area = *engine::CreateObject("FillArea", &bar.transform());
  area.AddComponent<engine::RectTransform>()->Stretch(2.0f);
  GameObject& fill = *engine::CreateObject("Fill", &area.transform());
  auto* fillRect = fill.AddComponent<engine::RectTransform>();
  fillRect->Stretch();
  fill.AddComponent<engine::Image>(Color(0.35f, 0.9f, 0.45f, 1.0f));
  auto* slider = bar.AddComponent<engine::Slider>();
  slider->fillRect = fillRect;
  // The slider is a display here, so the player must not be able to drag it.
  slider->SetInteractable(false);
  bar.AddComponent<RaceProgressBar>();
}

// The diamond line starts inactive and the dashboard gets both its object and its text. The note
// stays active with an empty text instead.
void BuildNotes(Transform& top, Strada_UIDashboardDisplay& d) {
  GameObject& diamond = Element(top, "DiamondInfo", {0.5f, 1}, {0.5f, 1}, {0, -180}, {360, 44});
  Fill(diamond.transform(), "Back", kPanel);
  d.diamondDist = &Label(diamond.transform(), "DiamondDist", "", 28, TextAnchor::MiddleCenter, Color(0.4f, 0.9f, 1.0f, 1.0f));
  d.diamondUI = &diamond;
  diamond.SetActive(false);
  GameObject& note = Element(top, "Notifier", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {600, 44});
  // The fade component goes on the label's own object, beside the text, and the dashboard keeps
  // the component, not the text.
  d.notifier = Label(note.transform(), "Note", "", 30, TextAnchor::MiddleCenter).gameObject().AddComponent<FadeInOutText>();
}

// Anchored at the canvas's bottom-left corner with a centred pivot, so a position given to the
// marker places its centre, measured from that corner. The starting position is only a placeholder
// in that corner.
void BuildSideMarker(Transform& top, bool leftSide) {
  GameObject& marker = Element(top, leftSide ? "LeftSideMarker" : "RightSideMarker", {0, 0}, {0.5f, 0.5f}, {0, 0}, {60, 60});
  auto* side = marker.AddComponent<Strada_Viewport>();
  side->leftSide = leftSide;
  engine::Text& arrow = Label(marker.transform(), "Arrow", leftSide ? "<" : ">", 56, TextAnchor::MiddleCenter, kAccent);
  // Hidden through alpha, not by deactivating: the object stays active, and the colour needs only
  // its alpha raised to appear.
  arrow.color.a = 0.0f;
  side->marker = &arrow;
}

}  // namespace

GameObject& RunHudBuilder::Build() {
  GameObject& root = UiParts::Canvas("GameplayCanvas", 0);
  auto* dashboard = root.AddComponent<Strada_UIDashboardDisplay>();
  Transform& top = root.transform();
  BuildScore(top, *dashboard);
  BuildTime(top, *dashboard);
  BuildDistanceAndBoostTimer(top, *dashboard);
  BuildCombo(top, *dashboard);
  BuildWrongWay(top, *dashboard);
  BuildSpeed(top, *dashboard);
  BuildBoostBar(top);
  BuildPopups(top);
  BuildRaceProgress(top);
  BuildNotes(top, *dashboard);
  BuildSideMarker(top, true);
  BuildSideMarker(top, false);
  return root;
}
