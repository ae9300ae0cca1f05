#include "game/session/ReplayFile.h"

#include <array>
#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/core/Fnv1a.h"
#include "engine/input/InputTypes.h"
#include "engine/input/Key.h"

using engine::InputEvent;
using nlohmann::json;

namespace {

constexpr int kDeepest = 32;  // nesting of arrays and objects a replay ever needs
constexpr size_t kLongestText = 64 * 1024;
constexpr double kMostSeconds = 1e6;
constexpr float kFarthest = 1e6f;  // pointer positions, axis values, tilt

using Type = InputEvent::Type;
constexpr std::array<std::pair<Type, const char*>, 15> kEventNames{{
    {Type::KeyDown, "key_down"},       {Type::KeyUp, "key_up"},           {Type::MouseDown, "mouse_down"},
    {Type::MouseUp, "mouse_up"},       {Type::MouseMove, "mouse_move"},   {Type::TouchBegin, "touch_begin"},
    {Type::TouchMove, "touch_move"},   {Type::TouchEnd, "touch_end"},     {Type::TouchCancel, "touch_cancel"},
    {Type::AxisValue, "axis"},         {Type::ButtonDown, "button_down"}, {Type::ButtonUp, "button_up"},
    {Type::Tilt, "tilt"},              {Type::ReleaseAll, "release_all"}, {Type::Focus, "focus"},
}};
constexpr std::array<const char*, 4> kStops{"frames", "seconds", "caller", "quit"};

const char* NameOf(Type type) {
  for (const auto& [t, name] : kEventNames) {
    if (t == type) return name;
  }
  return "?";
}

// Something in the file is not what a replay holds; `what` names where.
class Damaged : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Strict reads of one node: type and range checked, with the node's place for the message.
class Node {
 public:
  Node(const json& value, std::string path) : value_(value), path_(std::move(path)) {}

  [[noreturn]] void Fail(const std::string& problem) const { throw Damaged(path_ + " " + problem); }
  Node Field(const char* name) const {
    if (!value_.is_object()) Fail("is not an object");
    const auto it = value_.find(name);
    if (it == value_.end()) throw Damaged(path_ + "." + name + " is missing");
    return {*it, path_ + "." + name};
  }
  bool IsNull() const { return value_.is_null(); }
  size_t List(size_t most) const {
    if (!value_.is_array()) Fail("is not a list");
    if (value_.size() > most) Fail("has more than " + std::to_string(most) + " entries");
    return value_.size();
  }
  size_t Tuple(size_t size) const {
    if (!value_.is_array() || value_.size() != size) Fail("is not a list of " + std::to_string(size));
    return size;
  }
  Node At(size_t index) const { return {value_[index], path_ + "[" + std::to_string(index) + "]"}; }
  int64_t Whole(int64_t min, int64_t max) const {
    if (!value_.is_number_integer()) Fail("is not a whole number");
    if (value_.is_number_unsigned() && value_.get<uint64_t>() > static_cast<uint64_t>(max)) Fail("is too large");
    const int64_t n = value_.get<int64_t>();
    if (n < min || n > max) Fail("is not from " + std::to_string(min) + " to " + std::to_string(max));
    return n;
  }
  uint64_t Unsigned() const {
    if (!value_.is_number_unsigned()) Fail("is not a whole number from 0");
    return value_.get<uint64_t>();
  }
  double Number(double min, double max) const {
    if (!value_.is_number()) Fail("is not a number");
    const double n = value_.get<double>();
    if (!std::isfinite(n) || n < min || n > max) Fail("is out of range");
    return n;
  }
  bool Flag() const {
    if (!value_.is_boolean()) Fail("is not true or false");
    return value_.get<bool>();
  }
  std::string Text(size_t longest) const {
    if (!value_.is_string()) Fail("is not a text");
    if (value_.get_ref<const std::string&>().size() > longest) Fail("is too long");
    return value_.get<std::string>();
  }
  template <size_t N>
  size_t OneOf(const std::array<const char*, N>& names) const {
    const std::string text = Text(32);
    for (size_t i = 0; i < N; ++i) {
      if (text == names[i]) return i;
    }
    Fail("is not a known name");
  }

