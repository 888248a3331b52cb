// The notice board and item tip bindings: the scrolling and the rising
// notice boards of script windows, which the world is told to use for its
// own notices, and the helpers of the item tip window.
//
// Notice texts reach the boards as the script passes them.
#include "Script/Bindings/DefineLuaOtherUIBoards.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Base/ItemDefine.h"
#include "Framework/World.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/HorizontalMsgBoardUI.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/VerticalMsgBoardUI.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrLayer.h"

using namespace bindings;

namespace {

constexpr int kBoardZ = 10;
constexpr int kTipTag = 9999;
constexpr int kLeastTipSide = 10;
constexpr int kLeastBoardWidth = 40;
constexpr int kLeastBoardHeight = 10;

HorizontalMsgBoardUI* marqueeArg(lua_State* L, int index) {
  return widgetArg<HorizontalMsgBoardUI>(L, index, NT_MsgBoard_H);
}
VerticalMsgBoardUI* stackArg(lua_State* L, int index) {
  return widgetArg<VerticalMsgBoardUI>(L, index, NT_MsgBoard_V);
}

bool isEquipment(int container) { return container == EICT_Equip || container == EICT_EquipEx; }

// The board added to the parent at z-order 10 and registered; 0 when the
// window is not open or the parent is bad.
template <class Make>
int createBoard(lua_State* L, Make make) {
  const std::string windowName = nameArg(L, 1);
  CppLua* host = CppLua::getInstance();
  if (!host->GetUsedLayer(windowName)) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  engine::Node* board = make();
  if (!board) return pushCreated(L, nullptr);
  parent->addChild(board, kBoardZ);
  host->AddNodeInfo(windowName, name, board);
  return pushCreated(L, board);
}

}  // namespace

int cc_LuaIsMyEquip(lua_State* L) {
  ItemNode* slot = widgetArg<ItemNode>(L, 1, NT_ItemNode);
  bool mine = false;
  if (slot) {
    mine = isEquipment(slot->_ConType);
    if (!mine && slot->m_iAddItemInfoTime > 0)
      if (const tagStallGoodsInfo* item = slot->GetCurItemData())
        mine = isEquipment(item->iContainerType);
  }
  lua_pushinteger(L, mine ? 1 : 0);
  return 1;
}

int cc_LuaShouTip(lua_State*) {
  if (ZrLayer* tip = worldWindows().GetChildLayer(kTipTag)) tip->setVisible(true);
  return 0;
}

// Fits the tip's background round its content: every child but the first
// is shifted, and the background takes the farthest right edge and depth.
int cc_LuaChangeTipSize(lua_State* L) {
  engine::Node* background = nodeArg(L, 1);
  if (!background) return 0;
  const unsigned char kind = background->GetNodeType();
  if (kind != NT_Image && kind != NT_9Sprite) return 0;
  const int down = LuaGetInt(L, 2);
  const int right = LuaGetInt(L, 3);
  const int extraHeight = LuaGetInt(L, 4);
  const int extraWidth = LuaGetInt(L, 5);
  const auto& children = background->getChildren();
  int width = kLeastTipSide;
  int height = kLeastTipSide;
  for (size_t i = 1; i < children.size(); ++i) {
    engine::Node* child = children[i];
    const engine::Vec2 moved =
        child->getPosition() + engine::Vec2(static_cast<float>(right), -static_cast<float>(down));
    child->setPosition(moved);
    const engine::Size& size = child->getContentSize();
    const engine::Vec2& anchor = child->getAnchorPoint();
    width = std::max(width, truncated(moved.x + (1 - anchor.x) * size.width));
    height = std::max(height, truncated(anchor.y * size.height - moved.y));
  }
  // Widened first: a script's margin may be any int.
  const engine::Size size(static_cast<float>(int64_t{width} + extraWidth),
                          static_cast<float>(int64_t{height} + extraHeight));
  if (kind == NT_Image)
    static_cast<CLuaNode*>(background)->setSizeEx(size);
  else
    static_cast<CCLuaScale9Sprite*>(background)->setSizeEx(size);
  return 0;
}

int cc_LuaItemTipDoItemNodeLua(lua_State* L) {
  const std::string function = LuaGetString(L, 1);
  if (function.empty()) return 0;
  const auto value = static_cast<long long>(LuaGetInt64(L, 2));
  LuaControl::GetInstance()->CallFunc(function, "%ll", value);
  return 0;
}

int cc_LuaCreateHoriMsgBoardUI(lua_State* L) {
  return createBoard(L, [L]() -> engine::Node* {
    HorizontalMsgBoardUI* board = HorizontalMsgBoardUI::create(
        std::max(kLeastBoardWidth, LuaGetInt(L, 4)), std::max(kLeastBoardHeight, LuaGetInt(L, 5)),
        LuaGetString(L, 6));
    if (!board) return nullptr;
    board->setPosition(static_cast<float>(LuaGetInt(L, 7)), static_cast<float>(LuaGetInt(L, 8)));
    board->setVisible(false);
    return board;
  });
}

int cc_LuaBindHoriMsgBoardUI(lua_State* L) {
  if (HorizontalMsgBoardUI* board = marqueeArg(L, 1))
    if (World* world = World::getInstance()) world->BindHorizontalZoetrope(board);
  return 0;
}

int cc_LuaPlayMsgBoardUI(lua_State* L) {
  if (HorizontalMsgBoardUI* board = marqueeArg(L, 1))
    board->runMsg(LuaGetString(L, 2), HorizontalMsgBoardUI::MT_Sys1);
  return 0;
}

// The script's width and height are the board's band height and line
// count, in that order, as given.
int cc_LuaChatCreateVerticalMsgBoardUI(lua_State* L) {
  return createBoard(L, [L]() -> engine::Node* {
    VerticalMsgBoardUI* board = VerticalMsgBoardUI::create(LuaGetInt(L, 4), LuaGetInt(L, 5));
    if (board) worldWindows().BindVerticalZoetrope(board);
    return board;
  });
}

int cc_LuaPlayVerticalMsgBoardUI(lua_State* L) {
  if (VerticalMsgBoardUI* board = stackArg(L, 1)) board->AddShowString(LuaGetString(L, 2));
  return 0;
}

void RegistLuaOtherUIBoards() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("UI_IsMyEquip", cc_LuaIsMyEquip);
  lua->RegFunc("UI_ShouTip", cc_LuaShouTip);
  lua->RegFunc("UI_ChangeTipSize", cc_LuaChangeTipSize);
  lua->RegFunc("UI_ItemTipDoItemNodeLua", cc_LuaItemTipDoItemNodeLua);
  lua->RegFunc("UI_CreateHoriMsgBoardUI", cc_LuaCreateHoriMsgBoardUI);
  lua->RegFunc("UI_BindHoriMsgBoardUI", cc_LuaBindHoriMsgBoardUI);
  lua->RegFunc("UI_PlayMsgBoardUI", cc_LuaPlayMsgBoardUI);
  lua->RegFunc("UI_ChatCreateVerticalMsgBoardUI", cc_LuaChatCreateVerticalMsgBoardUI);
  lua->RegFunc("UI_PlayVerticalMsgBoardUI", cc_LuaPlayVerticalMsgBoardUI);
}
