/*
 * Feeds pointer, arrow and submit input to the UI one frame at a time and checks which control is
 * selected, what was clicked and how the slider moves. The constructor lays out three buttons and
 * a slider, and the helpers turn a move, a submit or a click into submitted input followed by an
 * engine frame. Button clicks collect as labels in the clicks string, so its content shows both
 * which buttons fired and in what order.
 */
#include "UiTestScene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

// A 3-wide row of buttons above a slider:   [A] [B] [C]
//                                              [slider]
class ButtonNavigation : public UiTest {
 protected:
  ButtonNavigation() {
    // Positions are offsets from the canvas centre with y up, so B at (0, 100) is at screen (640,
    // 460) and the slider at (640, 110).
    a = MakeButton("A", {-300, 100});
    b = MakeButton("B", {0, 100});
    c = MakeButton("C", {300, 100});
    GameObject* sliderObject = Element("Slider", {0, -250}, {400, 40});
    sliderObject->AddComponent<Image>();
    slider = sliderObject->AddComponent<Slider>();
    slider->SetValueWithoutNotify(0.5f);
    engine_.Frame();
  }

  // One call is one frame of input. Fields left out keep their defaults, so a call without
  // hasPointer carries no pointer.
  void Press(UiInput input) {
    ui_.Submit(input);
    engine_.Frame();
  }
  void Move(int x, int y) { Press({.moveX = x, .moveY = y}); }
  void Enter() { Press({.submit = true}); }
  // Pointer in screen pixels; the screen equals the reference, so canvas centre is (640, 360).
  void Click(const Vec2& p) {
    // Press and release go in separate frames.
    Press({.hasPointer = true, .pointerPosition = p, .pointerDown = true, .pointerHeld = true});
    Press({.hasPointer = true, .pointerPosition = p, .pointerUp = true});
  }

  // Plain pointers to components that belong to their scene objects; they dangle once the object
  // is destroyed.
  UiButton *a, *b, *c;
  Slider* slider;
};

TEST_F(ButtonNavigation, ArrowsMoveBetweenNeighboursAndEnterClicks) {
  Move(1, 0);  // nothing selected: the first in layout order
  EXPECT_EQ(ui_.selected(), a);
  Move(1, 0);
  EXPECT_EQ(ui_.selected(), b);
  Move(1, 0);
  EXPECT_EQ(ui_.selected(), c);
  Move(1, 0);  // nothing further right
  EXPECT_EQ(ui_.selected(), c);
  // The slider lies 300 units to the left of C as well as below it, so a neighbour need not be in
  // line.
  Move(0, -1);
  EXPECT_EQ(ui_.selected(), slider);
  Move(0, 1);
  EXPECT_EQ(ui_.selected(), b) << "up from the slider takes the nearest above";
  Enter();
  EXPECT_EQ(clicks, "B");
}

TEST_F(ButtonNavigation, NonInteractableButtonsAreSkippedAndIgnoreClicks) {
  b->SetInteractable(false);
  ui_.SetSelected(a);
  Move(1, 0);
  EXPECT_EQ(ui_.selected(), c) << "navigation passes over the disabled button";
  Click({640, 460});  // on B
  EXPECT_EQ(clicks, "");
  ui_.SetSelected(b);
  Enter();
  EXPECT_EQ(clicks, "");
  // The button is selected too, but the disabled colour wins.
  EXPECT_EQ(b->targetGraphic->tint(), b->disabledColor);
  // Enter works without selecting again, so b stayed selected while it was disabled.
  b->SetInteractable(true);
  Enter();
  EXPECT_EQ(clicks, "B");
}

