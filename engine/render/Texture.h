#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// An RGBA8 image in memory; row 0 is uploaded first and sits at v = 0. The renderer uploads
// it on first use and again after MarkChanged.
class Texture {
 public:
  Texture(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width * height) * 4, 0) {}

  int width() const { return width_; }
  int height() const { return height_; }
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  void MarkChanged() { ++version_; }
  uint32_t version() const { return version_; }

  struct GpuHandle {
    uint32_t texture = 0;
    uint32_t uploadedVersion = ~0u;
    uint32_t context = 0;
  };
  mutable GpuHandle gpu;  // renderer use

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  uint32_t version_ = 0;
};

}  // namespace engine
