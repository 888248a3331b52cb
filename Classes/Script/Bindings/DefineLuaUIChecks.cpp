// The check box and picture bindings: check boxes with an optional
// caption, single pictures, frame animations and nine-slice frames, and
// the back picture and animated fill of the script progress bars.
//
// Picture ids of the check box and the progress bars are used as given;
// a picture node's text is converted first.
#include <algorithm>
#include <string>
#include <vector>

#include "Base/StringHelpers.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/DefineLuaUIWidgets.h"
#include "Script/CppLua.h"
#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/LuaProgressFrameUI.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrLabel.h"

using namespace bindings;

namespace {

// Shared by all check boxes; like the buttons, they are told apart by registered name and not by
// tag.
constexpr int kBoxTag = 1;
// Fixed here because the create call has no argument for the caption's size.
constexpr float kCaptionFont = 14;

// These four lookups name the class and its node type together. The two must agree, so a new kind
// of node needs its own pair. Callers try one after another and take the first that is not null.
ZrCheckBox* checkArg(lua_State* L, int index) {
  return widgetArg<ZrCheckBox>(L, index, NT_CheckBtn);
}
CLuaNode* pictureArg(lua_State* L, int index) { return widgetArg<CLuaNode>(L, index, NT_Image); }
CCLuaScale9Sprite* nineArg(lua_State* L, int index) {
  return widgetArg<CCLuaScale9Sprite>(L, index, NT_9Sprite);
}
LuaProgressFrameUI* barArg(lua_State* L, int index) {
  return widgetArg<LuaProgressFrameUI>(L, index, NT_Progress);
}

// A repeat count other than 0 starts the animation; 0 shows one picture.
void loadPicture(CLuaNode* node, const std::string& picture, int repeat, int frameTime) {
  // Any value but 0 counts, negative ones included, and is handed on unchanged. With 0 the frame
  // time is dropped.
  if (repeat != 0)
    node->loadZPK(picture, repeat, static_cast<float>(frameTime), 0, {});
  else
    node->loadZPK(picture, 0, 0, 0, {});
}

// The two int parameters are positions on the Lua stack, not sizes. The values read there are
// passed on without a lower limit, unlike the ones cc_LuaImageCreate takes.
engine::Size sizeArgs(lua_State* L, int width, int height) {
  return engine::Size(static_cast<float>(LuaGetInt(L, width)),
                      static_cast<float>(LuaGetInt(L, height)));
}

}  // namespace

// The box is attached and registered before its caption is made. If the label cannot be created,
// the script still gets a working box, only without text.
int cc_LuaCheckCreate(lua_State* L) {
  const std::string windowName = nameArg(L, 1);
  CppLua* host = CppLua::getInstance();
  if (!host->GetUsedLayer(windowName)) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  const std::string picture = LuaGetString(L, 4);
  const bool checked = LuaGetFlag(L, 5);
  const std::string caption = nameArg(L, 6);
  const engine::Color3B colour = LuaGetColor3B(L, 7);
  const int offset = LuaGetInt(L, 9);
  // One picture fills the last three places. For picture id 500 the box is given 500, 502, 503,
  // 503 and 503.
  const std::string cross = getZPKImageName(picture, 3);
  ZrCheckBox* box = ZrCheckBox::create(picture, getZPKImageName(picture, 2), cross, cross, cross);
  if (!box) return pushCreated(L, nullptr);
  // Done before the box joins its parent, so it is already in its starting state when it first
  // appears.
  if (checked) box->setSelected(true);
  parent->addChild(box, 0, kBoxTag);
  host->AddNodeInfo(windowName, name, box);
  if (!caption.empty()) {
    if (ZrLabel* label = ZrLabel::create()) {
      label->setFontSize(kCaptionFont);
      // Anchored at the middle of its left edge, the text begins at the offset and grows to the
      // right whatever its length: with offset 30 it starts 30 units from the box's origin.
      label->setAnchorPoint(engine::Vec2(0, 0.5f));
      label->setPosition(static_cast<float>(offset), 0);
      label->setColor(colour);
      label->setString(caption);
      // As a child of the box the caption moves and hides with it. It gets no registered name of
      // its own.
      box->addChild(label, 0);
    }
  }
  return pushCreated(L, box);
}

int cc_LuaCheckSetEvent(lua_State* L) {
  if (ZrCheckBox* box = checkArg(L, 1)) box->SetLuaClickEvent(nameArg(L, 2));
  return 0;
}

int cc_LuaCheckSetCheck(lua_State* L) {
  if (ZrCheckBox* box = checkArg(L, 1)) box->setSelected(LuaGetFlag(L, 2));
  return 0;
}

int cc_LuaCheckIsCheck(lua_State* L) {
  ZrCheckBox* box = checkArg(L, 1);
  // A node that is no check box answers 0, the same as an unchecked box.
  lua_pushinteger(L, box && box->isSelected() ? 1 : 0);
  return 1;
}

