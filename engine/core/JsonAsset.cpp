#include "engine/core/JsonAsset.h"

namespace engine {

std::string JsonAsset::FieldPath(std::string_view field) const {
  return path_.empty() ? std::string(field) : path_ + "." + std::string(field);
}

void JsonAsset::Fail(std::string_view field, std::string_view problem) const {
  throw AssetError(file_ + ": field '" + FieldPath(field) + "': " + std::string(problem));
}

bool JsonAsset::Has(std::string_view field) const {
  return node_->is_object() && node_->contains(std::string(field));
}

const nlohmann::json& JsonAsset::Field(std::string_view field) const {
  if (!node_->is_object()) Fail(field, "parent is not an object");
  auto it = node_->find(std::string(field));
  if (it == node_->end()) Fail(field, "missing");
  return *it;
}

float JsonAsset::Float(std::string_view field) const {
  const auto& v = Field(field);
  if (!v.is_number()) Fail(field, "expected a number");
  return v.get<float>();
}

float JsonAsset::Float(std::string_view field, float fallback) const { return Has(field) ? Float(field) : fallback; }

int JsonAsset::Int(std::string_view field) const {
  const auto& v = Field(field);
  if (!v.is_number_integer()) Fail(field, "expected an integer");
  return v.get<int>();
}

int JsonAsset::Int(std::string_view field, int fallback) const { return Has(field) ? Int(field) : fallback; }

bool JsonAsset::Bool(std::string_view field) const {
  const auto& v = Field(field);
  if (!v.is_boolean()) Fail(field, "expected true or false");
  return v.get<bool>();
}

bool JsonAsset::Bool(std::string_view field, bool fallback) const { return Has(field) ? Bool(field) : fallback; }

std::string JsonAsset::String(std::string_view field) const {
  const auto& v = Field(field);
  if (!v.is_string()) Fail(field, "expected a text");
  return v.get<std::string>();
}

std::string JsonAsset::String(std::string_view field, std::string fallback) const {
  return Has(field) ? String(field) : std::move(fallback);
}

Vec3 JsonAsset::Vector3(std::string_view field) const {
  const auto& v = Field(field);
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
    Fail(field, "expected [x, y, z]");
  }
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

Vec4 JsonAsset::Color(std::string_view field) const {
  const auto& v = Field(field);
  const bool shaped = v.is_array() && (v.size() == 3 || v.size() == 4);
  if (!shaped) Fail(field, "expected [r, g, b] or [r, g, b, a]");
  for (const auto& c : v) {
    if (!c.is_number()) Fail(field, "expected numbers from 0 to 1");
  }
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
}

JsonAsset JsonAsset::Child(std::string_view field) const {
  const auto& v = Field(field);
  if (!v.is_object()) Fail(field, "expected an object");
  return JsonAsset(file_, v, FieldPath(field));
}

size_t JsonAsset::ArraySize(std::string_view field) const {
  const auto& v = Field(field);
  if (!v.is_array()) Fail(field, "expected a list");
  return v.size();
}

JsonAsset JsonAsset::Element(std::string_view field, size_t index) const {
  const auto& v = Field(field);
  if (!v.is_array() || index >= v.size()) Fail(field, "list too short");
  return JsonAsset(file_, v[index], FieldPath(field) + "[" + std::to_string(index) + "]");
}

}  // namespace engine
