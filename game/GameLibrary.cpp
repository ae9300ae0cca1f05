// Anchors the game library so it links before any game source exists in a folder.
namespace strada_game_library {}
