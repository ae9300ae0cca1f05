#pragma once
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A malformed or missing asset; the message names the file and the field.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Typed, checked access to one JSON value inside an asset file. Every read checks type and
// range before converting, so no value of a damaged or hostile file wraps, turns infinite or
// drives a loop without end: whole numbers must fit an int (or the range asked for), floats
// must be finite and fit a float (or the range asked for), colour channels lie in 0..1, and
// lists and texts have upper bounds. Failures throw AssetError naming the file and the field's
// path ("cars[2].build.mass").
//
// Field readers (Float("mass")) read a field of an object node; node readers (AsFloat()) read
// the node itself, for the elements of a list. Forms with a fallback read it when the field is
// absent, and still check a field that is present.
class JsonAsset {
 public:
  static constexpr size_t kMostElements = 4096;  // in any one list
  static constexpr size_t kLongestText = 1024;   // bytes in any one text

  JsonAsset(std::string file, const nlohmann::json& node, std::string path = {})
      : file_(std::move(file)), node_(&node), path_(std::move(path)) {}

  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  const nlohmann::json& json() const { return *node_; }
  bool Has(std::string_view field) const;

  float Float(std::string_view field) const;
  float Float(std::string_view field, float fallback) const;
  float FloatIn(std::string_view field, float min, float max) const;
  float FloatIn(std::string_view field, float min, float max, float fallback) const;
  int Int(std::string_view field) const;
  int Int(std::string_view field, int fallback) const;
  int IntIn(std::string_view field, int min, int max) const;
  int IntIn(std::string_view field, int min, int max, int fallback) const;
  bool Bool(std::string_view field) const;
  bool Bool(std::string_view field, bool fallback) const;
  std::string String(std::string_view field) const;
  std::string String(std::string_view field, std::string fallback) const;
  Vec3 Vector3(std::string_view field) const;                        // [x, y, z]
  Vec3 Vector3In(std::string_view field, float min, float max) const;  // each of x, y, z within
  Vec4 Color(std::string_view field) const;  // [r, g, b] or [r, g, b, a], each 0..1
  std::vector<std::string> Texts(std::string_view field) const;  // a list of texts
  JsonAsset Child(std::string_view field) const;                  // an object
  JsonAsset Value(std::string_view field) const;                  // of any type
  // Elements of a list field: at most kMostElements, or `min` to `max`.
  size_t ArraySize(std::string_view field) const;
  size_t ArraySize(std::string_view field, size_t min, size_t max) const;
  JsonAsset Element(std::string_view field, size_t index) const;

  float AsFloat() const;
  float AsFloatIn(float min, float max) const;
  double AsDoubleIn(double min, double max) const;  // finite, for values kept to the last digit
  uint64_t AsUnsigned() const;                      // a whole number from 0 to 2^64 - 1
  int AsIntIn(int min, int max) const;
  bool AsBool() const;
  std::string AsString() const;
  Vec3 AsVector3In(float min, float max) const;
  Vec4 AsColor() const;
  size_t AsListOf(size_t min, size_t max) const;  // the node is a list of min..max elements
  JsonAsset At(size_t index) const;               // element of a list node

  [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;
  [[noreturn]] void FailHere(std::string_view problem) const;

 private:
  std::string FieldPath(std::string_view field) const;

  std::string file_;
  const nlohmann::json* node_;
  std::string path_;
};

}  // namespace engine
