// The list and tree bindings. The widgets own layout, scrolling and touch
// routing; the bindings make the items' children and register the
// interactive ones with their list or tree, which routes taps to them.
//
// A skin is read at its own argument position, and only when it is a
// table there as the last argument: anything else raises the Lua error
// before anything is made.
#include "Script/Bindings/DefineLuaUIList.h"

#include <algorithm>
#include <string>

#include "Base/StringHelpers.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/CppLua.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/UIScrollFrame.h"
#include "ZrExtend/UITreeFrame.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/engine/ui/Widget.h"

using namespace bindings;

namespace {

// Floor for the width, height and row height of a new list or tree.
constexpr int kSmallest = 10;
// Floor for each side when a script resizes the items later; it is higher than the one used at
// creation.
constexpr float kSmallestItemSide = 20;
constexpr int kListZ = 10;
// Seven characters long; cc_LuaListAddItemMulti has that 7 written out twice, so a change here has
// to be made there too.
constexpr const char* kVoiceMarker = "[voice:";
constexpr const char* kVoicePicture = "200200010084001";

// Null when the argument is no list. The callers test for it, so a stale or wrong handle turns
// into a call without effect, a 0 or a null result.
CCScrollFrame* listArg(lua_State* L, int index) {
  return widgetArg<CCScrollFrame>(L, index, NT_List);
}
// The tree reports the plain node's kind; its class tells it apart.
CCTreeFrame* treeArg(lua_State* L, int index) {
  // The cast also accepts null, so a missing node and a node of another class both come back as
  // null.
  return dynamic_cast<CCTreeFrame*>(nodeArg(L, index));
}

// A side of 4 becomes 10 and one of 200 stays 200.
int side(int value) { return value > kSmallest ? value : kSmallest; }

// The text field of the table at `index`, "" when missing.
std::string skinText(lua_State* L, int index, const char* key) {
  // The field is pushed, copied into a string of our own and popped. The copy has to come before
  // the pop, because Lua may free its string once it is off the stack; the pop keeps the argument
  // count as it was for later reads.
  lua_getfield(L, index, key);
  std::string value = LuaGetString(L, -1);
  lua_pop(L, 1);
  return value;
}
int skinInt(lua_State* L, int index, const char* key) {
  lua_getfield(L, index, key);
  const int value = LuaGetInt(L, -1);
  lua_pop(L, 1);
  return value;
}

// The skin at `index`, which must be a table and the last argument.
void requireSkin(lua_State* L, const char* binding, int index) {
  // Must run before the skin is read, since lua_getfield on nil raises an error of its own that
  // names neither the binding nor the argument. With the type tested first, a missing skin is
  // reported as "a table", and a table followed by more arguments as "the last argument".
  if (!lua_istable(L, index)) LuaArgumentError(L, binding, index, "a table");
  if (lua_gettop(L) != index) LuaArgumentError(L, binding, index, "the last argument");
}

// Copies the skin table field by field. The strings are the keys the scripts use, so renaming a
// member here must leave its key alone.
void GetScrollFrameData(lua_State* L, int index, CCScrollFrameCtrlData& skin) {
  skin.strMainFramePic = skinText(L, index, "strMainFramePic");
  skin.iFrameThick = skinInt(L, index, "iFrameThick");
  skin.strScrollFramePic = skinText(L, index, "strScrollFramePic");
  skin.strScrollBtnUpPic = skinText(L, index, "strScrollBtnUpPic");
  skin.strScrollBtnBotPic = skinText(L, index, "strScrollBtnBotPic");
  skin.strScrollBarPic = skinText(L, index, "strScrollBarPic");
  skin.strFloatPic = skinText(L, index, "strFloatPic");
  skin.iFloatOpacity = skinInt(L, index, "iFloatOpacity");
  skin.strSelPic = skinText(L, index, "strSelPic");
  skin.iSelOpacity = skinInt(L, index, "iSelOpacity");
  skin.strWhiteBarPic = skinText(L, index, "strWhiteBarPic");
}

void GetTreeFrameData(lua_State* L, int index, sTreeFrameData& skin) {
  skin.strMainFramePic = skinText(L, index, "strMainFramePic");
  // The key is FrameThick here but iFrameThick in the list skin, so a table meant for both needs
  // both keys.
  skin.iFrameThick = skinInt(L, index, "FrameThick");
  skin.strScrollFramePic = skinText(L, index, "strScrollFramePic");
  skin.strScrollBtnUpPic = skinText(L, index, "strScrollBtnUpPic");
  skin.strScrollBtnBotPic = skinText(L, index, "strScrollBtnBotPic");
  skin.strScrollBarPic = skinText(L, index, "strScrollBarPic");
  skin.strFloatPic = skinText(L, index, "strFloatPic");
  skin.iFloatOpacity = skinInt(L, index, "iFloatOpacity");
  skin.strSelPic = skinText(L, index, "strSelPic");
  skin.iSelOpacity = skinInt(L, index, "iSelOpacity");
  // These last three have no counterpart in the list skin, which reads strWhiteBarPic instead.
  skin.strMenuPic_Nor = skinText(L, index, "strMenuPic_Nor");
  skin.strOpenMenuPic = skinText(L, index, "strOpenMenuPic");
  skin.strCloseMenuPic = skinText(L, index, "strCloseMenuPic");
}

engine::Vec2 labelAnchor(int alignment) {
  // Same mapping as for the text labels: 0 is the left edge, 1 the centre, other values the right
  // edge.
  if (alignment == 0) return {0, 0.5f};
  if (alignment == 1) return {0.5f, 0.5f};
  return {1, 0.5f};
}

// The button of a list or tree item: three pictures from the id, the
// four title colours, the title, its place and its function.
ZrButton* itemButton(lua_State* L, const std::string& function) {
  // Reads arguments 3 to 8, 10 and 11 by fixed position, so both button bindings must keep the
  // same layout. Argument 9, the z order, is left to the caller because the button is not added to
  // the item here; argument 12 arrives already read as `function`.
  const std::string title = nameArg(L, 3);
  const engine::Color3B normal = LuaGetColor3B(L, 4);
  const engine::Color3B pressed = LuaGetColor3B(L, 5);
  const engine::Color3B lit = LuaGetColor3B(L, 6);
  const engine::Color3B disabled = LuaGetColor3B(L, 7);
  const std::string picture = LuaGetString(L, 8);
  ZrButton* button =
      ZrButton::create(picture, getZPKImageName(picture, 1), getZPKImageName(picture, 2));
  if (!button) return nullptr;
  button->setAlphaTest(false);
  button->setTitleColorN(normal);
  button->setTitleColorP(pressed);
  button->setTitleColorL(lit);
  button->setTitleColorBack(disabled);
  button->setTitleText(title);
  button->setPosition(engine::Vec2(LuaGetFloat(L, 10), LuaGetFloat(L, 11)));
  button->SetLuaClickEvent(function);
  return button;
}

// A new list or tree as both creators leave it: rows of the height, drawn
// only when asked, under the parent and registered in its window.
template <class Frame>
int placeFrame(lua_State* L, Frame* frame, engine::Node* parent, const std::string& window,
               const std::string& name, int itemHeight, bool showSelection, bool opaque) {
  frame->SetItemHeight(static_cast<float>(itemHeight));
  // With automatic updating off, a script can add many rows and then ask for one layout through
  // the update bindings, instead of paying for a layout at each row.
  frame->SetAutoUpdate(false);
  frame->setVisible(true);
  frame->SetShowSelBoxVisible(showSelection);
  // The flag switches the backing between fully opaque and fully transparent; there is nothing in
  // between.
  frame->SetBacksetOpacity(opaque ? 255 : 0);
  parent->addChild(frame, kListZ);
  // Registered last, once the frame is set up and has its parent, so the window never learns of a
  // frame that failed to be created.
  CppLua::getInstance()->AddNodeInfo(window, name, frame);
  return pushCreated(L, frame);
}

}  // namespace

