// The screen bindings' registration, and the routines the binding families
// share: closing a window as the window bindings do, and the script-window
// command text that the chat input accepts too.
#pragma once

#include <string>

class ZrLayer;

// The screen globals of the windows, their frames, nodes, buttons and
// labels, each one `RegFunc` in the order scripts expect.
void RegistLuaUI();

// Nothing while the window's open or close effect plays; a constant window
// is only hidden; any other leaves the world's pop-up list and closes,
// which takes it out of the scene and the registry.
void CloseZrLayer(ZrLayer* window, bool flash);

// "~LUAUI=<window>,<script>,<function>[,<argument>]": takes the window
// down, runs Script/<script>.lua, calls the function (with the argument
// when there are exactly four fields) and opens the window again. 1 when
// the text is such a command (three fields or more), else 0. The text may
// be what a player typed: a script name that is not a plain name, or a
// function that is not one of the game's own, runs nothing (one log line).
int DoNewLua(const std::string& text);
