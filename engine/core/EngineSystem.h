#pragma once

namespace engine {

// A platform service the frame loop drives (input, physics, rendering, audio, store).
// Hooks run in the order systems were added.
class Engine;

// A system destroyed before its engine takes itself off the engine's list.
class EngineSystem {
 public:
  EngineSystem() = default;
  EngineSystem(const EngineSystem&) = delete;
  EngineSystem& operator=(const EngineSystem&) = delete;
  virtual ~EngineSystem();
  virtual void BeginFrame() {}               // poll events and input
  virtual void FixedStep(float /*dt*/) {}    // one physics step and its contact callbacks
  virtual void Render() {}
  virtual void EndFrame() {}                 // commit what the frame changed
  virtual void BeforeSceneChange() {}        // the current scene is about to be unloaded
  virtual void AfterSceneChange() {}
  virtual void Shutdown() {}                 // the loop is about to stop for good
  virtual void ApplicationPaused(bool /*paused*/) {}  // sent to the background or back

 private:
  friend class Engine;
  Engine* engine_ = nullptr;
};

}  // namespace engine
