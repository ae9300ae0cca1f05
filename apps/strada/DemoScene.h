#pragma once

namespace engine {
class Scene;
}

// The renderer and UI showcase ("--scene demo"): a lit, fogged road strip with cars, boxes, a
// ramp, a line, sparks and blob shadows under a tinted sky, and a HUD canvas with rich text,
// filled images, a slider and two buttons that the keyboard moves between.
void BuildDemoScene(engine::Scene& scene);