 private:
  const json& value_;
  std::string path_;
};

// Nesting deeper than kDeepest is refused before anything walks the tree recursively.
bool TooDeep(const json& root) {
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
    hex += kDigits[static_cast<uint8_t>(c) >> 4];
    hex += kDigits[static_cast<uint8_t>(c) & 15];
  }
  return hex;
}

std::string FromHex(const Node& node) {
  const std::string hex = node.Text(2 * kLongestText);
  if (hex.size() % 2 != 0) node.Fail("is not hex digits");
  const auto digit = [&node](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    node.Fail("is not hex digits");
  };
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) bytes += static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
  return bytes;
}

json StoreJson(const std::vector<engine::PreferenceDatabase::Row>& rows) {
  json list = json::array();
  for (const auto& [key, value] : rows) {
    if (const int* i = std::get_if<int>(&value)) list.push_back({key, "int", *i});
    if (const float* f = std::get_if<float>(&value)) list.push_back({key, "float", std::bit_cast<uint32_t>(*f)});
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
  for (size_t i = 0; i < lengths.size();) {
    size_t j = i;
    while (j < lengths.size() && std::bit_cast<uint32_t>(lengths[j]) == std::bit_cast<uint32_t>(lengths[i])) ++j;
    list.push_back({j - i, lengths[i]});
    i = j;
  }
  return list;
}

json EventsJson(const std::vector<ReplayTape::Event>& events) {
  json list = json::array();
  for (const ReplayTape::Event& e : events) {
    const InputEvent& ev = e.event;
    list.push_back({e.frame, NameOf(ev.type), static_cast<int>(ev.key), ev.index, ev.source, ev.value.x, ev.value.y, ev.value.z});
  }
  return list;
}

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

ReplayFile::Setup ReadSetup(const Node& node) {
  ReplayFile::Setup s;
  s.stage = node.Field("stage").Text(64);
  s.car = static_cast<int>(node.Field("car").Whole(0, 1000));
  s.seed = node.Field("seed").Unsigned();
  s.unlockAll = node.Field("unlock_all").Flag();
  if (const Node frames = node.Field("frames"); !frames.IsNull()) {
    s.frames = static_cast<int>(frames.Whole(1, std::numeric_limits<int>::max()));
  }
  if (const Node seconds = node.Field("seconds"); !seconds.IsNull()) s.seconds = seconds.Number(1e-6, kMostSeconds);
  s.stopAfterResult = node.Field("stop_after_result").Flag();
  const Node screen = node.Field("screen");
  screen.Tuple(2);
  s.screenWidth = static_cast<int>(screen.At(0).Whole(1, 16384));
  s.screenHeight = static_cast<int>(screen.At(1).Whole(1, 16384));
  s.driver = node.Field("driver").Text(64);
  return s;
}

void ReadStore(const Node& node, ReplayTape& tape) {
  static constexpr std::array<const char*, 4> kKinds{"int", "float", "text", "bytes"};
  const size_t count = node.List(ReplayFile::kMostStoreKeys);
  tape.store.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const Node row = node.At(i);
    row.Tuple(3);
    std::string key = row.At(0).Text(1024);
    if (key.empty() || (!tape.store.empty() && key <= tape.store.back().first)) row.At(0).Fail("is not in order of keys");
    const Node value = row.At(2);
    switch (row.At(1).OneOf(kKinds)) {
      case 0: tape.store.emplace_back(std::move(key), static_cast<int>(value.Whole(INT32_MIN, INT32_MAX))); break;
      case 1: tape.store.emplace_back(std::move(key), std::bit_cast<float>(static_cast<uint32_t>(value.Whole(0, UINT32_MAX)))); break;
      case 2: tape.store.emplace_back(std::move(key), value.Text(kLongestText)); break;
      default: tape.store.emplace_back(std::move(key), FromHex(value)); break;
    }
  }
}

