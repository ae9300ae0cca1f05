#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Objects a scene carries for other builds (tools of the editor, iOS-only buttons): hidden
// whenever this is enabled.
class EditorOnly : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> editorOnly;
  std::vector<engine::Ref<engine::GameObject>> iosOnly;

  void OnEnable() override;
};
