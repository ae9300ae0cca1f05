/*
 * Update ends a text's time and blanks the label, then Switch waits, shows the next text and sets
 * the new deadline.
 */
#include "game/progression/RecordTicker.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace {
float Now() { return engine::Engine::Get().clock().time(); }
}  // namespace

void RecordTicker::Update() {
  if (data.empty() || Now() <= n) return;
  SetLabel("");
  // An infinite deadline keeps Update from starting a second Switch during the blank; Switch
  // replaces it.
  n = std::numeric_limits<float>::infinity();
  StartRoutine(Switch());
}

engine::Routine RecordTicker::Switch() {
  co_await engine::WaitSeconds{kBlankSeconds};
  // With three texts the index runs 0, 1, 2, 0.
  if (++i >= static_cast<int>(data.size())) i = 0;
  SetLabel(data[static_cast<size_t>(i)]);
  n = Now() + r;
}

void RecordTicker::ShowEmptyLabel() {
  SetLabel("");
  ShowLabel(true);
}

void RecordTicker::SetLabel(const std::string& value) {
  if (text) text->text = value;
}

void RecordTicker::ShowLabel(bool shown) {
  if (text) text->SetEnabled(shown);
}
