#pragma once

namespace Zarnet_Varrows {

// The puzzle game's content: the board and button templates, the sounds, the language table and
// its scenes "Start" (the persistent music object), "MainMenu", "LevelMenu" and "Game".
class VarrowsGame {
public:
    // Templates, sounds and the language table; call once per engine world.
    static void RegisterContent();
    // Adds the four scenes to the build list, "Start" first.
    static void RegisterScenes();

    static void BuildStart();
    static void BuildMainMenu();
    static void BuildLevelMenu();
    static void BuildGame();
};

} // namespace Zarnet_Varrows
