/*
 * Turns a recorded run into one line of JSON and back. Writing packs the store, the frame lengths
 * and the events into compact lists and adds a checksum over the whole. Reading checks the file's
 * size, syntax, nesting, format and checksum, then the build and the assets, and only then fills
 * the tape, with range checks on the way. Frames have to be read before events, whose frame
 * numbers are checked against them. Damage found while filling is thrown as AssetError, which Read
 * turns into its error text.
 */
#include "game/session/ReplayFile.h"

#include <array>
#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

#include "engine/core/Fnv1a.h"
#include "engine/core/JsonAsset.h"
#include "engine/input/InputTypes.h"
#include "engine/input/Key.h"

using engine::InputEvent;
using nlohmann::json;

namespace {

constexpr int kDeepest = 32;  // nesting of arrays and objects a replay ever needs
constexpr double kMostSeconds = 1e6;
constexpr float kFarthest = 1e6f;  // pointer positions, axis values, tilt

using Type = InputEvent::Type;
// Writing and reading both use this table, so the two cannot disagree on a name. Changing a name
// makes files that hold the old one fail to read.
constexpr std::array<std::pair<Type, const char*>, 15> kEventNames{{
    {Type::KeyDown, "key_down"},       {Type::KeyUp, "key_up"},           {Type::MouseDown, "mouse_down"},
    {Type::MouseUp, "mouse_up"},       {Type::MouseMove, "mouse_move"},   {Type::TouchBegin, "touch_begin"},
    {Type::TouchMove, "touch_move"},   {Type::TouchEnd, "touch_end"},     {Type::TouchCancel, "touch_cancel"},
    {Type::AxisValue, "axis"},         {Type::ButtonDown, "button_down"}, {Type::ButtonUp, "button_up"},
    {Type::Tilt, "tilt"},              {Type::ReleaseAll, "release_all"}, {Type::Focus, "focus"},
}};
constexpr std::array<const char*, 4> kStops{"frames", "seconds", "caller", "quit"};

// A type missing from the table is written as "?", which OneOf refuses when the file is read back.
const char* NameOf(Type type) {
  for (const auto& [t, name] : kEventNames) {
    if (t == type) return name;
  }
  return "?";
}

// The one of `names` a text field holds.
template <size_t N>
size_t OneOf(const engine::JsonAsset& node, const std::array<const char*, N>& names) {
  const std::string text = node.AsString();
  for (size_t i = 0; i < N; ++i) {
    if (text == names[i]) return i;
  }
  // Quotes at most 32 bytes, so a damaged file cannot flood the message. FailHere does not return,
  // which is why no value follows it.
  node.FailHere(std::string("'").append(text.substr(0, 32)).append("' is not a known name"));
}

// Nesting deeper than kDeepest is refused before anything walks the tree recursively.
bool TooDeep(const json& root) {
  // Keeps its own list of open nodes instead of calling itself, so deep input cannot exhaust the
  // stack here. The root has depth 1: 32 containers inside one another pass and a thirty-third is
  // refused, while plain values in the deepest one do not count.
  std::vector<std::pair<const json*, int>> open{{&root, 1}};
  while (!open.empty()) {
    const auto [node, depth] = open.back();
    open.pop_back();
    if (!node->is_structured()) continue;
    if (depth > kDeepest) return true;
    for (const json& child : *node) open.emplace_back(&child, depth + 1);
  }
  return false;
}

// Relies on dump(), which by default throws on bytes that are not valid UTF-8.
bool IsUtf8(const std::string& text) {
  try {
    (void)json(text).dump();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // Made unsigned before the shift, because a plain char may be negative: byte 0xE9 splits into
    // 14 and 9 and becomes "e9".
    hex += kDigits[static_cast<uint8_t>(c) >> 4];
    hex += kDigits[static_cast<uint8_t>(c) & 15];
  }
  return hex;
}

// Reverses Hex and accepts only the lowercase digits it writes: "e9" gives 14 * 16 + 9 = 233. An
// odd length is refused first, so the loop can take two digits at a time without running past the
// end.
std::string FromHex(const engine::JsonAsset& node) {
  const std::string hex = node.AsString();
  if (hex.size() % 2 != 0) node.FailHere("expected hex digits");
  const auto digit = [&node](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    node.FailHere("expected hex digits");
  };
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) bytes += static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
  return bytes;
}

