/*
 * Draws a frame with OpenGL from the live lists of cameras, lights, meshes and effects. Render
 * draws the picture-in-picture cameras into targets of their own, then the main view into the
 * window or an offscreen target, lays the pictures over it, presents the target if there is one
 * and adds the overlays. DrawWorld is the pass both kinds of camera share: it gathers per-pass
 * values in FrameState, culls and sorts meshes into items_, then draws. Meshes and textures are
 * uploaded on first use and again when their version changes. EndFrame comes after Render and
 * shows the result.
 */
#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlaySource.h"
#include "engine/render/LensFlare.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Precipitation.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/ViewDepthCull.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

// Sizes the spot arrays in FrameState and CollectSpots, which cuts a higher quality limit down to
// it.
constexpr int kMaxSpots = 8;
// Counts up with each renderer, so a mesh or texture uploaded by one is not taken for uploaded by
// the next, whose context has other object names.
uint32_t nextContextId = 1;
// The bend values are read here too because CollectMeshes must cull by the bent position, not the
// one in the transform.
const GlobalShaderFloat kCurvatureX{"_CurvatureX"};
const GlobalShaderFloat kCurvatureY{"_CurvatureY"};
const GlobalShaderFloat kBendStart{"_Dist"};
const GlobalShaderFloat kWetness{"_Wetness"};
constexpr int kSkySegments = 40;  // 8 to each of the sky's five bands

// Where the sky meets the ground; the sky dome stops just below it, so the picture is cleared
// to it.
Vec3 HorizonColor() {
  const RenderSettings& settings = RenderSettings::Get();
  const Color tint = settings.skybox ? settings.skybox->color() : colors::white;
  // With fog the horizon is the fog colour. Without it the sky tint is taken 35 % of the way to
  // white: a channel of 0.4 becomes 0.4 × 0.65 + 0.35 = 0.61.
  return settings.fog ? Vec3(settings.fogColor) : glm::mix(Vec3(tint), Vec3(1.0f), 0.35f);
}

// glClear ignores the viewport and fills the whole bound target. It does obey the depth mask, so
// depth writes must be on when this is called.
void ClearToHorizon() {
  const Vec3 horizon = HorizonColor();
  glClearColor(horizon.r, horizon.g, horizon.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

struct SpotCandidate {
  float distance;
  const Light* light;
};

}  // namespace

// What one DrawWorld pass needs to know about its camera, lights, fog and surroundings. It is
// built anew for each pass, so the defaults are what a scene without a sun or fog gets: black
// sunlight and fog mode 0.
struct GlRenderer::FrameState {
  // Ties uploaded uniforms to a pass: a program whose frameUniformsStamp equals it already holds
  // these values.
  uint64_t stamp = 0;
  Mat4 viewProjection{1.0f};
  Vec3 cameraPosition{0.0f};
  Vec3 cameraRight{1, 0, 0};
  Vec3 cameraUp{0, 1, 0};
  Vec3 cameraForward{0, 0, 1};
  Vec3 sunDirection{0, -1, 0};
  Vec3 sunColor{0.0f};
  int spotCount = 0;
  Vec4 spotPosition[kMaxSpots];
  Vec4 spotDirection[kMaxSpots];
  Vec3 spotColor[kMaxSpots];
  int fogMode = 0;  // 0 none, else 1 + FogMode
  bool wet = false;
  Vec3 fogParams{0.0f};
  Vec3 horizonColor{0.0f};
  Vec3 environmentSky{0.0f}, environmentHorizon{0.0f}, environmentGround{0.0f};  // what shiny surfaces mirror
};

GlRenderer::GlRenderer(Window& window) : window_(window), contextId_(nextContextId++) {
  // The context must be current before the first GL call, and building the programs already makes
  // some.
  window_.MakeCurrent();
  CreatePrograms();
  glGenVertexArrays(1, &dynamicVao_);
  glGenBuffers(1, &dynamicVbo_);
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  // The vertex array remembers these pointers together with the buffer bound now, so later frames
  // just refill the buffer. The overlay array below works the same way.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), reinterpret_cast<void*>(offsetof(DynamicVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), reinterpret_cast<void*>(offsetof(DynamicVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), reinterpret_cast<void*>(offsetof(DynamicVertex, color)));

  glGenVertexArrays(1, &overlayVao_);
  glGenBuffers(1, &overlayVbo_);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, color)));

  // A core profile refuses to draw without a vertex array, even when the shader takes no vertex
  // data. The three-vertex full-screen passes bind this one.
  glGenVertexArrays(1, &emptyVao_);
  glBindVertexArray(0);
  // One opaque white pixel, which BindTexture uses in place of a null texture.
  white_.pixels().assign(4, 255);
  // Starting capacities, not limits; they spare the first frames repeated growth.
  items_.reserve(1024);
  dynamicVertices_.reserve(8192);
}

