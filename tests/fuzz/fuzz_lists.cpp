// A window holding a scroll list of item slots, a tree list, a tab strip
// over two pages, a table view filled by Lua and a turntable of two
// buttons, driven by any typed bytes: touches, frames and the changes a
// script makes (items added and deleted, everything released, a selection,
// a page closed). Nothing may crash or touch freed memory, the lists must
// count the items they took, and every call the table makes to Lua must
// name an index it has.
//
// Input: records (FuzzSupport.h), by type modulo 9, with the bytes read as
// arguments (a missing byte reads 0): 0 a finger down at (x, y) (two bytes
// each, little-endian, within the 960 x 640 screen), 1 it moves there, 2 it
// lifts there, 3 a frame of byte 0 / 240 s, 4 an item keyed byte 0 % 16
// added to the list (with a slot) and to the tree, 5 that key deleted from
// both, 6 everything released (byte 0 odd: forced), 7 a selection (list
// key, tree key, tab, table index), 8 the page of tab byte 0 % 2 closed.
// Each input meets a new director, Lua state and script host (FreshStart.h).
#include <map>
#include <set>

#include "FreshStart.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/UIScrollFrame.h"
#include "ZrExtend/UITreeFrame.h"
#include "ZrExtend/ZrButtonEx.h"
#include "ZrExtend/ZrLayer.h"
#include "ZrExtend/ZrPageBtnUI.h"
#include "ZrExtend/ZrTableView.h"
#include "ZrExtend/ZrTurntable.h"
#include "platform/engine/ui/Widget.h"