// Each row becomes a list of key, kind and value. A float is written as the integer with the same
// bits, so 1.0 becomes 1065353216, and ReadStore casts it back.
json StoreJson(const std::vector<engine::PreferenceDatabase::Row>& rows) {
  json list = json::array();
  for (const auto& [key, value] : rows) {
    if (const int* i = std::get_if<int>(&value)) list.push_back({key, "int", *i});
    // The bits, so that every float comes back as it was, not-a-number too.
    if (const float* f = std::get_if<float>(&value)) list.push_back({key, "float", std::bit_cast<int32_t>(*f)});
    if (const std::string* s = std::get_if<std::string>(&value)) {
      // JSON texts are UTF-8; the store may hold any bytes.
      if (IsUtf8(*s)) list.push_back({key, "text", *s});
      else list.push_back({key, "bytes", Hex(*s)});
    }
  }
  return list;
}

// Lengths in runs of equal ones: a headless recording is one run.
json FramesJson(const std::vector<float>& lengths) {
  json list = json::array();
  // Lengths of 0.02, 0.02 and 0.03 become [2, 0.02] and [1, 0.03]. The bits are compared, not the
  // values, so 0.0 and -0.0 stay apart. It also makes a not-a-number equal to itself, so `j`
  // always moves past `i` and the loop ends.
  for (size_t i = 0; i < lengths.size();) {
    size_t j = i;
    while (j < lengths.size() && std::bit_cast<uint32_t>(lengths[j]) == std::bit_cast<uint32_t>(lengths[i])) ++j;
    list.push_back({j - i, lengths[i]});
    i = j;
  }
  return list;
}

// Writes the same eight fields for every type, used or not. ReadEvents and ReadEvent take them by
// position, so a change of order or number here has to be made there too.
json EventsJson(const std::vector<ReplayTape::Event>& events) {
  json list = json::array();
  for (const ReplayTape::Event& e : events) {
    const InputEvent& ev = e.event;
    list.push_back({e.frame, NameOf(ev.type), static_cast<int>(ev.key), ev.index, ev.source, ev.value.x, ev.value.y, ev.value.z});
  }
  return list;
}

// An unset limit is written as null instead of being left out, so ReadSetup finds the key either
// way.
json SetupJson(const ReplayFile::Setup& s) {
  return {
      {"stage", s.stage},
      {"car", s.car},
      {"seed", s.seed},
      {"unlock_all", s.unlockAll},
      {"frames", s.frames ? json(*s.frames) : json(nullptr)},
      {"seconds", s.seconds ? json(*s.seconds) : json(nullptr)},
      {"stop_after_result", s.stopAfterResult},
      {"screen", {s.screenWidth, s.screenHeight}},
      {"driver", s.driver},
  };
}

ReplayFile::Setup ReadSetup(const engine::JsonAsset& node) {
  ReplayFile::Setup s;
  s.stage = node.String("stage");
  s.car = node.IntIn("car", 0, 1000);
  s.seed = node.Value("seed").AsUnsigned();
  s.unlockAll = node.Bool("unlock_all");
  // Null leaves the limit unset. A limit of zero is refused, both here and for the seconds.
  if (!node.Value("frames").json().is_null()) s.frames = node.IntIn("frames", 1, std::numeric_limits<int>::max());
  if (!node.Value("seconds").json().is_null()) s.seconds = node.Value("seconds").AsDoubleIn(1e-6, kMostSeconds);
  s.stopAfterResult = node.Bool("stop_after_result");
  const engine::JsonAsset screen = node.Value("screen");
  screen.AsListOf(2, 2);
  s.screenWidth = screen.At(0).AsIntIn(1, 16384);
  s.screenHeight = screen.At(1).AsIntIn(1, 16384);
  s.driver = node.String("driver");
  return s;
}

void ReadStore(const engine::JsonAsset& node, ReplayTape& tape) {
  static constexpr std::array<const char*, 4> kKinds{"int", "float", "text", "bytes"};
  const size_t count = node.AsListOf(0, ReplayFile::kMostStoreKeys);
  tape.store.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const engine::JsonAsset row = node.At(i);
    row.AsListOf(3, 3);
    std::string key = row.At(0).AsString();
    // Each key must be greater than the one before, which rules out duplicates as well as
    // disorder: "a", "b" passes, "b", "b" does not.
    if (key.empty() || (!tape.store.empty() && key <= tape.store.back().first)) row.At(0).FailHere("expected keys in order");
    const engine::JsonAsset value = row.At(2);
    // The case numbers are positions in kKinds, so the two have to change together; the default is
    // "bytes", at position 3.
    switch (OneOf(row.At(1), kKinds)) {
      case 0: tape.store.emplace_back(std::move(key), value.AsIntIn(INT32_MIN, INT32_MAX)); break;
      case 1: tape.store.emplace_back(std::move(key), std::bit_cast<float>(value.AsIntIn(INT32_MIN, INT32_MAX))); break;
      case 2: tape.store.emplace_back(std::move(key), value.AsString()); break;
      default: tape.store.emplace_back(std::move(key), FromHex(value)); break;
    }
  }
}

