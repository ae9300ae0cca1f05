#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlTarget.h"
#include "engine/render/OverlayBatch.h"
#include "engine/render/QualityProfile.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderFeatures.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class MeshRenderer;
class PostEffect;
class Window;

// The OpenGL 3.3 core renderer. The world is drawn at the resolution times the quality's render
// scale: straight into the window's viewport when that is its size and no post effect grades
// it, else into an off-screen target then scaled (and graded) into the viewport. The overlays
// are drawn on top at full size.
class GlRenderer : public Renderer {
 public:
  explicit GlRenderer(Window& window);  // throws when the shaders do not build
  ~GlRenderer() override;

  bool drawsFrames() const override { return true; }
  bool RequestScreenshot(std::filesystem::path path) override;

  void Render() override;
  void EndFrame() override;  // presents the frame
  void AfterSceneChange() override;  // frees GPU copies of meshes nobody holds any more

 private:
  struct DrawItem {
    uint64_t key;  // shader, material and mesh, so equal state draws back to back
    float distance;
    MeshRenderer* renderer;
  };
  struct DynamicVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
  };
  struct UploadedMesh {
    std::weak_ptr<Mesh> mesh;
    uint32_t vao, vbo, ibo;
  };
  struct FrameState;
  struct Picture {
    const Camera* camera;
    glm::ivec4 rect;  // x, y, width, height in the main view's pixels
  };
  static constexpr int kMaxPictures = 4;

  void CreatePrograms();
  // The world program with these parts, built on first use.
  GlProgram& WorldProgram(const ShaderFeatures& features);
  GlProgram& DynamicProgram(int fogMode);
  // One view of the world into the current viewport of the off-screen target; `effects` adds
  // blob shadows, lines and particles (pictures-in-picture go without, to stay cheap).
  void DrawWorld(const Camera& camera, const QualityProfile& quality, float aspect, bool effects);
  // The enabled cameras other than `main` with a partial viewport (the first four), in draw
  // order, each into its own target; returns how many were drawn. CopyPictures puts them over
  // the main view, which is `size` pixels from `origin` in the bound framebuffer.
  int DrawPictures(const Camera* main, const QualityProfile& quality, const glm::ivec2& size);
  void CopyPictures(int count, const glm::ivec2& origin, const glm::ivec2& size);
  void FillFrameState(FrameState& frame, const Camera& camera, float aspect) const;
  void CollectSpots(FrameState& frame, int limit) const;
  void DrawSky(const FrameState& frame);
  void CollectMeshes(const FrameState& frame, float drawDistance, float farClip);
  void DrawMeshes(const FrameState& frame, size_t begin, size_t end);
  void SetFrameUniforms(GlProgram& program, const FrameState& frame, bool lit);
  void BindMesh(const std::shared_ptr<Mesh>& mesh);
  void BuildDynamicGeometry(const FrameState& frame, bool shadows);
  void DrawDynamic(const FrameState& frame);
  void DrawOverlays();
  void BindTexture(const Texture* texture);
  void PresentTarget(const PostEffect* effect);
  void WriteScreenshot();

  Window& window_;
  uint32_t contextId_;
  uint64_t passCounter_ = 0;  // world passes drawn, so shared uniforms are set once per pass
  std::array<std::unique_ptr<GlProgram>, ShaderFeatures::kCount> world_;
  std::array<std::unique_ptr<GlProgram>, 4> dynamic_;  // by fog mode
  std::unique_ptr<GlProgram> sky_, post_, copy_, overlay_, solidOverlay_;
  std::shared_ptr<Mesh> skyDome_;
  GlTarget target_;  // the main view, unless it is drawn straight into the window
  std::array<GlTarget, kMaxPictures> pictureTargets_;
  Picture pictures_[kMaxPictures] = {};
  uint32_t dynamicVao_ = 0, dynamicVbo_ = 0, overlayVao_ = 0, overlayVbo_ = 0, emptyVao_ = 0;
  std::vector<DrawItem> items_;
  std::vector<DynamicVertex> dynamicVertices_;
  size_t shadowVertexCount_ = 0;
  std::vector<UploadedMesh> uploaded_;
  OverlayBatch overlayBatch_;
  Texture white_{1, 1};
  std::filesystem::path screenshotPath_;
  const Material* skyMaterial_ = nullptr;  // the sky whose "_Rotation" slot is cached
  int skyRotationSlot_ = -1;
};

}  // namespace engine
