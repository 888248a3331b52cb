// What another player's text may not do in rich text: a link that would
// call a Lua function. The rich text's player-text mode shows such a link
// as its plain text; lines leaving for scripts, which show them in rich
// text of their own, carry such links already made plain.
#pragma once

#include <string>

// True when a link code ("<*TouchText;...>" and the codes item links make)
// has a "LuaEvent=" piece after its first.
bool linkCallsLua(const std::string& code);
// The text with each tag that builds a Lua-calling link ("<*TouchText;",
// "<*2TouchText;", "<*E") made plain: its "<" and ">" become "*", so that
// no rich text reads it as a tag. Every other tag stays as it is.
std::string plainPlayerLinks(const std::string& text);