TEST_F(ButtonNavigation, PointerClickNeedsPressAndReleaseOnTheSameButton) {
  Click({340, 460});  // A
  EXPECT_EQ(clicks, "A");
  EXPECT_EQ(ui_.selected(), a);
  Press({.hasPointer = true, .pointerPosition = {940, 460}, .pointerDown = true, .pointerHeld = true});  // C
  EXPECT_EQ(c->targetGraphic->tint(), c->pressedColor);
  // The press began on C and ends over B, so neither fires.
  Press({.hasPointer = true, .pointerPosition = {640, 460}, .pointerUp = true});  // released over B
  EXPECT_EQ(clicks, "A");
  EXPECT_TRUE(ui_.pointerOverSelectable());
  // The slider covers y from 90 to 130, so this point lies below it.
  Click({640, 30});  // empty screen
  EXPECT_EQ(clicks, "A");
  EXPECT_FALSE(ui_.pointerOverSelectable());
}

TEST_F(ButtonNavigation, SelectedSliderTakesLeftAndRightAndThePointerDragsIt) {
  ui_.SetSelected(slider);
  std::vector<float> changes;
  slider->onValueChanged.Subscribe([&](float v) { changes.push_back(v); });
  Move(1, 0);
  EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
  EXPECT_EQ(ui_.selected(), slider);
  // The 400 wide slider runs from x 440 to 840; x 540 is 100 in, so 100 / 400 = 0.25.
  Press({.hasPointer = true, .pointerPosition = {640 - 200 + 100, 110}, .pointerDown = true, .pointerHeld = true});
  EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
  // Held with no new press: the drag goes on although the pointer has left the slider.
  Press({.hasPointer = true, .pointerPosition = {2000, 110}, .pointerHeld = true});
  EXPECT_EQ(slider->value(), 1.0f) << "dragging past the end clamps";
  // The key step to 0.6, the press at 0.25 and the drag to 1.0.
  EXPECT_EQ(changes.size(), 3u);
}

// A copy looks and behaves like its source, but its listeners and parts are its own.
TEST_F(ButtonNavigation, CopiesKeepTheLookButNotTheListenersOrParts) {
  a->SetInteractable(false);
  a->selectedColor = Color(0.1f, 0.2f, 0.3f, 1.0f);
  auto* button = Instantiate(a->gameObject(), Vec3(0.0f), kIdentity, &canvasObject_->transform())->GetComponent<UiButton>();
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(button->selectedColor, a->selectedColor);
  EXPECT_EQ(button->onClick.subscriberCount(), 0u) << "listeners stay with the original";
  EXPECT_EQ(button->targetGraphic.get(), button->gameObject().GetComponent<Graphic>());
  button->OnSubmit();
  EXPECT_EQ(clicks, "");

  GameObject* fill = Element("Fill", {0, 0}, {10, 10}, &slider->transform());
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->onValueChanged.Subscribe([this](float) { clicks += "slid"; });
  // Moves the fill to 0.75 without calling the listener, so clicks is still empty when the copy is
  // made.
  slider->SetValueWithoutNotify(0.75f);
  auto* copy = Instantiate(slider->gameObject(), Vec3(0.0f), kIdentity, &canvasObject_->transform())->GetComponent<Slider>();
  EXPECT_EQ(copy->value(), 0.75f);
  EXPECT_FALSE(copy->fillRect) << "the source's fill is not the copy's";
  // This one does notify, so a copied listener would add to clicks and a shared fill would drop to
  // 0.25.
  copy->SetValue(0.25f);
  EXPECT_EQ(clicks, "");
  EXPECT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, 0.75f) << "the copy leaves the source's fill alone";
}

TEST_F(ButtonNavigation, DestroyedSelectionIsDropped) {
  ui_.SetSelected(b);
  // Destruction takes effect with the next frame, after which b must not be used and the selection
  // must be null, not stale. The move then starts from the first control again.
  Destroy(&b->gameObject());
  engine_.Frame();
  EXPECT_EQ(ui_.selected(), nullptr);
  Move(1, 0);
  EXPECT_EQ(ui_.selected(), a);
}

}  // namespace
}  // namespace engine