// Lists ---------------------------------------------------------------------

int cc_LuaListCreate(lua_State* L) {
  const std::string window = nameArg(L, 1);
  // Unlike the labels, a list is refused when its window is not in use.
  if (!CppLua::getInstance()->GetUsedLayer(window)) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  const int width = side(LuaGetInt(L, 4));
  const int height = side(LuaGetInt(L, 5));
  const int itemHeight = side(LuaGetInt(L, 6));
  const bool showSelection = LuaGetFlag(L, 7);
  const bool opaque = LuaGetFlag(L, 8);
  // The skin is optional here: absent or nil means a null skin for the frame. Argument 9 is not
  // read.
  const bool skinned = !lua_isnoneornil(L, 10);
  CCScrollFrameCtrlData skin;
  if (skinned) {
    // Raises the error while no widget exists yet, so a bad skin leaves no half-made list behind.
    requireSkin(L, "UI_ListCreate", 10);
    GetScrollFrameData(L, 10, skin);
  }
  // The skin is a local of this function, so the frame must take what it needs during create and
  // not keep the pointer.
  CCScrollFrame* list =
      CCScrollFrame::create(engine::Size(static_cast<float>(width), static_cast<float>(height)),
                            false, skinned ? &skin : nullptr);
  if (!list) return pushCreated(L, nullptr);
  return placeFrame(L, list, parent, window, name, itemHeight, showSelection, opaque);
}

