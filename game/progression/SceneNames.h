#pragma once

// The scenes the flow moves between by name; the play scenes are named after their stages.
namespace SceneNames {
inline constexpr const char* kPreload = "preload";
inline constexpr const char* kAgreement = "agreement";
inline constexpr const char* kTitle = "Title";        // the title screen
inline constexpr const char* kStartUp = "title";      // the wait screen the start-up chain begins with
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kBlankLoader = "blankLoader";
inline constexpr const char* kAdBreak = "adbreak";
inline constexpr const char* kConfirmExit = "confirmExit";
inline constexpr const char* kRestoreHighscores = "restoreHighscores";
}  // namespace SceneNames
