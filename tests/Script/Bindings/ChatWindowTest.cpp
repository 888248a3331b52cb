// The chat window's globals through the real host: the edit box rows of
// Script/RegistLuaUI_Chat.lua and the chat rows of Script/RegisterLuaChat.lua
// (both in this folder's fixtures), then what only touches and the chat
// manager show: the enter function on a release, the translation of typed
// text, the lines told to the bound functions and the system history's
// cap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "BuildSettings.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "Script/Bindings/Registrations.h"
#include "Script/Bindings/TranslateWord.h"
#include "Script/CppToLuaChat.h"
#include "Social/ChatMgr.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/TouchText.h"
#include "ZrExtend/ZrEditBox.h"
#include "ZrExtend/ZrLabel.h"

namespace {

using screens::BindingsTest;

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
    ChatMgr::getInstance()->Destroy();
  }
  void TearDown() override {
    ChatMgr::getInstance()->Destroy();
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
    for (engine::Node* up = rich->getParent(); up; up = up->getParent())
      if (auto* window = dynamic_cast<ZrLayer*>(up)) {
        const auto& texts = window->GetMultiText();
        inWindow = std::find(texts.begin(), texts.end(), rich) != texts.end();
        break;
      }
    setNumber(L, "inWindow", inWindow);
    lua_newtable(L);
    int i = 0;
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
    setNumber(L, "underline", link->m_pLine && link->m_pLine->isVisible());
    setNumber(L, "touchWidth", link->m_reWordRect.size.width);
    setText(L, "event", link->m_strLuaEvent);
    setText(L, "value", link->m_strLuaValue);
    setText(L, "shownColour", link->m_pWord ? colourText(link->m_pWord->getColor()) : "");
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

TEST_F(ChatWindowTest, AReleaseOnTheBoxCallsTheEnterFunctionOnceWithItsUtf8Text) {
  run("Recorders('Chat.Enter')");
  ZrEditBox* made = box("h\xC3\xA9llo", {});
  run("UI_EditSetEnterCallBack(inBox, 'Chat.Enter')");
  clearCalls();
  const engine::Vec2 centre = made->convertToWorldSpace(engine::Vec2(50, 15));
  tap(centre.x, centre.y);
  EXPECT_EQ(calls(), std::vector<std::string>{"Chat.Enter(" + handle(made) + ",h\xC3\xA9llo)"});
  tap(centre.x, centre.y);
  EXPECT_EQ(calls().size(), 2u) << "once per release";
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
    run("UI_WndClose('In') T_EndFrame()");
  }
  std::string text = "a<b>";
  TranslateWord(text, nullptr);
  EXPECT_EQ(text, "a<b>") << "no box";
}

TEST_F(ChatWindowTest, AnotherPlayersLuaLinkReachesTheScriptsAsPlainText) {
  run("Recorders('Chat.Add') Chat_SetAddChatEvent('Chat.Add')");
  s_receive_chat_info line = systemChatLine(
      "see <*TouchText;Color=(1,2,3);LuaEvent=Evil;LuaValue=1;Word=go;> and "
      "<*E12|a;b> <*E13|x;LuaEvent=Evil>");
  line.send_role_id = 9001;
  line.send_channel = ESCC_Map;
  clearCalls();
  to_LuaAppendMsg(line);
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
  const engine::Vec2 centre = link->convertToWorldSpace(
      engine::Vec2(link->getContentSize().width / 2, link->getContentSize().height / 2));
  tap(centre.x, centre.y);
  tick(0.2f);
  EXPECT_TRUE(calls().empty()) << "no function, no call";
  run("UI_LineWordChangeEventValue(link, 'Chat.Link', '\\196\\227')");  // GBK
  tap(centre.x, centre.y);
  EXPECT_EQ(calls(), std::vector<std::string>{"Chat.Link(" + handle(link) + ",\xE4\xBD\xA0)"});
  tick(0.01f);
  EXPECT_EQ(link->m_pWord->getColor(), engine::Color3B(0, 0, 0)) << "white flashes black";
  tick(0.2f);
  EXPECT_EQ(link->m_pWord->getColor(), engine::Color3B(255, 255, 255)) << "back after the flash";
}

}  // namespace