// Needs this renderer's context current. Buffers of meshes that are still alive go too; their
// handles keep this contextId_, so another renderer sees a foreign id and uploads them again.
GlRenderer::~GlRenderer() {
  for (const UploadedMesh& m : uploaded_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteVertexArrays(1, &dynamicVao_);
  glDeleteBuffers(1, &dynamicVbo_);
  glDeleteVertexArrays(1, &overlayVao_);
  glDeleteBuffers(1, &overlayVbo_);
  glDeleteVertexArrays(1, &emptyVao_);
}

namespace {

// Composes both stages with the same defines and links them. It throws when a stage fails, as
// GlProgram does.
std::unique_ptr<GlProgram> BuildProgram(const char* vertex, const char* fragment, const std::string& defines, const char* name) {
  using namespace ShaderSource;
  constexpr auto gl = ShaderDialect::Desktop330;
  return std::make_unique<GlProgram>(Compose(vertex, ShaderStage::Vertex, gl, defines),
                                     Compose(fragment, ShaderStage::Fragment, gl, defines), name);
}

}  // namespace

void GlRenderer::CreatePrograms() {
  using namespace ShaderSource;
  // The world's programs are built as their parts are first needed; build the plainest now,
  // so a shader that does not compile stops the renderer at once.
  WorldProgram({});
  WorldProgram({.lit = true});
  DynamicProgram(0);
  sky_ = BuildProgram(kSkyVertex, kSkyFragment, {}, "sky");
  post_ = BuildProgram(kPostVertex, kPostFragment, {}, "post");
  copy_ = BuildProgram(kPostVertex, kCopyFragment, {}, "copy");
  overlay_ = BuildProgram(kOverlayVertex, kOverlayFragment, {}, "overlay");
  solidOverlay_ = BuildProgram(kOverlayVertex, kSolidOverlayFragment, {}, "solid overlay");
  skyDome_ = MeshBuilder::SkyDome(kSkySegments);
}

// Returns the program for a set of features and builds it on first use, so a new combination
// compiles in the middle of a frame. If that throws, the slot stays empty and the next call tries
// again.
GlProgram& GlRenderer::WorldProgram(const ShaderFeatures& features) {
  std::unique_ptr<GlProgram>& program = world_[static_cast<size_t>(features.index())];
  if (!program) {
    program = BuildProgram(ShaderSource::kWorldVertex, ShaderSource::kWorldFragment, features.Defines(), features.lit ? "lit" : "unlit");
  }
  return *program;
}

// One program per fog mode, numbered as in FrameState: 0 for none, else 1 + FogMode.
GlProgram& GlRenderer::DynamicProgram(int fogMode) {
  const ShaderFeatures features{.fogMode = fogMode};
  std::unique_ptr<GlProgram>& program = dynamic_[static_cast<size_t>(features.fogMode)];
  if (!program) program = BuildProgram(ShaderSource::kDynamicVertex, ShaderSource::kDynamicFragment, features.Defines(), "dynamic");
  return *program;
}

// Just notes the path; the file is written at the end of the next Render. The result true means
// the request was taken, while screenshotWritten_ tells whether the file was saved. A second
// request before that Render replaces the first.
bool GlRenderer::RequestScreenshot(std::filesystem::path path) {
  screenshotPath_ = std::move(path);
  screenshotWritten_ = false;
  return true;
}

void GlRenderer::Render() {
  stats_ = {};
  window_.MakeCurrent();
  const QualityProfile quality = window_.quality();
  // A window of height 0 would divide by zero in the aspect below, so both sides are at least one
  // pixel.
  const glm::ivec2 size(std::max(1, window_.width()), std::max(1, window_.height()));
  const Camera* camera = Camera::main();
  const PostEffect* effect = camera ? PostEffect::On(camera->gameObject()) : nullptr;
  const glm::ivec4 screen = window_.Viewport();
  // Runs before the main target is bound, because it binds targets of its own and leaves the last
  // one bound.
  const int pictureCount = DrawPictures(camera, quality, size);
  // Straight into the window when the picture needs nothing more (drawn at the window's size,
  // not graded): a full-screen copy costs a software rasteriser as much as a third of the world.
  const bool direct = !effect && size.x == screen.z && size.y == screen.w;
  // Drawn directly, the picture starts at the viewport's corner in the window, which is not (0, 0)
  // when there are bars around it. An offscreen target has no bars, so its picture starts at 0.
  const glm::ivec2 origin = direct ? glm::ivec2(screen.x, screen.y) : glm::ivec2(0);
  if (direct) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window_.drawableWidth(), window_.drawableHeight());
  } else {
    target_.Bind(size.x, size.y);
    glViewport(0, 0, size.x, size.y);
  }
  ClearToHorizon();
  // The picture's own rectangle, set after the clear so that DrawWorld and CopyPictures agree on
  // where it lies.
  glViewport(origin.x, origin.y, size.x, size.y);
  // Without a camera the frame is still cleared and still gets its overlays.
  if (camera) DrawWorld(*camera, quality, static_cast<float>(size.x) / static_cast<float>(size.y), true);
  CopyPictures(pictureCount, origin, size);
  if (!direct) PresentTarget(effect);
  DrawOverlays();
  // Must happen before EndFrame presents, as it reads the back buffer, whose contents are
  // undefined after a swap.
  if (!screenshotPath_.empty()) WriteScreenshot();
}

void GlRenderer::EndFrame() { window_.Present(); }

// Frees the GL objects of meshes that no longer exist. uploaded_ does not keep a mesh alive, so an
// expired entry is the sign that its owner let go. The predicate deletes as it goes, and the
// context must be current.
void GlRenderer::AfterSceneChange() {
  std::erase_if(uploaded_, [](const UploadedMesh& m) {
    if (!m.mesh.expired()) return false;
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    return true;
  });
}