void ReadFrames(const engine::JsonAsset& node, ReplayTape& tape) {
  // Every run holds at least one frame, so there can be no more runs than frames.
  const size_t runs = node.AsListOf(0, ReplayFile::kMostFrames);
  tape.frameLengths.clear();
  for (size_t i = 0; i < runs; ++i) {
    const engine::JsonAsset run = node.At(i);
    run.AsListOf(2, 2);
    const auto count = static_cast<size_t>(run.At(0).AsIntIn(1, static_cast<int>(ReplayFile::kMostFrames)));
    const float length = run.At(1).AsFloatIn(0.0f, 1.0f);
    // Tested before the insert, because a few short runs can stand for a huge number of frames:
    // two runs of kMostFrames each stop at the second, before it takes any memory.
    if (tape.frameLengths.size() + count > ReplayFile::kMostFrames) run.FailHere("more frames than a replay holds");
    tape.frameLengths.insert(tape.frameLengths.end(), count, length);
  }
}

InputEvent ReadEvent(const engine::JsonAsset& node) {
  // Built once, in the order of kEventNames, so the position OneOf finds here is also the position
  // of the type there.
  static const std::array<const char*, kEventNames.size()> names = [] {
    std::array<const char*, kEventNames.size()> n{};
    for (size_t i = 0; i < kEventNames.size(); ++i) n[i] = kEventNames[i].second;
    return n;
  }();
  InputEvent e;
  e.type = kEventNames[OneOf(node.At(1), names)].first;
  // The range is checked before the cast, so a number outside the known keys never becomes a Key.
  e.key = static_cast<engine::Key>(node.At(2).AsIntIn(0, engine::kKeyCount - 1));
  e.index = node.At(3).AsIntIn(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  e.source = node.At(4).AsIntIn(0, engine::kAxisSourceCount - 1);
  // Fields 5, 6 and 7 are x, y and z, as EventsJson writes them.
  for (int axis = 0; axis < 3; ++axis) e.value[axis] = node.At(5 + static_cast<size_t>(axis)).AsFloatIn(-kFarthest, kFarthest);
  return e;
}

void ReadEvents(const engine::JsonAsset& node, ReplayTape& tape) {
  const size_t count = node.AsListOf(0, ReplayFile::kMostEvents);
  // With no frames the range below runs from 0 to -1, so a replay without frames can hold no
  // events.
  const int frames = static_cast<int>(tape.frameLengths.size());
  tape.events.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const engine::JsonAsset event = node.At(i);
    event.AsListOf(8, 8);
    const int frame = event.At(0).AsIntIn(0, frames - 1);
    // Events may share a frame but not go backwards: frames 4, 4, 7 pass, while 4, 7, 6 fail at
    // the last.
    if (!tape.events.empty() && frame < tape.events.back().frame) event.At(0).FailHere("goes back in time");
    tape.events.push_back({frame, ReadEvent(event)});
  }
}

std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // The size is asked for first, so a file that is too large is refused before any of it is
  // loaded.
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "cannot read the replay " + file.string() + ": " + ec.message();
    return std::nullopt;
  }
  if (size > ReplayFile::kLargestFile) {
    error = file.string() + " is too large for a replay (" + std::to_string(size) + " bytes)";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened leaves the stream failed without its end reached, which is the
  // case caught here.
  if (!in.good() && !in.eof()) {
    error = "cannot read the replay " + file.string();
    return std::nullopt;
  }
  return text;
}

