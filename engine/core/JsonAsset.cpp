/*
 * Reads typed values out of a JSON tree and turns a wrong shape, type or range into an AssetError
 * that names the file and the path to the value. A field accessor goes through Value, which finds
 * the member and returns a JsonAsset for it with a longer path; an As method then checks that node
 * and converts it. Overloads with a fallback ask Has first, so the fallback covers an absent field
 * alone: a present but malformed one still throws. Fallbacks are returned as given, without the
 * range check.
 */
#include "engine/core/JsonAsset.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace engine {

namespace {

constexpr double kFloatMax = std::numeric_limits<float>::max();

// Short enough for a message: 1e+30, not thirty-one digits.
std::string Short(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string RangeText(double min, double max) { return "expected " + Short(min) + " to " + Short(max); }
std::string RangeText(int min, int max) { return "expected " + std::to_string(min) + " to " + std::to_string(max); }

}  // namespace

std::string JsonAsset::FieldPath(std::string_view field) const {
  return path_.empty() ? std::string(field) : path_ + "." + std::string(field);
}

// With path_ at wheels[2] and the field radius, the message names wheels[2].radius.
void JsonAsset::Fail(std::string_view field, std::string_view problem) const {
  throw AssetError(file_ + ": field '" + FieldPath(field) + "': " + std::string(problem));
}

// Reports the current node itself; the root has an empty path, so its message names the file
// alone.
void JsonAsset::FailHere(std::string_view problem) const {
  if (path_.empty()) throw AssetError(file_ + ": " + std::string(problem));
  throw AssetError(file_ + ": field '" + path_ + "': " + std::string(problem));
}

// A field holding null counts as present, so it fails the type check rather than taking the
// fallback.
bool JsonAsset::Has(std::string_view field) const {
  return node_->is_object() && node_->contains(std::string(field));
}

JsonAsset JsonAsset::Value(std::string_view field) const {
  if (!node_->is_object()) FailHere("expected an object");
  auto it = node_->find(std::string(field));
  if (it == node_->end()) Fail(field, "missing");
  return JsonAsset(file_, *it, FieldPath(field));
}

float JsonAsset::AsFloat() const {
  if (!node_->is_number()) FailHere("expected a number");
  const double v = node_->get<double>();
  // 1e39 is a finite double but lies above the float maximum near 3.4e38, so it is refused before
  // the cast could overflow.
  if (!std::isfinite(v) || std::fabs(v) > kFloatMax) FailHere("the number " + Short(v) + " is out of range");
  return static_cast<float>(v);
}

float JsonAsset::AsFloatIn(float min, float max) const {
  const float v = AsFloat();
  if (v < min || v > max) FailHere(RangeText(static_cast<double>(min), static_cast<double>(max)) + ", found " + Short(v));
  return v;
}

double JsonAsset::AsDoubleIn(double min, double max) const {
  if (!node_->is_number()) FailHere("expected a number");
  const double v = node_->get<double>();
  // The finite test stands apart because NaN makes both comparisons false and would pass them.
  if (!std::isfinite(v) || v < min || v > max) FailHere(RangeText(min, max) + ", found " + Short(v));
  return v;
}

uint64_t JsonAsset::AsUnsigned() const {
  // An integer may be stored as signed or unsigned, so a signed one is accepted if it is not
  // negative; 5.0 is stored as a float and is refused.
  if (!node_->is_number_integer() || (!node_->is_number_unsigned() && node_->get<int64_t>() < 0)) {
    FailHere("expected a whole number from 0");
  }
  return node_->get<uint64_t>();
}

int JsonAsset::AsIntIn(int min, int max) const {
  if (!node_->is_number_integer()) FailHere("expected a whole number");
  // Compared before converting, so 4294967300 is refused rather than read as 4.
  const bool beyondInt64 = node_->is_number_unsigned() && node_->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
  // Above INT64_MAX a signed read would wrap: 18446744073709551615 would come out as -1 and pass a
  // range of -1 to 10.
  const int64_t v = beyondInt64 ? INT64_MAX : node_->get<int64_t>();
  if (beyondInt64 || v < min || v > max) {
    FailHere(RangeText(min, max) + ", found " + (beyondInt64 ? Short(node_->get<double>()) : std::to_string(v)));
  }
  return static_cast<int>(v);
}

bool JsonAsset::AsBool() const {
  if (!node_->is_boolean()) FailHere("expected true or false");
  return node_->get<bool>();
}

std::string JsonAsset::AsString() const {
  if (!node_->is_string()) FailHere("expected a text");
  const auto& text = node_->get_ref<const std::string&>();
  // The limit counts bytes, not characters, and is tested before the text is copied.
  if (text.size() > kLongestText) FailHere("a text of " + std::to_string(text.size()) + " bytes is too long");
  return text;
}

size_t JsonAsset::AsListOf(size_t min, size_t max) const {
  if (!node_->is_array()) FailHere("expected a list");
  const size_t n = node_->size();
  if (n < min || n > max) {
    FailHere("expected " + std::to_string(min) + " to " + std::to_string(max) + " elements, found " + std::to_string(n));
  }
  return n;
}

// A list of 3 takes indices 0 to 2. The index joins the path, so a later error names the element.
JsonAsset JsonAsset::At(size_t index) const {
  if (!node_->is_array() || index >= node_->size()) FailHere("list too short");
  return JsonAsset(file_, (*node_)[index], path_ + "[" + std::to_string(index) + "]");
}

Vec3 JsonAsset::AsVector3In(float min, float max) const {
  if (!node_->is_array() || node_->size() != 3) FailHere("expected [x, y, z]");
  return {At(0).AsFloatIn(min, max), At(1).AsFloatIn(min, max), At(2).AsFloatIn(min, max)};
}

Vec4 JsonAsset::AsColor() const {
  if (!node_->is_array() || (node_->size() != 3 && node_->size() != 4)) FailHere("expected [r, g, b] or [r, g, b, a]");
  const auto channel = [this](size_t i) { return At(i).AsFloatIn(0.0f, 1.0f); };
  // Three channels mean opaque: [1, 0, 0] gets alpha 1.
  return {channel(0), channel(1), channel(2), node_->size() == 4 ? channel(3) : 1.0f};
}

float JsonAsset::Float(std::string_view field) const { return Value(field).AsFloat(); }
float JsonAsset::Float(std::string_view field, float fallback) const { return Has(field) ? Float(field) : fallback; }
float JsonAsset::FloatIn(std::string_view field, float min, float max) const { return Value(field).AsFloatIn(min, max); }
float JsonAsset::FloatIn(std::string_view field, float min, float max, float fallback) const {
  return Has(field) ? FloatIn(field, min, max) : fallback;
}

int JsonAsset::Int(std::string_view field) const {
  return IntIn(field, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}
int JsonAsset::Int(std::string_view field, int fallback) const { return Has(field) ? Int(field) : fallback; }
int JsonAsset::IntIn(std::string_view field, int min, int max) const { return Value(field).AsIntIn(min, max); }
int JsonAsset::IntIn(std::string_view field, int min, int max, int fallback) const {
  return Has(field) ? IntIn(field, min, max) : fallback;
}

bool JsonAsset::Bool(std::string_view field) const { return Value(field).AsBool(); }
bool JsonAsset::Bool(std::string_view field, bool fallback) const { return Has(field) ? Bool(field) : fallback; }

std::string JsonAsset::String(std::string_view field) const { return Value(field).AsString(); }
std::string JsonAsset::String(std::string_view field, std::string fallback) const {
  return Has(field) ? String(field) : std::move(fallback);
}

Vec3 JsonAsset::Vector3(std::string_view field) const {
  // The full float range adds no limit beyond the one AsFloat already sets.
  return Value(field).AsVector3In(-static_cast<float>(kFloatMax), static_cast<float>(kFloatMax));
}
Vec3 JsonAsset::Vector3In(std::string_view field, float min, float max) const {
  return Value(field).AsVector3In(min, max);
}
Vec4 JsonAsset::Color(std::string_view field) const { return Value(field).AsColor(); }

std::vector<std::string> JsonAsset::Texts(std::string_view field) const {
  // Held for the whole loop, so the field is looked up once; a bad second entry is reported under
  // the field's path plus [1].
  const JsonAsset list = Value(field);
  const size_t n = list.AsListOf(0, kMostElements);
  std::vector<std::string> texts;
  texts.reserve(n);
  for (size_t i = 0; i < n; ++i) texts.push_back(list.At(i).AsString());
  return texts;
}

// Checked here because Has answers false on anything but an object, so reading optional fields
// from a number or a list would quietly yield their fallbacks.
JsonAsset JsonAsset::Child(std::string_view field) const {
  JsonAsset child = Value(field);
  if (!child.json().is_object()) Fail(field, "expected an object");
  return child;
}

size_t JsonAsset::ArraySize(std::string_view field) const { return ArraySize(field, 0, kMostElements); }
// A missing list is an error here, even when min is 0.
size_t JsonAsset::ArraySize(std::string_view field, size_t min, size_t max) const {
  return Value(field).AsListOf(min, max);
}

JsonAsset JsonAsset::Element(std::string_view field, size_t index) const { return Value(field).At(index); }

}  // namespace engine