// Pictures-in-picture (the rear mirror) are drawn first, each into a target of its own at its
// own size, so the main view's target needs no scissored clears.
int GlRenderer::DrawPictures(const Camera* main, const QualityProfile& quality, const glm::ivec2& size) {
  int count = 0;
  for (const Camera* camera : LiveList<Camera>::Of().items()) {
    // Once kMaxPictures cameras are taken, later ones in the live list are left out whatever their
    // drawOrder.
    if (camera == main || !camera->partialViewport() || count == kMaxPictures) continue;
    int i = count++;
    // Insertion sort by drawOrder. The strict comparison keeps cameras of equal order in list
    // order: with 0 and 2 in place, a new 1 moves the 2 up and takes its slot.
    for (; i > 0 && pictures_[i - 1].camera->drawOrder > camera->drawOrder; --i) pictures_[i] = pictures_[i - 1];
    pictures_[i].camera = camera;
  }
  const Vec2 whole(size);
  int drawn = 0;
  for (int i = 0; i < count; ++i) {
    const Camera& camera = *pictures_[i].camera;
    // Both corners are rounded, rather than a corner and a size, so neighbouring viewports share
    // an edge without a gap. On a width of 801, origin 0.25 and size 0.5 give 200 to 601, a width
    // of 401.
    const glm::ivec2 lo = glm::clamp(glm::ivec2(glm::round(camera.viewportOrigin * whole)), glm::ivec2(0), size);
    const glm::ivec2 hi = glm::clamp(glm::ivec2(glm::round((camera.viewportOrigin + camera.viewportSize) * whole)), lo, size);
    // A viewport outside the screen or thinner than a pixel has nothing to draw, and a zero height
    // would break the aspect.
    if (hi.x == lo.x || hi.y == lo.y) continue;
    // Skipped cameras leave gaps, so drawn ones are packed to the front. drawn never exceeds i, so
    // no entry is overwritten before it has been read.
    Picture& picture = pictures_[drawn];
    picture.camera = &camera;
    picture.rect = {lo, hi - lo};
    GlTarget& target = pictureTargets_[static_cast<size_t>(drawn++)];
    target.Bind(picture.rect.z, picture.rect.w);
    glViewport(0, 0, picture.rect.z, picture.rect.w);
    ClearToHorizon();
    // Pictures go without shadows, lines, flares and particles: the last argument turns the
    // dynamic geometry off.
    DrawWorld(camera, quality, static_cast<float>(picture.rect.z) / static_cast<float>(picture.rect.w), false);
  }
  return drawn;
}