// The parsed file with its checksum taken out, once it is a replay of our format that nobody
// changed; otherwise the reason.
std::optional<json> CheckedContent(const std::filesystem::path& file, const std::string& text, std::string& error) {
  // With exceptions turned off, a syntax error gives a discarded value, which is tested below
  // before anything else.
  json content = json::parse(text, nullptr, false);
  const std::string name = file.string();
  if (content.is_discarded() || !content.is_object() || !content.contains("strada_replay")) {
    error = name + " is not a Strada replay";
    return std::nullopt;
  }
  if (TooDeep(content)) {
    error = name + " is damaged: it nests deeper than a replay does";
    return std::nullopt;
  }
  // Checked ahead of the checksum, so a replay of another format is reported as that and not as a
  // changed file.
  if (content["strada_replay"] != ReplayFile::kFormat) {
    error = name + " is a replay of another format (this build plays format " + std::to_string(ReplayFile::kFormat) + ")";
    return std::nullopt;
  }
  const auto checksum = content.find("checksum");
  const bool hasChecksum = checksum != content.end() && checksum->is_string();
  // Copied out before the erase, after which the iterator can no longer be used.
  const std::string recorded = hasChecksum ? checksum->get<std::string>() : std::string();
  if (hasChecksum) content.erase("checksum");
  // The checksum was made without its own key, so it is compared with one made after that key is
  // gone. A missing checksum counts as a mismatch.
  if (!hasChecksum || recorded != ReplayFile::ChecksumOf(content)) {
    error = name + " was changed after it was recorded (its checksum does not match); it will not be played";
    return std::nullopt;
  }
  return content;
}

}  // namespace

// Hashes the compact dump and not the file's text, so spacing and key order in the file make no
// difference: the JSON type keeps its keys sorted. Invalid UTF-8 is replaced, where the default
// would throw.
std::string ReplayFile::ChecksumOf(const json& content) {
  return engine::Fnv1a().Add(content.dump(-1, ' ', false, json::error_handler_t::replace)).hex();
}

json ReplayFile::ToJson() const {
  return {
      {"strada_replay", kFormat},
      {"build", build},
      {"assets", assets},
      {"setup", SetupJson(setup)},
      {"stopped_by", stoppedBy},
      {"store", StoreJson(tape.store)},
      {"frames", FramesJson(tape.frameLengths)},
      {"events", EventsJson(tape.events)},
      {"report", report},
  };
}

bool ReplayFile::Write(const std::filesystem::path& file, std::string& error) const {
  json content = ToJson();
  // Computed before the key is added, since the checksum cannot cover itself.
  content["checksum"] = ChecksumOf(content);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // Uses the same replacement of invalid bytes as ChecksumOf, so what is written hashes to the
  // same checksum when it is read back.
  out << content.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
  // Closed here so that the last buffered bytes are written before the stream is tested; a disk
  // that fills up at this point would go unnoticed in the destructor.
  out.close();
  if (!out) {
    error = "cannot write the replay to " + file.string();
    return false;
  }
  return true;
}

std::optional<ReplayFile> ReplayFile::Read(const std::filesystem::path& file, const std::string& build, const std::string& assets,
                                           std::string& error) {
  const std::optional<std::string> text = ReadText(file, error);
  if (!text) return std::nullopt;
  const std::optional<json> content = CheckedContent(file, *text, error);
  if (!content) return std::nullopt;
  ReplayFile replay;
  try {
    const engine::JsonAsset root(file.string(), *content);
    replay.build = root.String("build");
    // Compared before the rest is read, so a replay from another build is named as such and not
    // reported as damaged. The assets are treated the same way.
    if (replay.build != build) {
      error = file.string() + " was recorded by " + replay.build + " and this is " + build + "; it would not play the same run";
      return std::nullopt;
    }
    replay.assets = root.String("assets");
    if (replay.assets != assets) {
      error = file.string() + " was recorded with other game data (assets " + replay.assets + ", these are " + assets +
              "); it would not play the same run";
      return std::nullopt;
    }
    replay.setup = ReadSetup(root.Child("setup"));
    replay.stoppedBy = kStops[OneOf(root.Value("stopped_by"), kStops)];
    ReadStore(root.Value("store"), replay.tape);
    ReadFrames(root.Value("frames"), replay.tape);
    ReadEvents(root.Value("events"), replay.tape);
    replay.report = root.Child("report").json();
  } catch (const engine::AssetError& e) {
    // Whatever had been read by then is dropped with `replay`, so the caller never gets a partly
    // filled tape.
    error = std::string("the replay is damaged: ").append(e.what());
    return std::nullopt;
  }
  // Switched to playing only once it is complete; GameSession::AttachTape tests this to choose
  // between feeding the input and recording it.
  replay.tape.Play();
  return replay;
}
