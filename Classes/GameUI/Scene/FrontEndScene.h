// What the front-end scenes (server list, login, role selection) share:
// their screen is built by their script, and by a native window only when
// the script cannot run.
#pragma once

namespace engine {
class Node;
}

// Runs "Script/<table>.lua" and, when it ran, calls "<table>.main" with no
// arguments; false when the script did not run.
bool runSceneScript(const char* table);
// A full-screen black colour layer under the scene's screen.
void addBlackLayer(engine::Node* scene);
// The picture centred on the visible area, when it loads; null otherwise.
engine::Node* addCentredPicture(engine::Node* scene, const char* file);