// Lays the finished pictures over the main view in ascending draw order, so a later one covers an
// earlier one. It relies on DrawWorld having left depth test, culling and blending off.
void GlRenderer::CopyPictures(int count, const glm::ivec2& origin, const glm::ivec2& size) {
  if (count == 0) return;
  copy_->Use();
  glUniform1i((*copy_)[Uniform::Texture], 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(emptyVao_);
  for (int i = 0; i < count; ++i) {
    const glm::ivec4& rect = pictures_[i].rect;
    // The viewport alone places the picture; the three vertices carry no position of their own.
    glViewport(origin.x + rect.x, origin.y + rect.y, rect.z, rect.w);
    glBindTexture(GL_TEXTURE_2D, pictureTargets_[static_cast<size_t>(i)].color());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
  }
  glViewport(origin.x, origin.y, size.x, size.y);
}

// Gathers the pass's camera, sun, fog and reflection values so the draw calls need not look them
// up again. Spots are added afterwards by CollectSpots, which needs cameraPosition from here.
void GlRenderer::FillFrameState(FrameState& frame, const Camera& camera, float aspect) const {
  const RenderSettings& settings = RenderSettings::Get();
  frame.stamp = passCounter_;
  const Transform& ct = camera.transform();
  frame.cameraPosition = ct.position();
  frame.cameraRight = ct.right();
  frame.cameraUp = ct.up();
  frame.cameraForward = ct.forward();
  frame.viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
  frame.wet = kWetness.Get() > 0.0f;
  if (const Light* sun = Light::FindSun()) {
    frame.sunDirection = sun->transform().forward();
    frame.sunColor = Vec3(sun->color) * sun->intensity;
  }
  if (settings.fog) {
    // Shifted by one to leave 0 free for no fog.
    frame.fogMode = 1 + static_cast<int>(settings.fogMode);
    frame.fogParams = {settings.fogDensity, settings.fogStartDistance, settings.fogEndDistance};
  }
  const Color tint = settings.skybox ? settings.skybox->color() : colors::white;
  const Cubemap* cube = settings.customReflection.get();
  // A scene without a reflection cube mirrors the sky as well, so cube is read below just when it
  // exists and holds colours of its own.
  const bool followSky = !cube || cube->followSky;
  frame.environmentSky = followSky ? Vec3(tint) : Vec3(cube->above);
  frame.environmentHorizon = followSky ? Vec3(settings.fog ? settings.fogColor : tint) : Vec3(cube->horizon);
  frame.environmentGround = followSky ? Vec3(settings.ambientGroundColor) : Vec3(cube->below);
  frame.horizonColor = HorizonColor();
}

// Headlights: the spots nearest the camera, as many as the quality level allows.
void GlRenderer::CollectSpots(FrameState& frame, int limit) const {
  SpotCandidate spots[kMaxSpots];
  int count = 0;
  // Keeps count within the arrays. A limit of zero or less takes neither branch below and leaves
  // no spots.
  limit = std::min(limit, kMaxSpots);
  for (const Light* light : LiveList<Light>::Of().items()) {
    if (light->type != LightType::Spot || light->intensity <= 0.0f) continue;
    const float d = glm::distance(light->transform().position(), frame.cameraPosition);
    if (count < limit) {
      spots[count++] = {d, light};
    } else if (limit > 0) {
      // The list is full, so a nearer light takes the place of the farthest. With a limit of 2 and
      // distances 10, 30, 20, the 30 is dropped and 10 and 20 remain.
      auto farthest = std::max_element(spots, spots + count, [](auto& a, auto& b) { return a.distance < b.distance; });
      if (d < farthest->distance) *farthest = {d, light};
    }
  }
  frame.spotCount = count;
  for (int i = 0; i < count; ++i) {
    const Light& l = *spots[i].light;
    // The fourth components carry the range here and the cosine of half the cone angle below: a
    // spotAngle of 60 degrees gives cos 30° = 0.866.
    frame.spotPosition[i] = Vec4(l.transform().position(), l.range);
    frame.spotDirection[i] = Vec4(l.transform().forward(), std::cos(glm::radians(l.spotAngle * 0.5f)));
    frame.spotColor[i] = Vec3(l.color) * l.intensity;
  }
}

// Draws one camera's view into whatever framebuffer and viewport the caller has set. The order
// matters: opaque meshes lay down depth, the sky fills what is left, and blended things come last
// because they need finished colours behind them.
void GlRenderer::DrawWorld(const Camera& camera, const QualityProfile& quality, float aspect, bool effects) {
  // A new stamp per pass makes programs take the new camera's values. Without it the main view
  // would reuse the matrices of the last picture.
  ++passCounter_;
  FrameState frame;
  FillFrameState(frame, camera, aspect);
  CollectSpots(frame, quality.maxSpotLights);
  // Two distances go in: the quality level shortens the one for culling by distance, while the
  // depth test keeps the camera's full far plane.
  CollectMeshes(frame, camera.farClipPlane * quality.drawDistance, camera.farClipPlane);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(camera.invertCulling ? GL_FRONT : GL_BACK);  // a mirrored projection turns faces inside out
  glFrontFace(GL_CW);  // outward cross(b - a, c - a) looks clockwise through a left-handed view
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // CollectMeshes sorts opaque items first, so the first key with its top bit set splits the list
  // in two.
  const auto firstTransparent = std::find_if(items_.begin(), items_.end(), [](const DrawItem& d) { return d.key >> 63; });
  const size_t opaqueCount = static_cast<size_t>(firstTransparent - items_.begin());
  DrawMeshes(frame, 0, opaqueCount);
  DrawSky(frame);  // after the opaque world, so the depth test skips every covered pixel
  if (effects) {
    BuildDynamicGeometry(frame, quality.blobShadows);
    DrawDynamic(frame);
  }
  // Set again here because DrawDynamic turns blending off when it is done.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are tested against depth but do not write it, so one does not hide
  // another drawn after it.
  glDepthMask(GL_FALSE);
  DrawMeshes(frame, opaqueCount, items_.size());
  // Depth writes must be back on before the next clear, which would otherwise leave old depth in
  // the buffer.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Leaves the plain state that the full-screen copies expect.
  glCullFace(GL_BACK);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

void GlRenderer::DrawSky(const FrameState& frame) {
  const RenderSettings& settings = RenderSettings::Get();
  const Material* sky = settings.skybox.get();
  // The dome must not write depth, or it could hide effects and transparent meshes drawn after it.
  glDepthMask(GL_FALSE);
  sky_->Use();
  glUniformMatrix4fv((*sky_)[Uniform::ViewProjection], 1, GL_FALSE, &frame.viewProjection[0][0]);
  glUniform3fv((*sky_)[Uniform::CameraPosition], 1, &frame.cameraPosition[0]);
  const Color tint = sky ? sky->color() : colors::white;
  glUniform4fv((*sky_)[Uniform::SkyTint], 1, &tint[0]);
  // The slot is looked up by name when the material changes, then reused from frame to frame.
  // While no slot is found the lookup is repeated.
  if (sky != skyMaterial_ || skyRotationSlot_ < 0) {
    skyMaterial_ = sky;
    skyRotationSlot_ = sky ? sky->FindFloat("_Rotation") : -1;
  }
  glUniform1f((*sky_)[Uniform::SkyRotation], sky ? sky->GetFloatAt(skyRotationSlot_) : 0.0f);
  glUniform3fv((*sky_)[Uniform::HorizonColor], 1, &frame.horizonColor[0]);
  BindMesh(skyDome_);
  glDisable(GL_CULL_FACE);  // seen from inside
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(skyDome_->indices.size()), GL_UNSIGNED_INT, nullptr);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int>(skyDome_->triangleCount());
}

// Fills items_ with the meshes this camera may see, in drawing order. A mesh must pass the box
// test against the far plane, then a coarser sphere test against the draw distance and the sides
// of the view.
void GlRenderer::CollectMeshes(const FrameState& frame, float drawDistance, float farClip) {
  items_.clear();
  const float curveX = kCurvatureX.Get();
  const float curveY = kCurvatureY.Get();
  const float bendStart = kBendStart.Get();
  const VertexBend bend{curveX, curveY, bendStart};
  for (MeshRenderer* r : LiveList<MeshRenderer>::Of().items()) {
    const Mesh* mesh = r->mesh.get();
    const Material* material = r->drawnMaterial();
    if (!mesh || !material || mesh->indices.empty()) continue;
    const Transform& t = r->transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    const Vec3 lo = mesh->BoundsMin(), hi = mesh->BoundsMax();
    Vec3 centre = t.TransformPoint((lo + hi) * 0.5f);
    // Half the box's diagonal times the largest scale, so an uneven scale does not make the sphere
    // too small. A 2 × 2 × 1 box has diagonal 3; at scale 2 its radius is 3.
    const float radius = glm::length(hi - lo) * 0.5f * std::max({scale.x, scale.y, scale.z});
    const WorldBox box{glm::mat3(t.localToWorld()), centre, (hi - lo) * 0.5f};
    if (OutsideViewDepth(box, frame.cameraPosition, frame.cameraForward, farClip, bend)) {
      ++stats_.culled;
      continue;
    }
    // Cull where the vertex shader will put the object, not where it is.
    const float d = std::max(centre.z - frame.cameraPosition.z - bendStart, 0.0f);
    // The shift grows with the square of the world z distance past bendStart. At 30 m ahead with
    // bendStart 10, d is 20, and a curveY of -0.001 lowers the centre by 0.4 m.
    centre += Vec3(curveX * d * d, curveY * d * d, 0.0f);
    const float distance = glm::distance(centre, frame.cameraPosition);
    const Vec4 clip = frame.viewProjection * Vec4(centre, 1.0f);
    // clip.w is the depth in front of the camera. The sides are widened by 2.5 radii because the
    // projection scales the radius too: at depth 20 and radius 2, x may reach 25 either way.
    // Height is not tested, so a mesh above or below the view is still drawn.
    const bool outside = clip.w + radius < 0.0f || clip.x > clip.w + radius * 2.5f || clip.x < -clip.w - radius * 2.5f;
    if (distance - radius > drawDistance || outside) {
      ++stats_.culled;
      continue;
    }
    const uint64_t transparent = material->transparent() ? 1ull : 0ull;
    // From the top: one bit for transparent, the shader from bit 60, 30 bits of the material's
    // address and 30 of the mesh's. Sorting by it puts equal state side by side. Two addresses
    // with the same low bits merely cost extra switches, as DrawMeshes compares whole pointers.
    const uint64_t key = (transparent << 63) | (static_cast<uint64_t>(material->shader()) << 60) |
                         ((reinterpret_cast<uintptr_t>(material) & 0x3fffffffull) << 30) |
                         (reinterpret_cast<uintptr_t>(mesh) & 0x3fffffffull);
    items_.push_back({key, distance, r});
  }
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    const bool at = a.key >> 63, bt = b.key >> 63;
    // Opaque first; DrawWorld's split of the list depends on it.
    if (at != bt) return !at;
    if (at) return a.distance > b.distance;  // transparent: far to near
    return a.key < b.key;
  });
}

