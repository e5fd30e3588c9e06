#pragma once
// The app's scenes by name and song number, for everything that leads somewhere: the splash
// into the menu, a song's Home, Replay and Next, the menu's picker, the tools' `open CLASS`.
// The table itself sits above core, songs and scenes (app/scene_table.cpp), which install it
// once at start; core only looks it up, so nothing here includes a scene.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Scene;
}

struct SceneEntry {
    const char* className;
    eng::Scene* (*make)();
    int song = 0;  // 1 to 10 for the songs, 0 for the other scenes
};

// Replaces the table; the entries must outlive their use (the app's is a constant).
void installSceneTable(std::span<const SceneEntry> table);

// The class's entry, or null; nothing is logged.
const SceneEntry* findScene(std::string_view className);
// A new scene of the class, or null (logged) when the table has no such class.
eng::Scene* sceneNamed(std::string_view className);
eng::Scene* splashScene();
eng::Scene* menuScene();
// Song n, 1 to 10; null (logged) for any other number.
eng::Scene* songScene(int n);
std::vector<std::string> sceneClassNames();