void ReadFrames(const Node& node, ReplayTape& tape) {
  const size_t runs = node.List(ReplayFile::kMostFrames);
  tape.frameLengths.clear();
  for (size_t i = 0; i < runs; ++i) {
    const Node run = node.At(i);
    run.Tuple(2);
    const auto count = static_cast<size_t>(run.At(0).Whole(1, static_cast<int64_t>(ReplayFile::kMostFrames)));
    const auto length = static_cast<float>(run.At(1).Number(0.0, 1.0));
    if (tape.frameLengths.size() + count > ReplayFile::kMostFrames) run.Fail("makes more frames than a replay holds");
    tape.frameLengths.insert(tape.frameLengths.end(), count, length);
  }
}

InputEvent ReadEvent(const Node& node) {
  static const std::array<const char*, kEventNames.size()> names = [] {
    std::array<const char*, kEventNames.size()> n{};
    for (size_t i = 0; i < kEventNames.size(); ++i) n[i] = kEventNames[i].second;
    return n;
  }();
  InputEvent e;
  e.type = kEventNames[node.At(1).OneOf(names)].first;
  e.key = static_cast<engine::Key>(node.At(2).Whole(0, engine::kKeyCount - 1));
  e.index = static_cast<int>(node.At(3).Whole(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  e.source = static_cast<int>(node.At(4).Whole(0, engine::kAxisSourceCount - 1));
  for (int axis = 0; axis < 3; ++axis) e.value[axis] = static_cast<float>(node.At(5 + static_cast<size_t>(axis)).Number(-kFarthest, kFarthest));
  return e;
}

void ReadEvents(const Node& node, ReplayTape& tape) {
  const size_t count = node.List(ReplayFile::kMostEvents);
  const int frames = static_cast<int>(tape.frameLengths.size());
  tape.events.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const Node event = node.At(i);
    event.Tuple(8);
    const int frame = static_cast<int>(event.At(0).Whole(0, frames - 1));
    if (!tape.events.empty() && frame < tape.events.back().frame) event.At(0).Fail("goes back in time");
    tape.events.push_back({frame, ReadEvent(event)});
  }
}

std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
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
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    error = "cannot read the replay " + file.string();
    return std::nullopt;
  }
  return text;
}

// The parsed file with its checksum taken out, once it is a replay of our format that nobody
// changed; otherwise the reason.
std::optional<json> CheckedContent(const std::filesystem::path& file, const std::string& text, std::string& error) {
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
  if (content["strada_replay"] != ReplayFile::kFormat) {
    error = name + " is a replay of another format (this build plays format " + std::to_string(ReplayFile::kFormat) + ")";
    return std::nullopt;
  }
  const auto checksum = content.find("checksum");
  const bool hasChecksum = checksum != content.end() && checksum->is_string();
  const std::string recorded = hasChecksum ? checksum->get<std::string>() : std::string();
  if (hasChecksum) content.erase("checksum");
  if (!hasChecksum || recorded != ReplayFile::ChecksumOf(content)) {
    error = name + " was changed after it was recorded (its checksum does not match); it will not be played";
    return std::nullopt;
  }
  return content;
}

}  // namespace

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
  content["checksum"] = ChecksumOf(content);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << content.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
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
    const Node root(*content, "replay");
    replay.build = root.Field("build").Text(256);
    if (replay.build != build) {
      error = file.string() + " was recorded by " + replay.build + " and this is " + build + "; it would not play the same run";
      return std::nullopt;
    }
    replay.assets = root.Field("assets").Text(64);
    if (replay.assets != assets) {
      error = file.string() + " was recorded with other game data (assets " + replay.assets + ", these are " + assets +
              "); it would not play the same run";
      return std::nullopt;
    }
    replay.setup = ReadSetup(root.Field("setup"));
    replay.stoppedBy = kStops[root.Field("stopped_by").OneOf(kStops)];
    ReadStore(root.Field("store"), replay.tape);
    ReadFrames(root.Field("frames"), replay.tape);
    ReadEvents(root.Field("events"), replay.tape);
    const Node report = root.Field("report");
    replay.report = content->at("report");
    if (!replay.report.is_object()) report.Fail("is not an object");
  } catch (const Damaged& e) {
    error = file.string() + " is damaged: " + e.what();
    return std::nullopt;
  }
  replay.tape.Play();
  return replay;
}