// Uploads what stays the same for a whole pass, once per program and pass. The program must be in
// use already. lit must match the program's own kind, since the stamp does not record which
// uniforms were sent.
void GlRenderer::SetFrameUniforms(GlProgram& p, const FrameState& frame, bool lit) {
  // Comes before the stamp test because global floats have a version of their own and can change
  // independently of the pass.
  p.UploadGlobals();
  if (p.frameUniformsStamp == frame.stamp) return;
  p.frameUniformsStamp = frame.stamp;
  const RenderSettings& settings = RenderSettings::Get();
  glUniformMatrix4fv(p[Uniform::ViewProjection], 1, GL_FALSE, &frame.viewProjection[0][0]);
  glUniform3fv(p[Uniform::CameraPosition], 1, &frame.cameraPosition[0]);
  glUniform3fv(p[Uniform::FogColor], 1, &settings.fogColor[0]);
  glUniform3fv(p[Uniform::FogParams], 1, &frame.fogParams[0]);
  if (!lit) return;
  glUniform3fv(p[Uniform::SunDirection], 1, &frame.sunDirection[0]);
  glUniform3fv(p[Uniform::SunColor], 1, &frame.sunColor[0]);
  const float k = settings.ambientIntensity;
  const Vec3 sky = Vec3(settings.ambientSkyColor) * k, equator = Vec3(settings.ambientEquatorColor) * k,
             ground = Vec3(settings.ambientGroundColor) * k;
  // Flat is 0; the other modes share 1.
  glUniform1i(p[Uniform::AmbientMode], settings.ambientMode == AmbientMode::Flat ? 0 : 1);
  glUniform3fv(p[Uniform::AmbientSky], 1, &sky[0]);
  glUniform3fv(p[Uniform::AmbientEquator], 1, &equator[0]);
  glUniform3fv(p[Uniform::AmbientGround], 1, &ground[0]);
  glUniform3fv(p[Uniform::EnvironmentSky], 1, &frame.environmentSky[0]);
  glUniform3fv(p[Uniform::EnvironmentHorizon], 1, &frame.environmentHorizon[0]);
  glUniform3fv(p[Uniform::EnvironmentGround], 1, &frame.environmentGround[0]);
  glUniform1i(p[Uniform::SpotCount], frame.spotCount);
  // With no spots the count alone is enough, and the arrays hold nothing worth sending.
  if (frame.spotCount > 0) {
    glUniform4fv(p[Uniform::SpotPosition], frame.spotCount, &frame.spotPosition[0][0]);
    glUniform4fv(p[Uniform::SpotDirection], frame.spotCount, &frame.spotDirection[0][0]);
    glUniform3fv(p[Uniform::SpotColor], frame.spotCount, &frame.spotColor[0][0]);
  }
}