// Argument 4 is a picture, optionally followed by a comma and a kind. "1200,9" makes a nine-slice
// frame; "1200" alone, or any second field other than "9", makes a plain picture node.
int cc_LuaImageCreate(lua_State* L) {
  const std::string windowName = nameArg(L, 1);
  CppLua* host = CppLua::getInstance();
  if (!host->GetUsedLayer(windowName)) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  const std::string text = LuaGetString(L, 4);
  if (text.empty()) return pushCreated(L, nullptr);
  std::vector<std::string> fields;
  SplitString(GBKToUTF8(text), fields, ",");
  const bool keepSize = LuaGetInt(L, 5) != 0;
  // Missing, zero or negative sides become 1, so neither kind of node is given an empty size.
  const float width = static_cast<float>(std::max(1, LuaGetInt(L, 6)));
  const float height = static_cast<float>(std::max(1, LuaGetInt(L, 7)));
  const int repeat = LuaGetInt(L, 8);
  const int frameTime = LuaGetInt(L, 9);
  // Splitting may leave no field at all, for which fields[0] would be out of range.
  const std::string picture = fields.empty() ? std::string() : fields[0];
  engine::Node* node = nullptr;
  if (fields.size() >= 2 && fields[1] == "9") {
    CCLuaScale9Sprite* frame = CCLuaScale9Sprite::create();
    if (!frame) return pushCreated(L, nullptr);
    frame->loadZPK(picture);
    // A frame always takes the given size; the keep-size flag, the repeat count and the frame time
    // have no effect on it.
    frame->setSizeEx(engine::Size(width, height));
    node = frame;
  } else {
    CLuaNode* image = CLuaNode::create();
    if (!image) return pushCreated(L, nullptr);
    loadPicture(image, picture, repeat, frameTime);
    // The size is applied only to a still picture whose keep-size flag is 0. An animation ignores
    // the width and height arguments.
    if (repeat == 0 && !keepSize) image->setSizeEx(engine::Size(width, height));
    image->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node = image;
  }
  // Both kinds meet here, and a failed create has already returned, so the node is never null when
  // it is attached and registered.
  parent->addChild(node, 0);
  host->AddNodeInfo(windowName, name, node);
  return pushCreated(L, node);
}

// Changes the picture but not the kind of node. The text goes to the loader whole, so the comma
// form of cc_LuaImageCreate is not understood here.
int cc_LuaResetImageAct(lua_State* L) {
  const std::string picture = LuaGetString(L, 2);
  if (CLuaNode* image = pictureArg(L, 1)) {
    loadPicture(image, picture, LuaGetInt(L, 3), LuaGetInt(L, 4));
  } else if (CCLuaScale9Sprite* frame = nineArg(L, 1)) {
    // Read before loading and put back afterwards, so the frame keeps the size it had on screen
    // whatever the new picture measures.
    const engine::Size size = frame->getContentSize();
    frame->loadZPK(picture);
    frame->setSize(size);
  }
  return 0;
}

int cc_LuaImageStopAct(lua_State* L) {
  if (CLuaNode* image = pictureArg(L, 1)) image->stopAnimal();
  return 0;
}

// A picture node reports its custom size and every other node its content size. A missing node
// gives 0 and 0, so scripts can always take two values.
int cc_LuaImageGetSize(lua_State* L) {
  engine::Node* node = nodeArg(L, 1);
  if (!node) return pushNumbers(L, 0, 0);
  if (CLuaNode* image = pictureArg(L, 1))
    return pushNumbers(L, image->getCustomSize().width, image->getCustomSize().height);
  return pushNumbers(L, node->getContentSize().width, node->getContentSize().height);
}

// Works on any node: pictures and frames go through their own setSize, and only the rest have
// their content size set directly. The general case must stay last, or it would catch the two
// special kinds as well.
int cc_LuaImageSetSize(lua_State* L) {
  engine::Node* node = nodeArg(L, 1);
  if (!node) return 0;
  const engine::Size size = sizeArgs(L, 2, 3);
  if (CLuaNode* image = pictureArg(L, 1))
    image->setSize(size);
  else if (CCLuaScale9Sprite* frame = nineArg(L, 1))
    frame->setSize(size);
  else
    node->setContentSize(size);
  return 0;
}

int cc_LuaImageIsGray(lua_State* L) {
  // Stays false for a missing node and for kinds that have no gray state, so the answer is a
  // boolean in every case.
  bool gray = false;
  if (CLuaNode* image = pictureArg(L, 1))
    gray = image->IsGray();
  else if (CCLuaScale9Sprite* frame = nineArg(L, 1))
    gray = frame->IsGray();
  lua_pushboolean(L, gray);
  return 1;
}

int cc_LuaImageSetGray(lua_State* L) {
  const bool gray = LuaGetTruth(L, 2);
  if (CLuaNode* image = pictureArg(L, 1))
    image->SetGray(gray);
  else if (CCLuaScale9Sprite* frame = nineArg(L, 1))
    frame->SetGray(gray);
  return 0;
}

// The picture node takes its colour through SetPlayColor and the frame through the ordinary
// setColor; other nodes are left as they are.
int cc_LuaImageSetColor(lua_State* L) {
  const engine::Color3B colour = LuaGetColor3B(L, 2);
  if (CLuaNode* image = pictureArg(L, 1))
    image->SetPlayColor(colour);
  else if (CCLuaScale9Sprite* frame = nineArg(L, 1))
    frame->setColor(colour);
  return 0;
}

int cc_LuaProgressImageAct(lua_State* L) {
  LuaProgressFrameUI* bar = barArg(L, 1);
  if (!bar) return 0;
  // The back is loaded as a still picture, with repeat and frame time 0. A bar without a back node
  // is skipped.
  if (CLuaNode* back = bar->GetProgrameBack()) back->loadZPK(LuaGetString(L, 2), 0, 0, 0, {});
  return 0;
}

int cc_LuaProgressPlayTo(lua_State* L) {
  // The middle value is fixed, so scripts choose only the target and the last value: 45 and 0.5
  // become PlayTo(45, 100, 0.5).
  if (LuaProgressFrameUI* bar = barArg(L, 1)) bar->PlayTo(LuaGetInt(L, 2), 100, LuaGetFloat(L, 3));
  return 0;
}
