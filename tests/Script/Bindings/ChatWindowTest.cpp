// The chat window's globals through the real host: the rows of
// Script/RegistLuaUI_Chat.lua (edit boxes, rich texts, links, lists and
// trees), Script/RegisterLuaChat.lua and Script/RegistLuaOtherUI_Chat.lua
// (all in this folder's fixtures), then what only touches and the chat
// manager show: the enter function on a release, the translation of typed
// text, the lines told to the bound functions and the system history's
// cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "BuildSettings.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "Script/Bindings/Registrations.h"
#include "Script/Bindings/TranslateWord.h"
#include "Script/CppToLuaChat.h"
#include "Social/ChatMgr.h"
#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/TouchText.h"
#include "ZrExtend/UIScrollFrame.h"
#include "ZrExtend/UITreeFrame.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrEditBox.h"
#include "ZrExtend/ZrLabel.h"

namespace {

using screens::BindingsTest;

// Runs the chat window's script tables and then covers by hand what needs touches or typed text.
// SetUp adds the fixture folder to the search paths and registers T_ natives, through which the
// scripts read the state of edit boxes, rich texts, links, lists and trees. The hand-written tests
// build their widgets in Lua, fetch them with global(), tap at converted world points and compare
// calls(), which keeps growing until clearCalls(). Lists and trees have to be updated and given a
// frame before a tap, since the taps depend on where the rows lie.
class ChatWindowTest : public BindingsTest {
 protected:
  void SetUp() override {
    BindingsTest::SetUp();
    std::vector<std::string> paths = files()->getSearchPaths();
    paths.push_back(std::string(build_settings::kSourceDir) + "/tests/Script/Bindings/fixtures/");
    files()->setSearchPaths(paths);
    RegisterLuaChat();
    lua->RegFunc("T_Edit", editState);
    lua->RegFunc("T_Face", face);
    lua->RegFunc("T_Rich", richState);
    lua->RegFunc("T_Link", linkState);
    lua->RegFunc("T_List", listState);
    lua->RegFunc("T_MenuOpen", menuOpen);
    // The chat manager is a singleton, so it is emptied before the test as well as after it; lines
    // left by an earlier test would otherwise show up here.
    ChatMgr::getInstance()->Destroy();
  }
  void TearDown() override {
    ChatMgr::getInstance()->Destroy();
    // The names of the bound functions are plain globals outside the Lua state. Left set, they
    // would send a later test's lines to functions its scripts never defined.
    strLiteAddFunc.clear();
    strAddFunc.clear();
    strDelFunc.clear();
    BindingsTest::TearDown();
  }

  // A box in a shown window, its text and entries as given.
  ZrEditBox* box(const std::string& text,
                 const std::vector<std::pair<std::string, std::string>>& entries) {
    run("UI_WndCreate('In', 10, 0) UI_WndShow('In', 0)"
        "inFrame = UI_MainFrameCreate('In', 'main', 0, '200100010007001', 200, 100)"
        "inBox = UI_EditCreate('In', 'input', inFrame, '', 100, 30, '', 0)");
    auto* made = global<ZrEditBox>("inBox");
    made->setText(text);
    // Each entry pairs the token a player sees in the box with the code that replaces it on
    // sending.
    for (const auto& [shown, code] : entries) host->AddEditBoxEntry(made, shown, code);
    return made;
  }