// Leaves the mesh's vertex array bound and its buffers up to date, ready for glDrawElements.
void GlRenderer::BindMesh(const std::shared_ptr<Mesh>& mesh) {
  Mesh::GpuHandle& gpu = mesh->gpu;
  if (gpu.context != contextId_) {
    // Names from another renderer's context mean nothing here, so they are dropped without being
    // deleted.
    gpu = {};
    gpu.context = contextId_;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    // Remembered so that AfterSceneChange and the destructor can free the objects without the
    // mesh.
    uploaded_.push_back({mesh, gpu.vao, gpu.vbo, gpu.ibo});
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    // The index buffer's binding is stored in the vertex array, so that array has to be bound
    // first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  } else {
    glBindVertexArray(gpu.vao);
  }
  // Code that edits vertices or indices must change the version, or the old data stays on the GPU.
  if (gpu.uploadedVersion != mesh->version()) {
    gpu.uploadedVersion = mesh->version();
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)), mesh->vertices.data(), GL_STATIC_DRAW);
    // Needs no bind: the vertex array bound above brings its index buffer along.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(), GL_STATIC_DRAW);
  }
}

// Draws items_ from begin up to end and switches program, material and mesh just when they differ
// from the item before. Depth, blend and cull state are the caller's. An empty range draws
// nothing.
void GlRenderer::DrawMeshes(const FrameState& frame, size_t begin, size_t end) {
  const GlProgram* program = nullptr;
  const Material* material = nullptr;
  const Mesh* mesh = nullptr;
  // These features hold for the whole pass; lit and reflect are filled in per material below.
  ShaderFeatures features{.spots = frame.spotCount > 0, .wet = frame.wet, .fogMode = frame.fogMode};
  for (size_t i = begin; i < end; ++i) {
    MeshRenderer& r = *items_[i].renderer;
    const Material* m = r.drawnMaterial();
    // The program depends on the pass and the material alone, so it cannot change while the
    // material stays the same.
    if (m != material) {
      material = m;
      const Color reflect = m->reflectionCube() ? m->reflectColor() : colors::clear;
      features.lit = m->shader() == ShaderKind::Lit;
      // A black reflect colour adds nothing, so such a material gets the cheaper program without
      // reflections.
      features.reflect = features.lit && std::max({reflect.r, reflect.g, reflect.b}) > 0.0f;
      GlProgram& p = WorldProgram(features);
      if (&p != program) {
        program = &p;
        p.Use();
        SetFrameUniforms(p, frame, features.lit);
      }
      glUniform4fv(p[Uniform::Color], 1, &m->color()[0]);
      if (features.reflect) glUniform4fv(p[Uniform::Reflect], 1, &reflect[0]);
    }
    if (r.mesh.get() != mesh) {
      mesh = r.mesh.get();
      BindMesh(r.mesh);
    }
    const Mat4 model = r.transform().localToWorld();
    // The inverse transpose keeps normals at right angles to a surface under uneven scale: a scale
    // of (2, 1, 1) multiplies a normal by (0.5, 1, 1).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv((*program)[Uniform::Model], 1, GL_FALSE, &model[0][0]);
    glUniformMatrix3fv((*program)[Uniform::NormalMatrix], 1, GL_FALSE, &normalMatrix[0][0]);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(mesh->triangleCount());
  }
}

