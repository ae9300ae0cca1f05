/*
 * Drains SDL's event queue on each call, handing every event to the window first and then,
 * translated into a fresh UiInput, to the UI. A quit asked for by Escape or by the window is
 * latched in quit_, which Poll does not reset.
 */
#include "DesktopEvents.h"

#include <SDL.h>

#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"

void DesktopEvents::Poll() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    window_.HandleEvent(event);
    engine::UiInput input;
    switch (event.type) {
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const bool button = event.type != SDL_MOUSEMOTION;
        const int x = button ? event.button.x : event.motion.x, y = button ? event.button.y : event.motion.y;
        // This leaves only the switch: a right or middle click still submits an input, but an
        // empty one.
        if (button && event.button.button != SDL_BUTTON_LEFT) break;
        input.hasPointer = true;
        input.pointerPosition = window_.WindowToScreen(static_cast<float>(x), static_cast<float>(y));
        input.pointerDown = event.type == SDL_MOUSEBUTTONDOWN;
        input.pointerUp = event.type == SDL_MOUSEBUTTONUP;
        // SDL reports the newest pumped button state, not the state at this event, so a release
        // has to clear held itself.
        input.pointerHeld = (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0 && !input.pointerUp;
        break;
      }
      case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || (alt && key == SDLK_RETURN)) {
          if (!event.key.repeat) window_.ToggleFullscreen();
          break;
        }
        if (key == SDLK_ESCAPE) quit_ = true;
        if (key == SDLK_LEFT) input.moveX = -1;
        if (key == SDLK_RIGHT) input.moveX = 1;
        if (key == SDLK_UP) input.moveY = 1;
        if (key == SDLK_DOWN) input.moveY = -1;
        // Auto-repeat keeps moving the selection but must not press a button again.
        input.submit = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && !event.key.repeat;
        break;
      }
      default:
        break;
    }
    ui_.Submit(input);
  }
  if (window_.closeRequested()) quit_ = true;
}
