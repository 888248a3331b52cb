// Hang-up's report to the scripts: the skill manager's switch calls
// to_LuaHangUpStatus through the managers' script face, and the script's
// function for it is set by HangUp_SetStatusEvent. Main thread only.
#pragma once

#include <string>

// Calls the script's status function with "%i": 1 when hang-up has just
// started, 0 when it has just stopped. No function set, or a name that is
// no Lua function, reaches nothing.
void to_LuaHangUpStatus(int state);

// The Lua function name the status goes to, kept for the process.
void SetHangUpStatusFunc(const std::string& name);
const std::string& GetHangUpStatusFunc();
