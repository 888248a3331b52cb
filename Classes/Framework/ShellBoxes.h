// What the boxes of the shell and the login flow share: they go onto the
// running scene at one z-order above every window, and the login server's
// error codes read their texts from the table "LoginError".
#pragma once

#include <cstdint>
#include <string>

class MessageBoxUi;

// Adds the box to the running scene at z-order 99998 with the tag (-1 for
// none); the box, or null (the box not shown) when either is missing.
MessageBoxUi* addBox(MessageBoxUi* box, int tag = -1);
// The one-button error box titled "错误" with the button "确定".
MessageBoxUi* showErrorBox(const std::string& text);
// The message of a login server's error code; empty when the table has none.
std::string loginErrorText(uint32_t code);
