// The front end's, the device's and the settings' globals through the real
// host: the table-driven files of RegisterLuaTools, RegistLuaData's,
// RegistLuaUI's and RegistLuaOtherUI's blocks, RegisterLuaNet and
// RegisterLuaSettings; then what a table cannot show well: the server list
// read from files, the server choice and its refusals, the stored values
// after the file is read again, and screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Base/ClientCfg.h"
#include "Base/TextEncoding.h"
#include "FrontFixture.h"
#include "GameLogic/CMgrResource.h"
#include "Script/Bindings/DefineLuaDataFront.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/Bindings/Registrations.h"
#include "Script/CppLua.h"
#include "Script/LuaAction.h"
#include "Script/LuaControl.h"
#include "ZrExtend/ZrButton.h"
#include "platform/android/Log.h"
#include "support/Eventually.h"

namespace {

using front::FrontTest;

// runRows executes the named script, which must leave a non-empty global table Rows, then
// evaluates RunRow(i) for i from 1 to its length and wants "ok" from each, so a failing row is
// reported by its number.
class FrontRows : public FrontTest {
 protected:
  void SetUp() override {
    // The base set-up goes first and has already registered the bindings when AgentsID is written,
    // so the 8 is there for calls made by the rows, not for anything read during registration.
    FrontTest::SetUp();
    folder.write("AgentsID", "8");
  }
};

TEST_F(FrontRows, RegisterLuaTools) { runRows("Script/RegisterLuaTools.lua"); }
TEST_F(FrontRows, RegistLuaDataFrontEndAndSystem) { runRows("Script/RegistLuaData_Front.lua"); }
TEST_F(FrontRows, RegistLuaUIDisplaySettings) { runRows("Script/RegistLuaUI_Settings.lua"); }
TEST_F(FrontRows, RegistLuaOtherUISettingsAndStoredValues) {
  runRows("Script/RegistLuaOtherUI_Front.lua");
}
TEST_F(FrontRows, RegisterLuaNetWithoutAServer) { runRows("Script/RegisterLuaNet.lua"); }
TEST_F(FrontRows, RegisterLuaSettings) { runRows("Script/RegisterLuaSettings.lua"); }

// Derives from FrontTest directly, so its tests run without the AgentsID file that FrontRows
// writes.
class ServerList : public FrontTest {
 protected:
  // The stream is a temporary that closes at the end of the statement, so the whole text is on
  // disk before the next GetServerList. Opening truncates the former list, and binary mode keeps
  // the bytes as given.
  static void writeList(const std::string& text) {
    std::ofstream(engine::FileUtils::getInstance()->getWritablePath() + "serverlist.xml",
                  std::ios::binary)
        << text;
  }
  // Removing a file that is not there is no error for std::filesystem::remove, so this may be
  // called whether or not a list was written.
  static void removeList() {
    std::filesystem::remove(engine::FileUtils::getInstance()->getWritablePath() + "serverlist.xml");
  }
};

// Opens all the elements before closing any: nested(2) gives <list><z name="0"><z
// name="1"></z></z></list>.
std::string nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<z name=\"" + std::to_string(i) + "\">";
  for (int i = 0; i < depth; ++i) text += "</z>";
  return "<list>" + text + "</list>";
}