namespace {

constexpr int kTreeMenu = 100;
constexpr int kCells = 40;

// Records the indexes the table asked for, and every click.
const char* kScript = R"(
Asked = {}
function Fill(cell, tag, index) Asked[#Asked + 1] = index end
function Clicked(...) Clicks = (Clicks or 0) + 1 end
)";

int argument(const fuzz::Bytes& bytes, size_t at) { return at < bytes.size() ? bytes[at] : 0; }

engine::Vec2 pointOf(const fuzz::Bytes& bytes) {
  const int x = argument(bytes, 0) | argument(bytes, 1) << 8;
  const int y = argument(bytes, 2) | argument(bytes, 3) << 8;
  return engine::Vec2(static_cast<float>(x % 960), static_cast<float>(y % 640));
}

void checkAsked(lua_State* L) {
  lua_getglobal(L, "Asked");
  const lua_Integer n = static_cast<lua_Integer>(lua_objlen(L, -1));
  for (lua_Integer i = 1; i <= n; ++i) {
    lua_rawgeti(L, -1, i);
    const lua_Integer index = lua_tointeger(L, -1);
    FUZZ_CHECK(index >= 0 && index < kCells);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  FUZZ_CHECK(luaL_dostring(L, "Asked = {}") == 0);
}

ZrLayer* window(engine::Scene* scene, const char* name, int z) {
  ZrLayer* layer = ZrLayer::create(false);
  layer->SetLayerNameAndID(name, 0);
  engine::Node* main = engine::Node::create();
  main->setContentSize(engine::Size(960, 640));
  layer->addChild(main);
  layer->setMainFrame(main);
  scene->addChild(layer, z);
  return layer;
}

struct Scene {
  ZrLayer* layer = nullptr;
  CCScrollFrame* list = nullptr;
  CCTreeFrame* tree = nullptr;
  ZrPageBtnUI* strip = nullptr;
  ZrLayer* pages[2] = {};
  ZrTableView* table = nullptr;
  std::set<int> keys;      // the list's items
  std::set<int> treeKeys;  // the tree's sub-items
};

Scene build(engine::Scene* root) {
  Scene s;
  s.layer = window(root, "fuzz", 0);
  engine::Node* main = s.layer->getMainFrame();

  s.list = CCScrollFrame::create(engine::Size(200, 150), false, nullptr);
  s.list->setPosition(engine::Vec2(10, 10));
  s.list->setSingleClickLuaEvent("Clicked");
  s.list->setDoubleClickLuaEvent("Clicked");
  main->addChild(s.list);
  s.list->setVisible(true);

  s.tree = CCTreeFrame::create(engine::Size(200, 150), s.layer, false, nullptr);
  s.tree->setPosition(engine::Vec2(250, 10));
  s.tree->setSingleClickLuaEvent("Clicked");
  main->addChild(s.tree);
  s.tree->setVisible(true);
  s.tree->CreateLuaMenu("Menu", engine::Color3B::WHITE, 0, kTreeMenu, true);

  s.strip = ZrPageBtnUI::create("", 5, 0);
  s.strip->setPosition(engine::Vec2(10, 200));
  main->addChild(s.strip);
  for (int i = 0; i < 2; ++i) {
    s.pages[i] = window(root, i == 0 ? "page0" : "page1", 1);
    s.strip->AddBtnAndLayer("", s.pages[i], "");
  }

  s.table = ZrTableView::create(engine::Size(200, 150));
  s.table->setPosition(engine::Vec2(250, 200));
  s.table->setItemSize(engine::Size(200, 30));
  s.table->setItemNumber(kCells);
  s.table->setItemCallBack("Fill");
  main->addChild(s.table);
  s.table->updateView();
  s.table->initSliderBar();

  ZrTurntable* dial = ZrTurntable::create();
  dial->setContentSize(engine::Size(200, 200));
  dial->setPosition(engine::Vec2(900, 20));
  main->addChild(dial);
  for (int i = 0; i < 2; ++i) {
    ZrButtonEx* button = ZrButtonEx::create("");
    button->setContentSize(engine::Size(40, 40));
    button->setPosition(engine::Vec2(-60.0f - 60 * i, 60.0f + 60 * i));
    button->setSwallowTouches(false);
    dial->addTurntableChild(button);
  }
  return s;
}

void add(Scene& s, int key) {
  engine::ui::Widget* item = engine::ui::Widget::create();
  item->setAnchorPoint(engine::Vec2::ZERO);
  item->setContentSize(engine::Size(180, 30));
  ItemNode* slot = ItemNode::create(nullptr, nullptr);
  slot->setPosition(90, 15);
  item->addChild(slot);
  s.list->AddItem(item, key);
  s.list->AddNodeItemNode(item, slot);
  s.keys.insert(key);
  if (s.tree->AddItem(key, kTreeMenu)) s.treeKeys.insert(key);
}

void remove(Scene& s, int key) {
  s.list->DelItem(key);
  s.tree->DelItem(key);
  s.keys.erase(key);
  s.treeKeys.erase(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Scene* root = fuzz::freshEngine();
  LuaControl* lua = fuzz::freshLua();
  CppLua::getInstance();
  lua_State* L = lua->GetLuaState();
  FUZZ_CHECK(luaL_dostring(L, kScript) == 0);
  engine::TouchInput* touches = engine::Director::getInstance()->getTouchInput();
  Scene s = build(root);
  bool down = false;
  for (const fuzz::Record& r : fuzz::readRecords(data, size)) {
    const int a = argument(r.bytes, 0);
    switch (r.type % 9) {
      case 0:
        if (down) touches->touchEnded(1, pointOf(r.bytes));
        touches->touchBegan(1, pointOf(r.bytes));
        down = true;
        break;
      case 1:
        if (down) touches->touchMoved(1, pointOf(r.bytes));
        break;
      case 2:
        if (down) touches->touchEnded(1, pointOf(r.bytes));
        down = false;
        break;
      case 3:
        engine::Director::getInstance()->tick(static_cast<float>(a) / 240);
        break;
      case 4:
        if (!s.keys.contains(a % 16)) add(s, a % 16);
        break;
      case 5:
        remove(s, a % 16);
        break;
      case 6:
        s.list->ReleaseAllItem(a % 2 == 1);
        s.tree->ReleaseAllItem();
        s.tree->CreateLuaMenu("Menu", engine::Color3B::WHITE, 0, kTreeMenu, true);
        s.keys.clear();
        s.treeKeys.clear();
        break;
      case 7:
        s.list->SetSelItem(a % 16);
        s.tree->SetSelItem(a % 16);
        s.strip->TurnToPage(a % 3, a % 2 == 1);
        s.table->setShowIndex(a % (kCells + 2) - 1);
        break;
      default:
        if (ZrLayer*& page = s.pages[a % 2]) {
          page->removeFromParent();
          page = nullptr;
        }
        break;
    }
    FUZZ_CHECK(s.list->GetItemCount() == static_cast<int>(s.keys.size()));
    FUZZ_CHECK(s.tree->GetItemCount() == static_cast<int>(s.treeKeys.size()));
    checkAsked(L);
  }
  if (down) touches->cancelAll();
  engine::Director::getInstance()->reset();
  fuzz::quietLog().endInput();
  return 0;
}