int cc_LuaListSetLayoutType(lua_State* L) {
  if (CCScrollFrame* list = listArg(L, 1)) list->SetLayoutType(LuaGetInt(L, 2));
  return 0;
}

int cc_LuaListSetSingleClickEvent(lua_State* L) {
  if (CCScrollFrame* list = listArg(L, 1)) list->setSingleClickLuaEvent(LuaGetString(L, 2));
  return 0;
}

int cc_LuaListSetDoubleClickEvent(lua_State* L) {
  if (CCScrollFrame* list = listArg(L, 1)) list->setDoubleClickLuaEvent(LuaGetString(L, 2));
  return 0;
}

// Accepts the call and ignores its arguments, so no handler is stored and nothing is returned.
int cc_LuaListSetRightClickEvent(lua_State*) { return 0; }

// Returns 0 for an empty list and also for a handle that is not a list.
int cc_LuaListGetCount(lua_State* L) {
  CCScrollFrame* list = listArg(L, 1);
  lua_pushinteger(L, list ? list->GetItemCount() : 0);
  return 1;
}

int cc_LuaListGetCurSelIndex(lua_State* L) {
  CCScrollFrame* list = listArg(L, 1);
  lua_pushinteger(L, list ? list->GetSelItemIndex() : 0);
  return 1;
}

// The key is the number the script gave the row in cc_LuaListAddNewItem, not its place in the
// list. A handle that is no list gives 0, so scripts that must tell the cases apart should not use
// 0 as a key.
int cc_LuaListGetCurSelKey(lua_State* L) {
  CCScrollFrame* list = listArg(L, 1);
  lua_pushinteger(L, list ? list->GetCurSelKey() : 0);
  return 1;
}

int cc_LuaListSetCurSel(lua_State* L) {
  if (CCScrollFrame* list = listArg(L, 1)) list->SetSelItem(LuaGetInt(L, 2));
  return 0;
}

int cc_LuaListDeleteItem(lua_State* L) {
  if (CCScrollFrame* list = listArg(L, 1)) list->DelItem(LuaGetInt(L, 2));
  return 0;
}

int cc_LuaListClearAllItem(lua_State* L) {
  if (CCScrollFrame* list = listArg(L, 1)) list->ReleaseAllItem(true);
  return 0;
}

// The explicit update that placeFrame relies on when it turns automatic updating off; call it
// after adding or deleting rows.
int cc_LuaListUpdateItem(lua_State* L) {
  if (CCScrollFrame* list = listArg(L, 1)) list->UpdateNodeFrame();
  return 0;
}

// Makes an empty row and returns it. The script passes that handle as argument 1 to the
// cc_LuaListAddItem bindings to fill it, so this has to come first.
int cc_LuaListAddNewItem(lua_State* L) {
  CCScrollFrame* list = listArg(L, 1);
  if (!list) return pushCreated(L, nullptr);
  const int key = LuaGetInt(L, 2);
  engine::ui::Widget* item = engine::ui::Widget::create();
  if (!item) return pushCreated(L, nullptr);
  item->setAnchorPoint(engine::Vec2(0, 0));
  // Makes the widget keep a size set by hand; otherwise it would follow its own content and the
  // size set on the next line would not hold.
  item->ignoreContentAdaptWithSize(false);
  // The row takes the list's item size as it is now.
  item->setContentSize(list->GetItemSize());
  list->AddItem(item, key);
  return pushCreated(L, item);
}