// The cases share one Lua state and nothing is reset between them, so a list kept from an earlier
// case would show up as a wrong table in the next.
TEST_F(ServerList, GetServerListReadsEachFileAsTheHotUpdateLeftIt) {
  const std::string one = "\xe4\xb8\x80";  // "一" in UTF-8
  // The element names differ on purpose. The wanted table holds a zone's children under the name
  // of its first child: a3 is an "other" element yet stands at server 3, and the children of B
  // stand under s.
  const std::string twoZones =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<list>"
      "<zone name=\"" +
      one +
      "\" version=\"1.0\">"
      "<server name=\"a1\" ip=\"10.0.0.1\" port=\"7000\" id=\"11\"/>"
      "<server name=\"a2\" ip=\"10.0.0.2\" port=\"7000\" id=\"12\"/>"
      "<other name=\"a3\" id=\"13\"/></zone>"
      "<zone name=\"B\"><s name=\"b1\" id=\"21\"/><s name=\"b2\" id=\"22\"/>"
      "<s name=\"b3\" id=\"23\"/></zone></list>";
  struct Case {
    const char* what;
    std::string file;  // "" removes it
    std::string want;  // the table as Dump writes it
  } cases[] = {
      {"two zones of three servers, values in GBK", twoZones,
       "1{name=\xd2\xbb,server{1{id=11,ip=10.0.0.1,name=a1,port=7000},2{id=12,ip=10.0.0.2,"
       "name=a2,port=7000},3{id=13,name=a3}},version=1.0},2{name=B,s{1{id=21,name=b1},2{id=22,"
       "name=b2},3{id=23,name=b3}}}"},
      {"a root without children", "<list/>", ""},
      {"a zone without servers", "<list><zone name=\"Z\"/></list>", "1{name=Z}"},
      {"a missing file", "", ""},
      {"a damaged file", "<list><zone name=\"A\"><server", ""},
      {"no root element", "<?xml version=\"1.0\"?>", ""},
      {"1,000 levels of nesting", nested(1000), ""},
  };
  // Dump sorts the keys because pairs gives no fixed order. They compare as text, so 10 would come
  // before 2, which does not matter for the short lists here. A list with one zone named Z becomes
  // "1{name=Z}", and an empty table becomes "".
  run(R"lua(
    function Dump(t)
      local keys = {}
      for k in pairs(t) do keys[#keys + 1] = k end
      table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
      local out = {}
      for _, k in ipairs(keys) do
        local v = t[k]
        if type(v) == "table" then out[#out + 1] = tostring(k) .. "{" .. Dump(v) .. "}"
        else out[#out + 1] = tostring(k) .. "=" .. tostring(v) end
      end
      return table.concat(out, ",")
    end
  )lua");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.file.empty())
      removeList();
    else
      writeList(c.file);
    // Unreadable input must still give a table: a script that walks the result with pairs would
    // raise an error on nil.
    EXPECT_EQ(eval("type(GetServerList())"), "table");
    EXPECT_EQ(eval("(Dump(GetServerList()))"), c.want);
  }
  // The last case leaves its deeply nested file in the writable folder, so it is taken away here.
  removeList();
}

TEST_F(ServerList, AServerIdThatIsNoPlainNumberChoosesNothing) {
  android::LogCapture log;
  // 7 is a marker: it occurs in none of the ids below, so finding it afterwards shows that the
  // refused call did not touch the stored id.
  WebPay::GetInstance()->SetServerID(7);
  // The id becomes a folder name, as "Custom/5/" in the next test, so separators and an empty text
  // are refused. The last one has digits only, but is larger than 4294967295, the greatest 32-bit
  // unsigned value.
  for (const char* id : {"../1", "a/b", "", "12345678901"}) {
    SCOPED_TRACE(id);
    log.clear();
    run(std::string("SelectServerList('Local 1', '127.0.0.1', '7000', '") + id + "', '1.0')");
    EXPECT_EQ(log.count("SelectServerList"), 1u);
    EXPECT_EQ(WebPay::GetInstance()->GetServerID(), 7u);
    // The fixture destroys the WebPay instance before each test, so this is the address of one
    // that has not been given a server. A refusal must leave the address alone as well as the id.
    EXPECT_EQ(WebPay::GetInstance()->getServerIp(), "0.0.0.0");
  }
}

TEST_F(ServerList, SelectServerListSetsThePerServerFoldersAndTheBridge) {
  const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
  // The doubled backslashes reach Lua as the decimal escapes \210\187, the bytes D2 BB. The name
  // is expected back as those same GBK bytes, without a conversion.
  run("SelectServerList('\\210\\187', '127.0.0.1', '7000', '5', '1.0')");
  EXPECT_EQ(WebPay::GetInstance()->GetServerID(), 5u);
  EXPECT_EQ(WebPay::GetInstance()->getServerIp(), "127.0.0.1");
  EXPECT_EQ(WebPay::GetInstance()->getServerName(), "\xd2\xbb");
  // The base path stays as it was; only the path before it gets the server's folder. The resource
  // manager must name the same folder, or scripts and resources would be looked up in different
  // places.
  EXPECT_EQ(lua->GetPath(), writable);
  EXPECT_EQ(lua->GetPathPre(), writable + "Custom/5/");
  EXPECT_EQ(CMgrResource::getInstance()->getCustomPath(), writable + "Custom/5/");
}

TEST_F(FrontRows, StoredValuesComeBackFromTheFileExceptTheRefusedOnes) {
  // The player has to exist first, because its role id becomes part of each custom key: tab is
  // stored as tab_1234. General values get no such ending. The entry "after" shows that the
  // refused json value does not stop later ones from being stored.
  run(R"lua(
    T_LocalPlayer(1234)
    UI_SetCustomDataValue({tab = "2", hint = "seen"})
    UI_SetCustomDataValue("json", '{"tab":[1]}')
    UI_SetCustomDataValue("after", "kept")
    UI_SetGeneralValue("g", "v")
    UI_SaveCustomDataValue()
  )lua");
  ClientCfg reread;  // the file read again, as after a restart
  EXPECT_EQ(reread.getString("Custom_Data", "tab_1234", ""), "2");
  EXPECT_EQ(reread.getString("Custom_Data", "hint_1234", ""), "seen");
  EXPECT_EQ(reread.getString("Custom_Data", "after_1234", ""), "kept");
  // The default here is "none" and not "", so a key stored with an empty text would be told apart
  // from a key that was never stored.
  EXPECT_EQ(reread.getString("Custom_Data", "json_1234", "none"), "none");
  EXPECT_EQ(reread.getString("general", "g", ""), "v");
}

// Three captures are asked for: one without a function, one with, and one whose name leads out of
// the folder. Just the second may call Shot.
TEST_F(FrontRows, AScreenshotCallsItsFunctionOnlyWhenGivenOne) {
  run("Recorders('Shot')");
  clearCalls();
  run("UI_ScreenCapture('one.jpg')");
  run("UI_ScreenCapture('two.jpg', 'Shot')");
  run("UI_ScreenCapture('../three.jpg', 'Shot')");
  ASSERT_TRUE(tickUntil([&] { return !calls().empty(); }));
  // tickUntil stops at the first call, so a few more frames run to let a wrong second call arrive
  // before the list is compared.
  for (int i = 0; i < 3; ++i) tick(0);
  EXPECT_EQ(calls(), std::vector<std::string>{"Shot()"});
}

}  // namespace

namespace {

TEST_F(FrontRows, TheHostsListRegistersEveryFamilyAndKeepsTheDataRegistrarsUTF8ToGBK) {
  // The fixture has already registered most families in its own state. A new state holds none of
  // them, so what is found below comes from RegisterLua alone. lua and L must both be fetched
  // again, since the old ones belong to the destroyed instance.
  LuaControl::DestroyInstance();
  lua = LuaControl::GetInstance();
  L = lua->GetLuaState();
  CppLua::getInstance()->RegisterLua();
  lua_getglobal(L, "UTF8ToGBK");
  // A second registration of a name overwrites the global, so the function pointer tells which
  // family came last.
  EXPECT_EQ(lua_tocfunction(L, -1), cc_LuaUTF8ToGBK) << "the data registrar's comes later";
  lua_pop(L, 1);
  for (const char* name :
       {"UI_LuaGetGamePlatform", "QuickPay", "Recharge_ToPay", "UI_LuaPlatformUploadGameData",
        "UI_WndCreate", "UI_GetJoyMode", "UI_SetAllSoundMute", "UI_ScreenCapture", "GetServerList",
        "UI_ExitGame", "NET_GetServerInfo", "UI_ShowSwitchMsg", "Settings_FPS",
        "Settings_GetQuickSDK"}) {
    lua_getglobal(L, name);
    EXPECT_TRUE(lua_iscfunction(L, -1)) << name;
    lua_pop(L, 1);
  }
}

}  // namespace

namespace {

// The sample's server-list script over a list of one zone of two servers:
// a row per server, and a row's function chooses that server.
TEST_F(ServerList, TheSampleServerListScriptListsTheZonesServersAndChoosesOne) {
  writeList(
      "<list><zone name=\"Test Zone\" version=\"1.0\">"
      "<server name=\"Local 1\" ip=\"127.0.0.1\" port=\"7001\" id=\"1\" version=\"1.0\"/>"
      "<server name=\"Local 2\" ip=\"127.0.0.1\" port=\"7002\" id=\"2\" version=\"1.0\"/>"
      "</zone></list>");
  const std::string script =
      std::string(build_settings::kSourceDir) + "/data/sample/scripts/SceneServerList.lua";
  // On failure luaL_dofile leaves its error text on top of the stack; the message after << is
  // evaluated in that case only.
  ASSERT_EQ(luaL_dofile(L, script.c_str()), 0) << lua_tostring(L, -1);
  run("SceneServerList.main()");
  ZrLayer* window = host->GetUsedLayer("ServerList");
  ASSERT_NE(window, nullptr);
  std::vector<std::string> captions;
  for (const char* name : {"server1", "server2"}) {
    // The cast gives null both for a missing node and for a node that is no button, so the
    // assertion covers the two before the title is read.
    auto* button = dynamic_cast<ZrButton*>(host->GetNode("ServerList", name));
    ASSERT_NE(button, nullptr) << name;
    captions.push_back(button->getTitleText());
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Test Zone: Local 1", "Test Zone: Local 2"}));
  run("SceneServerList.OnServer1()");
  EXPECT_EQ(WebPay::GetInstance()->GetServerID(), 1u);
  EXPECT_EQ(WebPay::GetInstance()->getServerName(), "Local 1");
  removeList();
}

}  // namespace

namespace {

// Every global assignment while `call` runs, in order: the globals are
// swapped for an empty table whose writes are recorded and passed on, so
// a name registered twice is seen twice.
std::vector<std::string> registered(lua_State* L, void (*call)()) {
  // __newindex fires only for keys the table lacks. rawset writes to the real globals and leaves
  // the recording table empty, so repeated names keep firing. Registered starts anew on each run.
  const char* const kRecorder = R"lua(
    Registered = {}
    local globals = _G
    RecordingGlobals = setmetatable({}, {
      __index = globals,
      __newindex = function(_, name, value)
        Registered[#Registered + 1] = name
        rawset(globals, name, value)
      end})
  )lua";
  EXPECT_EQ(luaL_dostring(L, kRecorder), 0);
  lua_getglobal(L, "RecordingGlobals");
  // The old globals are pushed and moved below the recording table, which lua_replace then pops
  // into the globals slot. The old table stays on top of the stack, so `call` must leave the stack
  // balanced for the second lua_replace to restore it.
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  lua_insert(L, -2);
  lua_replace(L, LUA_GLOBALSINDEX);
  call();
  lua_replace(L, LUA_GLOBALSINDEX);
  std::vector<std::string> names;
  lua_getglobal(L, "Registered");
  const int n = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= n; ++i) {
    lua_rawgeti(L, -1, i);
    // The string is copied into the vector before the pop, after which Lua may free its own.
    names.emplace_back(lua_tostring(L, -1));
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return names;
}

TEST_F(FrontRows, TheHostsListMakesItsRegistrationsInTheFamiliesOrder) {
  // The registrars take no state and write to the current LuaControl's, so L must be that
  // instance's state or nothing would be recorded.
  LuaControl::DestroyInstance();
  lua = LuaControl::GetInstance();
  L = lua->GetLuaState();
  const struct {
    const char* name;
    void (*call)();
  } families[] = {{"RegisterLuaTools", RegisterLuaTools},
                  {"RegisterLuaRechargePay", RegisterLuaRechargePay},
                  {"RegistLuaUI", RegistLuaUI},
                  {"RegistLuaOtherUI", RegistLuaOtherUI},
                  {"RegisterLuaAction", RegisterLuaAction},
                  {"RegistLuaData", RegistLuaData},
                  {"RegistLuaDBData", RegistLuaDBData},
                  {"RegistLuaTeamData", RegistLuaTeamData},
                  {"RegistLuaSkillData", RegistLuaSkillData},
                  {"RegisterLuaSocialData", RegisterLuaSocialData},
                  {"RegisterLuaGuild", RegisterLuaGuild},
                  {"RegisterLuaNet", RegisterLuaNet},
                  {"RegisterLuaStallAndExchange", RegisterLuaStallAndExchange},
                  {"RegisterLuaAutoGame", RegisterLuaAutoGame},
                  {"RegisterLuaEmail", RegisterLuaEmail},
                  {"RegisterLuaConsign", RegisterLuaConsign},
                  {"RegisterLuaChat", RegisterLuaChat},
                  {"RegisterLuaHangUp", RegisterLuaHangUp},
                  {"RegisterLuaSettings", RegisterLuaSettings}};
  // The action bindings are the script host's, not one of the eighteen
  // binding areas; the host's list calls them fifth.
  std::vector<std::string> inOrder, bindings;
  std::map<std::string, size_t> counts;
  for (const auto& family : families) {
    const std::vector<std::string> names = registered(L, family.call);
    EXPECT_FALSE(names.empty()) << family.name;
    counts[family.name] = names.size();
    inOrder.insert(inOrder.end(), names.begin(), names.end());
    if (family.call != RegisterLuaAction)
      bindings.insert(bindings.end(), names.begin(), names.end());
  }
  // RegisterLua runs in the state the families have just filled; rewriting existing names is
  // recorded like a first write. The lambda captures nothing, so it converts to the plain function
  // pointer.
  const std::vector<std::string> all = registered(L, [] { CppLua::getInstance()->RegisterLua(); });
  EXPECT_EQ(all, inOrder) << "the families' registrations, in the list's order";
  EXPECT_EQ(counts["RegistLuaUI"], 323u);
  EXPECT_EQ(counts["RegistLuaOtherUI"], 93u);
  EXPECT_EQ(bindings.size(), 779u);
  EXPECT_EQ(all.size(), 779u + counts["RegisterLuaAction"]);
  std::map<std::string, int> times;
  for (const std::string& name : bindings) ++times[name];
  // One less than the 779 registrations, since UTF8ToGBK is counted twice there and once here.
  EXPECT_EQ(times.size(), 778u);
  std::vector<std::string> again;
  for (const auto& [name, n] : times)
    if (n > 1) again.push_back(name + " " + std::to_string(n));
  EXPECT_EQ(again, std::vector<std::string>{"UTF8ToGBK 2"}) << "the one name registered twice";
}

}  // namespace
