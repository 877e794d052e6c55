#pragma once

namespace Zarnet_Varrows {

// The puzzle game's content: the board and button templates, the sounds, the language table and
// its scenes "Start" (the persistent music object), "MainMenu", "LevelMenu" and "Game".
class VarrowsGame {
public:
    // The board content and the click list; call once per engine world.
    static void RegisterContent();
    // Templates and sounds.
    static void RegisterBoardContent();
    // Adds the four scenes to the build list, "Start" first.
    static void RegisterScenes();
    // The framework's settings and the dots' "playClick" list.
    static void RegisterClickList();

    static void BuildStart();
    static void BuildMainMenu();
    static void BuildLevelMenu();
    static void BuildGame();
};

} // namespace Zarnet_Varrows