// A picture is a plain child of the row: no list is passed and nothing is registered, so the list
// routes no taps to it.
int cc_LuaListAddItemPic(lua_State* L) {
  engine::Node* item = nodeArg(L, 1);
  if (!item) return pushCreated(L, nullptr);
  const std::string picture = LuaGetString(L, 2);
  const int width = LuaGetInt(L, 3);
  const int height = LuaGetInt(L, 4);
  const int z = LuaGetInt(L, 5);
  CLuaNode* node = CLuaNode::create();
  if (!node) return pushCreated(L, nullptr);
  node->loadZPK(picture, 0, 0.0f, 0);
  // Both sides must be at least 1 to resize, so 40 by 0 leaves the picture at its own size rather
  // than squashing it.
  if (width >= 1 && height >= 1)
    node->setSizeEx(engine::Size(static_cast<float>(width), static_cast<float>(height)));
  // Anchored at its centre, so arguments 6 and 7 place the middle of the picture.
  node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  node->setPosition(engine::Vec2(LuaGetFloat(L, 6), LuaGetFloat(L, 7)));
  item->addChild(node, z);
  return pushCreated(L, node);
}

// Like a picture, the label is not registered with the list. The position is in arguments 8 and 9;
// argument 7 is not read.
int cc_LuaListAddItemText(lua_State* L) {
  engine::Node* item = nodeArg(L, 1);
  if (!item) return pushCreated(L, nullptr);
  const int fontSize = LuaGetInt(L, 2);
  const int alignment = LuaGetInt(L, 3);
  const int z = LuaGetInt(L, 4);
  const std::string text = nameArg(L, 5);
  // The colour comes as text here, whereas the text label binding reads its colour with
  // LuaGetColor3B.
  const engine::Color3B colour = colorOfText(nameArg(L, 6));
  ZrLabel* label = ZrLabel::create();
  if (!label) return pushCreated(L, nullptr);
  label->setFontSize(static_cast<float>(fontSize));
  label->setAnchorPoint(labelAnchor(alignment));
  label->setPosition(engine::Vec2(LuaGetFloat(L, 8), LuaGetFloat(L, 9)));
  label->setColor(colour);
  label->setString(text);
  item->addChild(label, z);
  return pushCreated(L, label);
}

// Depending on the text, the script gets back a voice button or a rich text, so it should not
// assume the kind of the handle. Both are registered with the list.
int cc_LuaListAddItemMulti(lua_State* L) {
  engine::Node* item = nodeArg(L, 1);
  CCScrollFrame* list = nullptr;
  // The list is not an argument but the nearest CCScrollFrame above the item, so the row must
  // already be in its list. A null item skips the loop and ends in the same null result as a row
  // outside a list.
  for (engine::Node* up = item ? item->getParent() : nullptr; up && !list; up = up->getParent())
    list = dynamic_cast<CCScrollFrame*>(up);
  if (!list) return pushCreated(L, nullptr);
  const int fontSize = LuaGetInt(L, 2);
  const int horizontal = LuaGetInt(L, 3);
  const int vertical = LuaGetInt(L, 4);
  const std::string text = nameArg(L, 5);
  // The marker may stand anywhere in the text. Once it is found the whole text becomes a button,
  // and what stands before the marker is not shown.
  const size_t voice = text.find(kVoiceMarker);
  if (text.size() >= 7 && voice != std::string::npos) {
    // The name runs to the closing bracket; a text that ends with the
    // marker has none.
    std::string name = text.substr(voice + 7);
    // For "[voice:ab12]" the text from position 7 on is "ab12]", and dropping its last character
    // leaves "ab12". The test is needed because pop_back on an empty string is undefined.
    if (!name.empty()) name.pop_back();
    ZrButton* button = ZrButton::create(kVoicePicture, kVoicePicture, kVoicePicture);
    if (!button) return pushCreated(L, nullptr);
    button->setVoiceName(name);
    // Anchored at its top left corner and given no position, so the button hangs down from the
    // row's origin.
    button->setAnchorPoint(engine::Vec2(0, 1));
    item->addChild(button);
    list->AddNodeBtn(item, button);
    return pushCreated(L, button);
  }
  // White applies only when argument 6 is absent. An explicit nil, as a script passes to reach
  // argument 7, goes through colorOfText instead.
  const engine::Color3B colour =
      lua_isnone(L, 6) ? engine::Color3B::WHITE : colorOfText(LuaGetString(L, 6));
  MultiText* rich = MultiText::create(colour, fontSize, LuaGetInt(L, 7));
  if (!rich) return pushCreated(L, nullptr);
  rich->SetDir(horizontal, vertical);
  rich->setString(text);
  item->addChild(rich);
  list->AddNodeMultiText(item, rich);
  return pushCreated(L, rich);
}