 private:
  static std::string colourText(const engine::Color3B& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
  }
  static void setNumber(lua_State* L, const char* key, double value) {
    lua_pushnumber(L, value);
    lua_setfield(L, -2, key);
  }
  static void setText(lua_State* L, const char* key, const std::string& value) {
    lua_pushlstring(L, value.data(), value.size());
    lua_setfield(L, -2, key);
  }
  static int richState(lua_State* L) {
    auto* rich = dynamic_cast<MultiText*>(lua_get_objcet_as<engine::Node>(L, 1));
    // For a dead handle or another kind of node nothing is pushed, which a script reads as nil.
    // The link, list and edit natives answer the same way.
    if (!rich) return 0;
    lua_newtable(L);
    setNumber(L, "kind", rich->GetNodeType());
    setNumber(L, "font", rich->m_uWordSize);
    setText(L, "colour", colourText(rich->m_WordColor));
    setNumber(L, "width", rich->m_fMaxWith);
    setNumber(L, "h", rich->m_iHDir);
    setNumber(L, "v", rich->m_iYDIr);
    setNumber(L, "gap", rich->m_fLineDis);
    setNumber(L, "limit", rich->m_bLimitLenth);
    setNumber(L, "back", rich->m_bAutoDrawBack);
    setNumber(L, "frame", rich->m_bHadWordBackFrame);
    setText(L, "frameColour", colourText(rich->m_FrameColor));
    setNumber(L, "stroke", rich->_nStroke);
    setText(L, "strokeColour", colourText(rich->_crStroke));
    setNumber(L, "items", rich->_bShowItemNode);
    setNumber(L, "lines", static_cast<double>(rich->getChildrenCount()));
    bool inWindow = false;
    // Climbs to the nearest window above the text and asks whether that window lists it. The
    // search stops at this first window, and a text outside any window reports 0.
    for (engine::Node* up = rich->getParent(); up; up = up->getParent())
      if (auto* window = dynamic_cast<ZrLayer*>(up)) {
        const auto& texts = window->GetMultiText();
        inWindow = std::find(texts.begin(), texts.end(), rich) != texts.end();
        break;
      }
    setNumber(L, "inWindow", inWindow);
    lua_newtable(L);
    int i = 0;
    // The links go into a Lua array counted from 1, as handles that a script can pass on to
    // T_Link.
    for (TouchText* link : rich->GetTouchTexts()) {
      lua_push_objcet(L, link);
      lua_rawseti(L, -2, ++i);
    }
    lua_setfield(L, -2, "links");
    return 1;
  }
  static int linkState(lua_State* L) {
    auto* link = dynamic_cast<TouchText*>(lua_get_objcet_as<engine::Node>(L, 1));
    if (!link) return 0;
    lua_newtable(L);
    setText(L, "text", link->m_strName);
    setText(L, "colour", colourText(link->m_WordColor));
    setText(L, "hover", colourText(link->m_FloatColor));
    setNumber(L, "font", link->m_uWordSize);
    // The underline may not exist, so the pointer is tested before its visibility, and a missing
    // line counts as not underlined.
    setNumber(L, "underline", link->m_pLine && link->m_pLine->isVisible());
    setNumber(L, "touchWidth", link->m_reWordRect.size.width);
    setText(L, "event", link->m_strLuaEvent);
    setText(L, "value", link->m_strLuaValue);
    // This is the colour of the drawn word, which a flash changes, while "colour" above is the one
    // stored in the link. A link without a word gives an empty text.
    setText(L, "shownColour", link->m_pWord ? colourText(link->m_pWord->getColor()) : "");
    return 1;
  }
  static std::string sizeText(const engine::Size& size) {
    return std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
  }
  static int listState(lua_State* L) {
    auto* list = dynamic_cast<CCScrollFrame*>(lua_get_objcet_as<engine::Node>(L, 1));
    if (!list) return 0;
    lua_newtable(L);
    setText(L, "size", sizeText(list->getContentSize()));
    setText(L, "item", sizeText(list->GetItemSize()));
    setNumber(L, "z", list->getLocalZOrder());
    // -1 tells a list without a selection box from one whose box is fully transparent, which gives
    // 0.
    setNumber(L, "selOpacity", list->GetSelBox() ? list->GetSelBox()->getOpacity() : -1);
    return 1;
  }
  static int menuOpen(lua_State* L) {
    auto* tree = dynamic_cast<CCTreeFrame*>(lua_get_objcet_as<engine::Node>(L, 1));
    // Pushes a number in every case, so a handle that is not a tree looks the same as a closed
    // menu.
    lua_pushinteger(L, tree && tree->IsMenuOpen(LuaGetInt(L, 2)) ? 1 : 0);
    return 1;
  }
  static int editState(lua_State* L) {
    auto* box = dynamic_cast<ZrEditBox*>(lua_get_objcet_as<engine::Node>(L, 1));
    if (!box) return 0;
    lua_newtable(L);
    auto number = [&](const char* key, double value) {
      lua_pushnumber(L, value);
      lua_setfield(L, -2, key);
    };
    auto text = [&](const char* key, const std::string& value) {
      lua_pushlstring(L, value.data(), value.size());
      lua_setfield(L, -2, key);
    };
    auto colour = [](const engine::Color3B& c) {
      return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    };
    number("kind", box->GetNodeType());
    text("size", std::to_string(int(box->getContentSize().width)) + "x" +
                     std::to_string(int(box->getContentSize().height)));
    number("font", box->getFontSize());
    text("colour", colour(box->getFontColor()));
    text("placeholder", box->getPlaceHolder());
    text("placeholderColour", colour(box->getPlaceholderFontColor()));
    number("mode", box->getInputMode());
    number("flag", box->getInputFlag());
    number("max", box->getMaxLength());
    text("text", box->getText());
    text("click", box->GetLuaClickEvent());
    std::string entries;
    // A box without entries may have no map at all. Otherwise the pairs are joined in the map's
    // own order, as in "[Sword]=M;[Ring]=R".
    if (auto* map = CppLua::getInstance()->GetEditBoxTranslateEntry(box))
      for (const auto& [shown, code] : *map)
        entries += (entries.empty() ? "" : ";") + shown + "=" + code;
    text("entries", entries);
    return 1;
  }
  static int face(lua_State* L) {
    // Its binding stores the tag with the word; the look-up goes by tag.
    AutoGameSetMgr::getInstance()->SetSpecialWord(LuaGetString(L, 2), LuaGetString(L, 1));
    return 0;
  }
};

TEST_F(ChatWindowTest, EveryRowOfTheEditBoxTable) { runRows("Script/RegistLuaUI_Chat.lua"); }

TEST_F(ChatWindowTest, EveryRowOfTheChatTable) { runRows("Script/RegisterLuaChat.lua"); }

TEST_F(ChatWindowTest, EveryRowOfTheItemSharingTable) {
  // SetUp does not register these globals, so they have to be added before the script's rows call
  // them.
  RegistLuaOtherUI();
  runRows("Script/RegistLuaOtherUI_Chat.lua");
}

TEST_F(ChatWindowTest, AReleaseOnTheBoxCallsTheEnterFunctionOnceWithItsUtf8Text) {
  run("Recorders('Chat.Enter')");
  ZrEditBox* made = box("h\xC3\xA9llo", {});
  run("UI_EditSetEnterCallBack(inBox, 'Chat.Enter')");
  clearCalls();
  // The box is 100 by 30, so this point is its middle.
  const engine::Vec2 centre = made->convertToWorldSpace(engine::Vec2(50, 15));
  tap(centre.x, centre.y);
  EXPECT_EQ(calls(), std::vector<std::string>{"Chat.Enter(" + handle(made) + ",h\xC3\xA9llo)"});
  tap(centre.x, centre.y);
  // The calls were not cleared after the first tap, so two in all means one for each release.
  EXPECT_EQ(calls().size(), 2u) << "once per release";
  // An empty name takes the function off the box again, and the next tap has to stay silent.
  run("UI_EditSetEnterCallBack(inBox, '')");
  clearCalls();
  tap(centre.x, centre.y);
  EXPECT_TRUE(calls().empty());
}

TEST_F(ChatWindowTest, TypedTextBecomesTheMarkupItsTokensStandFor) {
  struct Case {
    const char* what;
    std::string typed;
    std::vector<std::pair<std::string, std::string>> entries;
    std::string sent;
  };
  const std::vector<std::pair<std::string, std::string>> sword = {{"[Sword]", "M"}};
  // A token found among the entries is replaced whole. In the rest of the text each of the four
  // bracket characters becomes "*", so "a<b>[x]" turns into "a*b**x*". A box without entries
  // leaves the text as it was typed.
  const Case cases[] = {
      {"a mapped token inside", "buy [Sword] now", sword, "buy M now"},
      {"an unmapped token and angle brackets", "a<b>[x]", sword, "a*b**x*"},
      {"a token without its closing bracket", "[Sword", sword, "*Sword"},
      {"no entries: as typed", "a<b>", {}, "a<b>"},
      {"a mapped token at the start", "[Sword] is mine", sword, "M is mine"},
      {"two adjacent tokens, each looked up",
       "[Sword][Ring]",
       {{"[Sword]", "M"}, {"[Ring]", "R"}},
       "MR"},
      {"a closing bracket before any opening", "a]b [Sword]", sword, "a*b M"},
      {"an empty text", "", sword, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZrEditBox* made = box("", c.entries);
    std::string text = c.typed;
    TranslateWord(text, made);
    EXPECT_EQ(text, c.sent);
    // Closing the window and draining the pool ends this box, so the next row can create 'In'
    // again with only its own entries.
    run("UI_WndClose('In') T_EndFrame()");
  }
  std::string text = "a<b>";
  TranslateWord(text, nullptr);
  EXPECT_EQ(text, "a<b>") << "no box";
}

TEST_F(ChatWindowTest, AnotherPlayersLuaLinkReachesTheScriptsAsPlainText) {
  run("Recorders('Chat.Add') Chat_SetAddChatEvent('Chat.Add')");
  // The line holds a Lua link, a plain equipment link and an equipment link with a LuaEvent
  // slipped into it. Only the plain one may keep its angle brackets, so an E prefix alone is not
  // enough to pass.
  s_receive_chat_info line = systemChatLine(
      "see <*TouchText;Color=(1,2,3);LuaEvent=Evil;LuaValue=1;Word=go;> and "
      "<*E12|a;b> <*E13|x;LuaEvent=Evil>");
  line.send_role_id = 9001;
  line.send_channel = ESCC_Map;
  clearCalls();
  to_LuaAppendMsg(line);
  // The count is asserted before calls()[0] is read, since indexing an empty list would be
  // undefined.
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_NE(calls()[0].find(",see **TouchText;Color=(1,2,3);LuaEvent=Evil;LuaValue=1;Word=go;* and "
                            "<*E12|a;b> **E13|x;LuaEvent=Evil*,"),
            std::string::npos)
      << calls()[0];
  line.send_role_id = 0xFFFFFFFF;  // a system line passes as sent
  clearCalls();
  to_LuaAppendMsg(line);
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_NE(calls()[0].find(line.chat_text), std::string::npos) << calls()[0];
}

TEST_F(ChatWindowTest, ATappedLinkFlashesThenCallsItsFunctionWithItsValueInUtf8) {
  run("Recorders('Chat.Link')"
      "UI_WndCreate('Links', 10, 0) UI_WndShow('Links', 0)"
      "linkFrame = UI_MainFrameCreate('Links', 'main', 0, '200100010007001', 200, 100)"
      "link = UI_LineWordCreate('Links', 'link', linkFrame, 20, '', '', 'abc', 0, '', '')");
  auto* link = global<TouchText>("link");
  ASSERT_NE(link, nullptr);
  clearCalls();
  // The width of a link follows its word, so the centre is worked out from the content size
  // instead of being written as numbers.
  const engine::Vec2 centre = link->convertToWorldSpace(
      engine::Vec2(link->getContentSize().width / 2, link->getContentSize().height / 2));
  tap(centre.x, centre.y);
  tick(0.2f);
  EXPECT_TRUE(calls().empty()) << "no function, no call";
  // The bytes are given as decimal escapes in GBK. The function has to receive the same character
  // in UTF-8, which takes three bytes instead of two.
  run("UI_LineWordChangeEventValue(link, 'Chat.Link', '\\196\\227')");  // GBK
  tap(centre.x, centre.y);
  // Compared before the next tick, so the call has to come with the release and not at the end of
  // the flash.
  EXPECT_EQ(calls(), std::vector<std::string>{"Chat.Link(" + handle(link) + ",\xE4\xBD\xA0)"});
  // 0.01 s lands inside the flash and the further 0.2 s lies beyond its end, so the two checks see
  // the word changed and then restored.
  tick(0.01f);
  EXPECT_EQ(link->m_pWord->getColor(), engine::Color3B(0, 0, 0)) << "white flashes black";
  tick(0.2f);
  EXPECT_EQ(link->m_pWord->getColor(), engine::Color3B(255, 255, 255)) << "back after the flash";
}

// A list of three items keyed 7, 8 and 9 in a shown window, laid out.
class ListTouches : public ChatWindowTest {
 protected:
  void SetUp() override {
    ChatWindowTest::SetUp();
    run("Recorders('Chat.Click', 'Chat.Double', 'Chat.Btn', 'Chat.Check', 'Chat.Tree', "
        "'Chat.Good')"
        "UI_WndCreate('Lines', 10, 0) UI_WndShow('Lines', 0)"
        "lineFrame = UI_MainFrameCreate('Lines', 'main', 0, '200100010007001', 300, 200)"
        "list = UI_ListCreate('Lines', 'list', lineFrame, 200, 150, 40, 1, 1, 0)"
        "items = {}"
        "for key = 7, 9 do items[key] = UI_ListAddNewItem(list, key) end\n"
        "UI_ListSetSingleClickEvent(list, 'Chat.Click')");
    // Later steps use this pointer directly, so SetUp stops if the list was not made.
    list = global<CCScrollFrame>("list");
    ASSERT_NE(list, nullptr);
  }
  // Call this after the last item or child is added and before a point is converted: the update
  // places the rows, and the frame lets the change take effect.
  void layOut() {
    run("UI_ListUpdateItem(list)");
    tick(0.016f);
  }
  // Gives the world point of a spot in the item with this key. The key must be in the list, as the
  // item is used without a check; (20, 20) is half way up a row of 40.
  engine::Vec2 at(int key, engine::Vec2 inItem = engine::Vec2(20, 20)) {
    return list->GetItem(key)->convertToWorldSpace(inItem);
  }
  CCScrollFrame* list = nullptr;
};

TEST_F(ListTouches, ATapOnAnItemCallsTheClickWithTheItemItsIndexAndTheKey) {
  layOut();
  clearCalls();
  input()->tap(1, at(8));
  // The index counts from 0 in the order the items were added, so key 8, the second of 7, 8 and 9,
  // reports index 1.
  EXPECT_EQ(calls(), std::vector<std::string>{"Chat.Click(" + handle(list->GetItem(8)) + ",1,8)"});
}

TEST_F(ListTouches, AnItemsButtonReportsTheListTheItemAndItself) {
  run("btn = UI_ListAddItemBtn(items[9], list, 'Go', '', '', '', '', '200100010008000', 2, 60, 20, "
      "'Chat.Btn')");
  auto* button = global<ZrButton>("btn");
  ASSERT_NE(button, nullptr);
  layOut();
  clearCalls();
  input()->tap(1, button->convertToWorldSpace(engine::Vec2(10, 5)));
  // The tap may record more than the button's call, so only the first entry is compared, after
  // making sure there is one.
  const std::vector<std::string> seen = calls();
  ASSERT_FALSE(seen.empty());
  // The arguments are the list, the item, the button, the item's tag and the item's key, 9 here.
  EXPECT_EQ(seen[0], "Chat.Btn(" + handle(list) + "," + handle(list->GetItem(9)) + "," +
                         handle(button) + "," + std::to_string(list->GetItem(9)->getTag()) + ",9)")
      << "the item's user data is its key";
}

// The list's handler makes its boxes one radio group.
TEST_F(ListTouches, AnItemsCheckBoxIsCheckedByATapAndTheOtherBoxesCleared) {
  run("other = UI_ListAddItemCheck(items[7], list, '200100010007101', 2, 30, 20, 'Chat.Check')"
      "box = UI_ListAddItemCheck(items[8], list, '200100010007101', 2, 30, 20, 'Chat.Check')");
  auto* box = global<ZrCheckBox>("box");
  auto* other = global<ZrCheckBox>("other");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(box->GetCheckValue(), 8) << "the item's key";
  EXPECT_FALSE(box->isSelected());
  // The other box is selected by hand first. Otherwise it would be clear anyway and the check
  // after the tap would prove nothing.
  other->setSelected(true);
  layOut();
  input()->tap(1, box->convertToWorldSpace(engine::Vec2(5, 5)));
  EXPECT_TRUE(box->isSelected());
  EXPECT_FALSE(other->isSelected());
}

TEST_F(ListTouches, AListClearedWhileAClickWaitsCallsNothing) {
  // With a double-click function bound, a single click is held back until a second tap can no
  // longer follow. The list is cleared during that wait.
  run("UI_ListSetDoubleClickEvent(list, 'Chat.Double')");
  layOut();
  clearCalls();
  input()->tap(1, at(7));
  run("UI_ListClearAllItem(list)");
  // The two ticks give a click that was still waiting 0.6 s to come out, so the silence afterwards
  // means it was dropped.
  tick(0.3f);
  tick(0.3f);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(list->GetItemCount(), 0);
}

TEST_F(ListTouches, APlayersLuaLinkInALineCallsNothingWhileASystemLinesLinkCalls) {
  // The bound function adds a row for each line, keyed by the count at that moment: three items
  // are there already, so the first line gets 20 + 3 = 23 and the second 24.
  run(R"lua(
    Chat_SetAddChatEvent('Chat.Line')
    function Chat.Line(kind, from, to, name, toName, text)
      local item = UI_ListAddNewItem(list, 20 + UI_ListGetCount(list))
      UI_ListAddItemMulti(item, 14, 0, 0, text, '', 190)
    end
  )lua");
  s_receive_chat_info line = systemChatLine("<*TouchText;LuaEvent=Chat.Good;LuaValue=1;Word=go;>");
  line.send_role_id = 9001;
  line.send_channel = ESCC_Map;
  to_LuaAppendMsg(line);                            // another player's, key 23
  to_LuaAppendMsg(systemChatLine(line.chat_text));  // the system's, key 24
  layOut();
  clearCalls();
  input()->tap(1, at(23, engine::Vec2(8, 20)));
  tick(0.3f);
  // The row's own click may well be recorded here, so the calls are searched for the link's
  // function instead of being expected to be empty.
  for (const std::string& call : calls()) EXPECT_EQ(call.find("Chat.Good"), std::string::npos);
  clearCalls();
  auto* rich = dynamic_cast<MultiText*>(list->GetItem(24)->getChildren().at(0));
  ASSERT_NE(rich, nullptr);
  // The system's line keeps its markup and so builds exactly one link, which the tap below needs.
  ASSERT_EQ(rich->GetTouchTexts().size(), 1u);
  TouchText* link = rich->GetTouchTexts()[0];
  input()->tap(1, link->convertToWorldSpace(engine::Vec2(2, 2)));
  tick(0.3f);
  const std::vector<std::string> seen = calls();
  // Searched for anywhere in the calls, because the row under the link may report its click too.
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Chat.Good(" + handle(link) + ",1)"), seen.end())
      << (seen.empty() ? "" : seen[0]);
}

// A player's line sharing a ring: a tap on its link through the row opens
// the ring's tip, and the row's own click follows. The row's rich text
// hangs from the point it is put at, so it is put at the row's top: left
// at the row's origin it lies below the row, where a tap misses the list.
TEST_F(ListTouches, ATapOnAnEquipmentLinkInARowOpensItsTipAndClicksTheRow) {
  // Four rows of 40 take 160, more than the list's height of 150, so the script moves the list
  // down to bring the new row into view. It also updates the list itself, which is why one tick is
  // enough here in place of layOut().
  run(R"lua(
    Recorders('ItemTipTab2.CreateTip')
    Chat_SetAddChatEvent('Chat.Line')
    function Chat.Line(kind, from, to, name, toName, text)
      local item = UI_ListAddNewItem(list, 20 + UI_ListGetCount(list))
      local rich = UI_ListAddItemMulti(item, 14, 0, 0, text, '', 190)
      UI_SetPostion(rich, 0, 40)
      UI_ListUpdateItem(list)
      UI_ListMoveToDown(list)
    end
  )lua");
  // The tip's argument takes the part of DataValue before the bar: "42|1" gives Show_42.
  s_receive_chat_info line =
      systemChatLine("<*TouchText;Name=Ring;Type=4;EquipID=7;DataValue=42|1;>");
  line.send_role_id = 9001;
  line.send_channel = ESCC_Map;
  to_LuaAppendMsg(line);  // key 23
  tick(0.016f);
  clearCalls();
  auto* rich = dynamic_cast<MultiText*>(list->GetItem(23)->getChildren().at(0));
  ASSERT_NE(rich, nullptr);
  ASSERT_EQ(rich->GetTouchTexts().size(), 1u);
  TouchText* link = rich->GetTouchTexts()[0];
  input()->tap(1, link->convertToWorldSpace(engine::Vec2(2, 2)));
  tick(0.3f);
  // The whole list is compared, so the order counts as well: the tip comes first, then the row's
  // click with index 3, as three items stood before it, and key 23.
  EXPECT_EQ(calls(),
            (std::vector<std::string>{"ItemTipTab2.CreateTip(Show_42," + handle(link) + ")",
                                      "Chat.Click(" + handle(list->GetItem(23)) + ",3,23)"}));
}

TEST_F(ChatWindowTest, ATapOnATreesSubItemCallsItsClickWithTheItemAndTheKey) {
  // The menu is made with key 1 before the item that names it as its parent, and the tree is
  // updated last, when both are in place.
  run("Recorders('Chat.Tree')"
      "UI_WndCreate('Tree', 10, 0) UI_WndShow('Tree', 0)"
      "treeFrame = UI_MainFrameCreate('Tree', 'main', 0, '200100010007001', 300, 200)"
      "tree = UI_TreeCreate('Tree', 'tree', treeFrame, 200, 150, 30, 1, 1, {})"
      "UI_TreeSetSingleClickEvent(tree, 'Chat.Tree')"
      "UI_TreeAddNewMenu(tree, 'Channels', '', 14, 1)"
      "sub = UI_TreeAddNewItem(tree, 10, 1)"
      "UI_TreeUpdateItem(tree)");
  auto* sub = global<engine::Node>("sub");
  ASSERT_NE(sub, nullptr);
  tick(0.016f);
  clearCalls();
  input()->tap(1, sub->convertToWorldSpace(engine::Vec2(20, 10)));
  // Unlike a list's click, the tree's passes no index, just the item's handle and its key, 10.
  EXPECT_EQ(calls(), std::vector<std::string>{"Chat.Tree(" + handle(sub) + ",10)"});
}

}  // namespace
