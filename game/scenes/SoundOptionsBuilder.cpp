/*
 * Builds two rows of ON and OFF buttons and gives each button an AudioOnOff component that handles
 * its clicks. Build lays out the rows and passes the buttons to MakeSwitch, which can also turn a
 * button made elsewhere into a switch.
 */
#include "game/scenes/SoundOptionsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiButton.h"
#include "game/app/AudioOnOff.h"
#include "game/scenes/MenuParts.h"

// The button must already have its text child, since the label is looked up once, here.
void SoundOptionsBuilder::MakeSwitch(engine::UiButton& button, bool positive, bool music) {
  auto* onOff = button.gameObject().AddComponent<AudioOnOff>();
  onOff->positive = positive;
  onOff->music = music;
  onOff->text = button.gameObject().GetComponentInChildren<engine::Text>();
  button.onClick.Subscribe([onOff = engine::Ref<AudioOnOff>(onOff)] {
    if (onOff) onOff->OnClick();
  });
}

void SoundOptionsBuilder::Build(engine::Transform& parent) {
  engine::GameObject& root = *engine::CreateObject("SoundOptions", &parent);
  root.AddComponent<engine::RectTransform>()->Stretch();
  const struct {
    const char* heading;
    const char* name;
    bool music;
  } rows[] = {{"SOUND", "Sound", false}, {"MUSIC", "Music", true}};
  // SOUND sits at y = 0 and MUSIC at -64.
  float y = 0.0f;
  for (const auto& row : rows) {
    MenuParts::OptionHeading(root.transform(), row.heading, y);
    engine::UiButton& on = MenuParts::OptionButton(root.transform(), "ON", 180.0f, y);
    engine::UiButton& off = MenuParts::OptionButton(root.transform(), "OFF", 340.0f, y);
    // Both rows create the same ON and OFF labels; the names SoundOn, SoundOff, MusicOn and
    // MusicOff tell the objects apart.
    on.gameObject().SetName(std::string(row.name) + "On");
    off.gameObject().SetName(std::string(row.name) + "Off");
    MakeSwitch(on, true, row.music);
    MakeSwitch(off, false, row.music);
    y -= 64.0f;
  }
}