// Has two forms. With exactly three arguments (item, list, slot) it registers an existing slot and
// returns nothing; otherwise it makes a new slot from the box id, touch flag, function and
// position, and returns it.
int cc_LuaListAddItemNode(lua_State* L) {
  engine::Node* item = nodeArg(L, 1);
  CCScrollFrame* list = listArg(L, 2);
  if (!item || !list) return pushCreated(L, nullptr);
  // The count includes trailing nils: item, list, slot, nil makes four and falls into the creating
  // form, which then reads argument 3 as a box id.
  if (lua_gettop(L) == 3) {
    // The slot is registered but not added to the item, so the script must have placed it there. A
    // node of another class is ignored.
    if (auto* slot = dynamic_cast<ItemNode*>(nodeArg(L, 3))) list->AddNodeItemNode(item, slot);
    return 0;
  }
  const int box = LuaGetInt(L, 3);
  const bool touch = LuaGetFlag(L, 4);
  const std::string function = nameArg(L, 5);
  ItemNode* slot = ItemNode::create(nullptr, nullptr);
  if (!slot) return pushCreated(L, nullptr);
  item->addChild(slot, 0);
  // Box id, touch flag and function are set before the slot is registered, so the list receives it
  // ready to use.
  slot->m_iBoxID = box;
  slot->_EnableTouch = touch;
  slot->SetItemChangeLua(function);
  slot->setPosition(engine::Vec2(LuaGetFloat(L, 6), LuaGetFloat(L, 7)));
  list->AddNodeItemNode(item, slot);
  return pushCreated(L, slot);
}

int cc_LuaListAddItemBtn(lua_State* L) {
  engine::Node* item = nodeArg(L, 1);
  CCScrollFrame* list = listArg(L, 2);
  if (!item || !list) return pushCreated(L, nullptr);
  ZrButton* button = itemButton(L, nameArg(L, 12));
  if (!button) return pushCreated(L, nullptr);
  // Tells the button which list and row it belongs to. The tree binding has no such step.
  button->SetListNode(list, item);
  // Argument 9 is the z order that itemButton leaves unread.
  item->addChild(button, LuaGetInt(L, 9));
  list->AddNodeBtn(item, button);
  return pushCreated(L, button);
}

int cc_LuaListAddItemCheck(lua_State* L) {
  engine::Node* item = nodeArg(L, 1);
  CCScrollFrame* list = listArg(L, 2);
  if (!item || !list) return pushCreated(L, nullptr);
  // Read from the list rather than passed by the script, so the item should be a row already added
  // to this list.
  const int key = list->GetItemKey(item);
  const std::string picture = nameArg(L, 3);
  const std::string other = getZPKImageName(picture, 3);
  // Five pictures come from one id: the id itself, its step 2 picture, and its step 3 picture for
  // the other three places.
  ZrCheckBox* box = ZrCheckBox::create(picture, getZPKImageName(picture, 2), other, other, other);
  if (!box) return pushCreated(L, nullptr);
  box->SetCheckType(1);
  // The box carries the key of its row, which links a ticked box to the row it stands in.
  box->SetCheckValue(key);
  box->setSelected(false);
  box->setPosition(engine::Vec2(LuaGetFloat(L, 5), LuaGetFloat(L, 6)));
  box->SetLuaClickEvent(nameArg(L, 7));
  // The listener holds a bare pointer to the list. That works while the box lives in one of the
  // list's rows; a box moved to a parent that outlives the list would call into freed memory.
  box->addEventListener([list](engine::Ref* sender, engine::ui::CheckBox::EventType type) {
    list->OnMouseCleckCheckedBox(sender, type);
  });
  item->addChild(box, LuaGetInt(L, 4));
  list->AddNodeCheck(item, box);
  return pushCreated(L, box);
}

