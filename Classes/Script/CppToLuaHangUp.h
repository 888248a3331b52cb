// The hang-up binding: tells the scripts that hang-up started or stopped.
// No script can register its function for that yet, so each call is only
// noted and reaches no script.
#pragma once

// 1 when hang-up has just started, 0 when it has just stopped.
void to_LuaHangUpStatus(int state);
