#pragma once
// Installs the app's one scene table (every navigation scene and the ten songs); the hosts and
// the test fixtures call it once before the first scene.
void installAppScenes();