int cc_LuaListResetFloatBox(lua_State*) { return 0; }

int cc_LuaListResetSelBox(lua_State* L) {
  if (CCScrollFrame* list = listArg(L, 1)) list->ResetSelBox(nameArg(L, 2), LuaGetInt(L, 3), false);
  return 0;
}

int cc_LuaListResetFrameSize(lua_State* L) {
  // It is the items that get a new size, not the frame, in spite of the binding's name. Each side
  // is at least 20, so 5 by 300 becomes 20 by 300.
  if (CCScrollFrame* list = listArg(L, 1))
    list->ResetItemSize(engine::Size(std::max(LuaGetFloat(L, 2), kSmallestItemSide),
                                     std::max(LuaGetFloat(L, 3), kSmallestItemSide)));
  return 0;
}

int cc_LuaListSetSelWithIndex(lua_State* L) {
  CCScrollFrame* list = listArg(L, 1);
  // An empty list must stop here: the upper bound below would be -1, under the lower bound 0, and
  // std::clamp is undefined then.
  if (!list || list->GetItemCount() == 0) return 0;
  // The index counts from 0 and is pulled into range: with five rows, 9 selects row 4 and -3
  // selects row 0.
  list->SetSelItemWithIndex(std::clamp(LuaGetInt(L, 2), 0, list->GetItemCount() - 1));
  return 0;
}

int cc_LuaListSetCanSel(lua_State* L) {
  if (CCScrollFrame* list = listArg(L, 1)) list->SetCanSel(LuaGetFlag(L, 2));
  return 0;
}

int cc_LuaListMoveToDown(lua_State* L) {
  if (CCScrollFrame* list = listArg(L, 1)) list->MoveToDown();
  return 0;
}

int cc_LuaListSetWhiteBarPic(lua_State*) { return 0; }

int cc_LuaListMove(lua_State* L) {
  if (CCScrollFrame* list = listArg(L, 1))
    list->MoveList(static_cast<float>(LuaGetInt(L, 2)), LuaGetFloat(L, 3));
  return 0;
}

// Trees ---------------------------------------------------------------------

int cc_LuaTreeCreate(lua_State* L) {
  const std::string window = nameArg(L, 1);
  // The layer is kept because the tree is created with it, while the list binding only checks that
  // it exists.
  ZrLayer* owner = CppLua::getInstance()->GetUsedLayer(window);
  if (!owner) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  const int width = side(LuaGetInt(L, 4));
  const int height = side(LuaGetInt(L, 5));
  const int itemHeight = side(LuaGetInt(L, 6));
  const bool showSelection = LuaGetFlag(L, 7);
  const bool opaque = LuaGetFlag(L, 8);
  // A tree cannot do without its skin, so nil at argument 9 raises an error where a list would
  // take its default. The window and parent are checked earlier, so a call with a closed window
  // returns null without reaching this.
  requireSkin(L, "UI_TreeCreate", 9);
  sTreeFrameData skin;
  GetTreeFrameData(L, 9, skin);
  CCTreeFrame* tree = CCTreeFrame::create(
      engine::Size(static_cast<float>(width), static_cast<float>(height)), owner, false, &skin);
  if (!tree) return pushCreated(L, nullptr);
  // Moves the tree one unit below its parent's origin; a list gets no position at creation.
  tree->setPosition(engine::Vec2(0, -1));
  return placeFrame(L, tree, parent, window, name, itemHeight, showSelection, opaque);
}

int cc_LuaTreeSetSingleClickEvent(lua_State* L) {
  if (CCTreeFrame* tree = treeArg(L, 1)) tree->setSingleClickLuaEvent(nameArg(L, 2));
  return 0;
}