// Builds shadows, lines, flares, weather and particles as camera-dependent quads in one vertex
// list for DrawDynamic. Shadows must come first, because shadowVertexCount_ marks where they end.
// The rest is drawn in the order built here, not sorted by depth.
void GlRenderer::BuildDynamicGeometry(const FrameState& frame, bool shadows) {
  dynamicVertices_.clear();
  // Corners go round the quad and become the triangles abc and acd. Edge a-d gets the first colour
  // and edge b-c the second, so a strip can fade along its length. A soft quad has uv from -1 to 1
  // with 0 at its centre; a hard one has uv 0 throughout.
  auto quad = [this](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& ca, const Color& cb,
                     bool soft) {
    const Vec2 ua = soft ? Vec2(-1, -1) : Vec2(0), ub = soft ? Vec2(1, -1) : Vec2(0), uc = soft ? Vec2(1, 1) : Vec2(0),
               ud = soft ? Vec2(-1, 1) : Vec2(0);
    dynamicVertices_.insert(dynamicVertices_.end(), {{a, ua, ca}, {b, ub, cb}, {c, uc, cb}, {a, ua, ca}, {c, uc, cb}, {d, ud, ca}});
  };
  if (shadows) {
    for (const BlobShadow* s : LiveList<BlobShadow>::Of().items()) {
      const Transform& t = s->transform();
      Vec3 forward = t.forward();
      forward.y = 0.0f;
      // An object pointing straight up or down has no heading, and normalizing a zero vector would
      // give NaN.
      forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : axis::forward;
      // A quarter turn in the ground plane: forward (0, 0, 1) gives right (1, 0, 0).
      const Vec3 right(forward.z, 0.0f, -forward.x);
      Vec3 centre = t.position();
      centre.y = s->groundHeight;
      const Vec3 hx = right * (s->size.x * 0.5f), hz = forward * (s->size.y * 0.5f);
      const Color c(0.0f, 0.0f, 0.0f, s->opacity);
      quad(centre - hx - hz, centre + hx - hz, centre + hx + hz, centre - hx + hz, c, c, true);
    }
  }
  shadowVertexCount_ = dynamicVertices_.size();
  for (const LineRenderer* line : LiveList<LineRenderer>::Of().items()) {
    const int n = line->positionCount();
    for (int i = 0; i + 1 < n; ++i) {
      const Vec3 a = line->WorldPosition(i), b = line->WorldPosition(i + 1);
      // How far along the line each end lies, for width and colour. Three points give 0 to 0.5,
      // then 0.5 to 1. The loop needs two points to run, so n - 1 is not zero.
      const float ta = static_cast<float>(i) / static_cast<float>(n - 1), tb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
      // At right angles to both the segment and the direction to the camera, so the strip turns
      // its flat side to the viewer. It shrinks to zero for coinciding points or a segment seen
      // end on, which are skipped.
      Vec3 side = glm::cross(b - a, frame.cameraPosition - (a + b) * 0.5f);
      if (glm::length(side) < 1e-6f) continue;
      side = glm::normalize(side) * 0.5f;
      const Vec3 sa = side * glm::mix(line->startWidth, line->endWidth, ta);
      const Vec3 sb = side * glm::mix(line->startWidth, line->endWidth, tb);
      const Color ca = glm::mix(line->startColor, line->endColor, ta), cb = glm::mix(line->startColor, line->endColor, tb);
      quad(a - sa, b - sb, b + sb, a + sa, ca, cb, false);
    }
  }
  for (const LensFlare* flare : LiveList<LensFlare>::Of().items()) {
    if (flare->brightness <= 0.0f) continue;
    // Brightness enlarges the flare up to 2 and makes it more opaque up to 1. With size 1 and
    // brightness 3, half is 1 and alpha is 1.
    const float half = 0.5f * flare->size * std::min(flare->brightness, 2.0f);
    const Vec3 r = frame.cameraRight * half, u = frame.cameraUp * half;
    // Drawn a little towards the camera, so the lamp's own shape does not cut it.
    const Vec3 at = flare->transform().position() + glm::normalize(frame.cameraPosition - flare->transform().position()) * half;
    const Color c(Vec3(flare->color), std::min(flare->brightness, 1.0f));
    quad(at - r - u, at + r - u, at + r + u, at - r + u, c, c, true);
  }
  for (const Precipitation* weather : LiveList<Precipitation>::Of().items()) {
    const PrecipitationSettings& w = weather->settings;
    const float halfWidth = w.width * 0.5f;
    const Color tail(w.color.r, w.color.g, w.color.b, 0.0f);
    const Precipitation::Moment now = weather->Now();
    for (const Precipitation::Drop& d : weather->drops()) {
      const Vec3 at = weather->PositionOf(d, now);
      if (w.streakLength <= 0.0f) {  // flakes face the camera
        const Vec3 r = frame.cameraRight * halfWidth, u = frame.cameraUp * halfWidth;
        quad(at - r - u, at + r - u, at + r + u, at - r + u, w.color, w.color, true);
        continue;
      }
      const Vec3 velocity = weather->Velocity(d);
      // The streak trails back against the velocity and fades to the clear tail colour at its far
      // end.
      const Vec3 top = at - glm::normalize(velocity) * w.streakLength;
      Vec3 side = glm::cross(velocity, frame.cameraPosition - at);
      if (glm::length(side) < 1e-6f) continue;
      side = glm::normalize(side) * halfWidth;
      quad(at - side, top - side, top + side, at + side, w.color, tail, false);
    }
  }
  for (const ParticleBurst* burst : LiveList<ParticleBurst>::Of().items()) {
    const float half = burst->settings.size * 0.5f;
    const Vec3 r = frame.cameraRight * half, u = frame.cameraUp * half;
    for (const ParticleBurst::Particle& p : burst->particles()) {
      if (!p.alive()) continue;
      const Color c = burst->ColorAt(p);
      quad(p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, c, c, true);
    }
  }
}

