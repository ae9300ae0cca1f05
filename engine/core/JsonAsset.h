#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// A malformed or missing asset; the message names the file and the field.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Typed, checked access to one JSON object inside an asset file.
class JsonAsset {
 public:
  JsonAsset(std::string file, const nlohmann::json& node, std::string path = {})
      : file_(std::move(file)), node_(&node), path_(std::move(path)) {}

  const std::string& file() const { return file_; }
  const nlohmann::json& json() const { return *node_; }
  bool Has(std::string_view field) const;

  float Float(std::string_view field) const;
  float Float(std::string_view field, float fallback) const;
  int Int(std::string_view field) const;
  int Int(std::string_view field, int fallback) const;
  bool Bool(std::string_view field) const;
  bool Bool(std::string_view field, bool fallback) const;
  std::string String(std::string_view field) const;
  std::string String(std::string_view field, std::string fallback) const;
  Vec3 Vector3(std::string_view field) const;  // [x, y, z]
  Vec4 Color(std::string_view field) const;    // [r, g, b] or [r, g, b, a], 0..1
  JsonAsset Child(std::string_view field) const;
  // Elements of an array field, each as an asset node (objects) or raw json.
  size_t ArraySize(std::string_view field) const;
  JsonAsset Element(std::string_view field, size_t index) const;

  [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;

 private:
  const nlohmann::json& Field(std::string_view field) const;
  std::string FieldPath(std::string_view field) const;

  std::string file_;
  const nlohmann::json* node_;
  std::string path_;
};

}  // namespace engine