int cc_LuaTreeSetDoubleClickEvent(lua_State* L) {
  if (CCTreeFrame* tree = treeArg(L, 1)) tree->setDoubleClickLuaEvent(nameArg(L, 2));
  return 0;
}

int cc_LuaTreeSetRightClickEvent(lua_State*) { return 0; }

int cc_LuaTreeGetCount(lua_State* L) {
  CCTreeFrame* tree = treeArg(L, 1);
  lua_pushinteger(L, tree ? tree->GetItemCount() : 0);
  return 1;
}

int cc_LuaTreeGetCurSelKey(lua_State* L) {
  CCTreeFrame* tree = treeArg(L, 1);
  lua_pushinteger(L, tree ? tree->GetCurSelKey() : 0);
  return 1;
}

int cc_LuaTreeSetCurSel(lua_State* L) {
  if (CCTreeFrame* tree = treeArg(L, 1)) tree->SetSelItem(LuaGetInt(L, 2));
  return 0;
}

int cc_LuaTreeDeleteItem(lua_State* L) {
  if (CCTreeFrame* tree = treeArg(L, 1)) tree->DelItem(LuaGetInt(L, 2));
  return 0;
}

int cc_LuaTreeDeleteMenu(lua_State* L) {
  // Argument 3 is a number used as a switch: 0 passes false, other values true.
  if (CCTreeFrame* tree = treeArg(L, 1)) tree->DelMenu(LuaGetInt(L, 2), LuaGetInt(L, 3) != 0);
  return 0;
}

int cc_LuaTreeClearAllItem(lua_State* L) {
  CCTreeFrame* tree = treeArg(L, 1);
  if (!tree) return 0;
  // Argument 2 picks how the tree is emptied: ReleaseAllItem for a nonzero number, ClearAllNode
  // for 0.
  if (LuaGetInt(L, 2) != 0)
    tree->ReleaseAllItem();
  else
    tree->ClearAllNode();
  return 0;
}

// Needed after menus or items change, since trees too are created with automatic updating off.
int cc_LuaTreeUpdateItem(lua_State* L) {
  if (CCTreeFrame* tree = treeArg(L, 1)) tree->UpdateNodeFrame();
  return 0;
}

int cc_LuaTreeAddNewMenu(lua_State* L) {
  CCTreeFrame* tree = treeArg(L, 1);
  if (!tree) return pushCreated(L, nullptr);
  const std::string caption = nameArg(L, 2);
  const engine::Color3B colour = colorOfText(nameArg(L, 3));
  const int fontSize = LuaGetInt(L, 4);
  const int key = LuaGetInt(L, 5);
  // A menu starts open when argument 6 is left out. A nil that is passed counts as present and is
  // read as a flag.
  const bool open = lua_isnone(L, 6) || LuaGetFlag(L, 6);
  return pushCreated(L, tree->CreateLuaMenu(caption, colour, fontSize, key, open));
}

// Two numbers go to the tree, which makes the row itself; for a list the binding builds the row
// widget and hands it over.
int cc_LuaTreeAddNewItem(lua_State* L) {
  CCTreeFrame* tree = treeArg(L, 1);
  if (!tree) return pushCreated(L, nullptr);
  return pushCreated(L, tree->AddItem(LuaGetInt(L, 2), LuaGetInt(L, 3)));
}

// Takes the same argument layout as the list button, with the item and tree first and title to
// function in 3 to 12, so scripts can build both alike.
int cc_LuaTreeAddItemBtn(lua_State* L) {
  engine::Node* item = nodeArg(L, 1);
  CCTreeFrame* tree = treeArg(L, 2);
  if (!item || !tree) return pushCreated(L, nullptr);
  ZrButton* button = itemButton(L, LuaGetString(L, 12));
  if (!button) return pushCreated(L, nullptr);
  // Touch is switched on explicitly here, and the button is then added to its row before the tree
  // is told of it.
  button->setTouchEnabled(true);
  item->addChild(button, LuaGetInt(L, 9));
  tree->AddNodeBtn(item, button);
  return pushCreated(L, button);
}