// Uploads the quads and draws them in one or two calls, split at shadowVertexCount_. It expects
// BuildDynamicGeometry to have run for the same pass, and its early return leaves GL state
// untouched.
void GlRenderer::DrawDynamic(const FrameState& frame) {
  if (dynamicVertices_.empty()) return;
  GlProgram& program = DynamicProgram(frame.fogMode);
  program.Use();
  SetFrameUniforms(program, frame, false);
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicVertices_.size() * sizeof(DynamicVertex)), dynamicVertices_.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended quads overlap freely, so they test depth without writing it.
  glDepthMask(GL_FALSE);
  // The quads are built without regard to winding, so neither side may be culled.
  glDisable(GL_CULL_FACE);
  if (shadowVertexCount_ > 0) {
    // Shadows lie on the road: pull them towards the camera so they never flicker into it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -4.0f);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(shadowVertexCount_));
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats_.drawCalls;
  }
  if (dynamicVertices_.size() > shadowVertexCount_) {
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(shadowVertexCount_), static_cast<GLsizei>(dynamicVertices_.size() - shadowVertexCount_));
    ++stats_.drawCalls;
  }
  stats_.triangles += static_cast<int>(dynamicVertices_.size() / 3);
  // Back to the state DrawWorld set for its meshes; transparent ones are still to come.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

// Brings the offscreen target into the window, scaled to the viewport, with black around it. With
// an effect it goes through the post program, otherwise a plain blit will do.
void GlRenderer::PresentTarget(const PostEffect* effect) {
  const glm::ivec4 vp = window_.Viewport();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, window_.drawableWidth(), window_.drawableHeight());
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (effect) {
    glViewport(vp.x, vp.y, vp.z, vp.w);
    post_->Use();
    glUniform1i((*post_)[Uniform::Texture], 0);
    glUniform4f((*post_)[Uniform::PostParams], effect->saturation, effect->contrast, effect->vignette, 0.0f);
    glUniform4fv((*post_)[Uniform::PostTint], 1, &effect->tint[0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target_.color());
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    return;
  }
  // Changes just the read side, so the blit still writes to the window.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer());
  // At equal size nearest copies pixels exactly; otherwise linear smooths the scaling.
  glBlitFramebuffer(0, 0, target_.width(), target_.height(), vp.x, vp.y, vp.x + vp.z, vp.y + vp.w, GL_COLOR_BUFFER_BIT,
                    target_.width() == vp.z && target_.height() == vp.w ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Binds to the active texture unit, so the caller selects that first. The pixels are sent again
// when the texture's version has changed.
void GlRenderer::BindTexture(const Texture* texture) {
  const Texture& t = texture ? *texture : white_;
  Texture::GpuHandle& gpu = t.gpu;
  if (gpu.context != contextId_) {
    gpu = {};
    gpu.context = contextId_;
    glGenTextures(1, &gpu.texture);
  }
  glBindTexture(GL_TEXTURE_2D, gpu.texture);
  if (gpu.uploadedVersion != t.version()) {
    gpu.uploadedVersion = t.version();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
    // The default minifying filter wants mipmaps; with the single level uploaded here the texture
    // would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
}

// Lets the overlay sources fill one batch, then draws it over the finished picture. Sources are
// asked in list order, so a later one lies on top. Positions are in the window's own units, not in
// those of the render target.
void GlRenderer::DrawOverlays() {
  overlayBatch_.Clear();
  const Vec2 screen = window_.size();
  for (OverlaySource* source : overlays_) source->BuildOverlay(overlayBatch_, screen);
  if (overlayBatch_.vertices().empty()) return;
  const glm::ivec4 vp = window_.Viewport();
  glViewport(vp.x, vp.y, vp.z, vp.w);
  // Uniforms belong to a program, so both get theirs before the runs start switching between them.
  for (GlProgram* program : {overlay_.get(), solidOverlay_.get()}) {
    program->Use();
    glUniform2f((*program)[Uniform::ScreenSize], screen.x, screen.y);
    glUniform1i((*program)[Uniform::Texture], 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  const auto& vertices = overlayBatch_.vertices();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)), vertices.data(), GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses a factor of one, so it adds up as coverage: 0.5 over an empty pixel stays 0.5,
  // where SRC_ALPHA would give 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const GlProgram* program = nullptr;
  // Runs are drawn in batch order to keep the layering, so they are not regrouped by program or
  // texture.
  for (const OverlayBatch::Run& run : overlayBatch_.runs()) {
    // Panels and bars have no texture: no pixel of theirs samples one.
    const GlProgram* wanted = run.texture ? overlay_.get() : solidOverlay_.get();
    if (wanted != program) {
      program = wanted;
      program->Use();
    }
    if (run.texture) BindTexture(run.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.firstVertex), static_cast<GLsizei>(run.vertexCount));
    ++stats_.drawCalls;
  }
  stats_.triangles += static_cast<int>(vertices.size() / 3);
  glDisable(GL_BLEND);
}

// Reads the viewport's part of the back buffer, without any bars around it, and writes it as a
// PNG. A failure is logged and does not throw.
void GlRenderer::WriteScreenshot() {
  const glm::ivec4 vp = window_.Viewport();
  std::vector<uint8_t> pixels(static_cast<size_t>(vp.z) * static_cast<size_t>(vp.w) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(vp.x, vp.y, vp.z, vp.w, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the picture is opaque
  // GL returns the bottom row first, while a PNG starts at the top.
  stbi_flip_vertically_on_write(1);
  const std::string path = screenshotPath_.string();
  screenshotWritten_ = stbi_write_png(path.c_str(), vp.z, vp.w, 4, pixels.data(), vp.z * 4) != 0;
  if (!screenshotWritten_) Log::Error("render: cannot write screenshot " + path);
  // Cleared on failure too, so a path that cannot be written is not tried again every frame.
  screenshotPath_.clear();
}

}  // namespace engine
