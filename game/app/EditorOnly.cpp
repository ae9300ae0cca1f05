/*
 * Each enable deactivates the objects in both lists, skipping empty references; disabling
 * reactivates none.
 */
#include "game/app/EditorOnly.h"

#include "engine/core/GameObject.h"

void EditorOnly::OnEnable() {
  for (const auto* list : {&editorOnly, &iosOnly}) {
    for (const engine::Ref<engine::GameObject>& object : *list) {
      if (object) object->SetActive(false);
    }
  }
}
