#pragma once
#include <cstdint>

namespace engine {

// An off-screen picture: a colour texture (sampled linearly, clamped) and a depth buffer in
// one framebuffer. Needs a current GL context for its whole life.
class GlTarget {
 public:
  GlTarget() = default;
  ~GlTarget();
  GlTarget(const GlTarget&) = delete;
  GlTarget& operator=(const GlTarget&) = delete;

  // Makes the buffers this size (kept while the size stays) and binds the framebuffer.
  void Bind(int width, int height);

  uint32_t framebuffer() const { return fbo_; }
  uint32_t color() const { return color_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
