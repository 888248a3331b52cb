// Small helpers of the user interface: the anchor points of the screen, a
// screenshot, the gray mode of the whole scene, touch tests on nodes, an
// input field over a label, bar progress timers over sprites and timed
// moves, plus a few that do nothing. All run on the main thread.
//
// Gray mode is one flag for the process, off at start. Switching it swaps
// the program inside every cached program state of eight standard
// programs for its gray variant, or back, so that everything drawn with
// those states turns grey or back in the same frame without a node being
// touched. A state made while gray mode is on starts from its own program.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/base/Vec2.h"

namespace engine {
class ActionInterval;
class Node;
class ProgressTimer;
class Label;
class Sprite;
class TextFieldTTF;
class Touch;
namespace ui {
class Widget;
}
}  // namespace engine
class CLuaNode;

// The screen point of an anchor direction on the window (origin bottom
// left), each coordinate truncated: 0 top left, 1 top centre, 2 top right,
// 3 left middle, 4 centre, 5 right middle, 6 bottom left, 7 bottom centre,
// anything else bottom right.
void GetWinDirPos(int& x, int& y, int direction);

// Renders the running scene at the window size and saves it to the
// device's camera folder followed by `name`, a plain file name (anything
// else is refused with a log line): as PNG when the name ends in ".png",
// else as JPEG. The toast telling the path comes first, whatever the save
// does. When the save has been written, at the start of a later frame, the
// picture is handed to the device's gallery and `callback` (when set) is
// called; a failed save calls neither.
void screenCapture(const std::string& name, const std::function<void()>& callback);

// A call with the current value does nothing; a pair whose normal or gray
// program is missing from the program cache is skipped.
void SetSceneGray(bool gray);

// Do nothing and hand the sprite back.
engine::Sprite* addGray(engine::Sprite* sprite);
engine::Sprite* removeGray(engine::Sprite* sprite);
// The clipboard is the device services' business; these do nothing and
// answer false.
bool CopyToClipboard(const char* data, int length);
bool GetTextFromClipboard(std::string& text);

// A bar progress timer over the sprite at the sprite's position and
// anchor, at 50 %, growing from the left (from the bottom) or, with the
// flag false, the other way; null for a null sprite.
engine::ProgressTimer* initHProgressBarWithSprite(engine::Sprite* sprite, bool leftToRight);
engine::ProgressTimer* initVProgressBarWithSprite(engine::Sprite* sprite, bool bottomToTop);

// True when the touch, in the node's space (measured from the anchor when
// asked), lies in (0, 0, content width, content height), edges included;
// false for a null node or touch.
bool isTouchOnNodeContent(const engine::Node* node, const engine::Touch* touch,
                          bool anchorRelative);

// The same over the widget's custom size.
bool isTouchOnNodeCustom(const engine::ui::Widget* widget, const engine::Touch* touch,
                         bool anchorRelative);

// An input field with an empty placeholder, in the default label font at
// `fontSize`, at the label's position and anchor, wrapping in the label's
// size when `wrap` is set; null for a null label. Autoreleased, not added
// to any parent.
engine::TextFieldTTF* createInputWithContent(const engine::Label* label, float fontSize, bool wrap);

// Writes the touch in the node's space, measured from its anchor, into
// `point` and tells whether it lies in the node's display size placed
// around the anchor. False, with `point` untouched, for a null touch or
// node.
bool IsInFrame(const engine::Touch* touch, const CLuaNode* node, engine::Vec2& point);

// The running window lookups start from the window registry's scene, which
// is none: they find nothing.
engine::Node* getUiNode(int tag);
bool isUiOpen(int tag);

// A move to `to` at 1000 points a second from `from`; modes 1 and 2 fade
// the node out over the same time. Autoreleased.
engine::ActionInterval* createMoveTo(const engine::Vec2& from, const engine::Vec2& to, int mode);
