// The chat's entry points into real Lua: the functions the scripts bound
// by name record every argument they are called with.
#include <gtest/gtest.h>

#include <string>

#include "Script/Bindings/Registrations.h"
#include "Script/CppToLuaChat.h"
#include "support/LuaTest.h"

namespace {

// Puts recording functions into a Chat table and binds them by dotted name, so a test sees which
// function was called, in what order and with which arguments.
class ChatEntryTest : public LuaTest {
 protected:
  void SetUp() override {
    LuaTest::SetUp();
    // Each record is the tag and the arguments joined by '|'. ipairs stops at the first nil, so a
    // nil argument would cut the record short there.
    run("seen = {}\n"
        "local function note(tag)\n"
        "  return function(...)\n"
        "    local parts = {tag}\n"
        "    for _, v in ipairs({...}) do parts[#parts + 1] = tostring(v) end\n"
        "    seen[#seen + 1] = table.concat(parts, '|')\n"
        "  end\n"
        "end\n"
        "Chat = {lite = note('lite'), add = note('add'), del = note('del')}");
    RegisterLuaChat();
    run("Chat_SetAddChatEventLite('Chat.lite') Chat_SetAddChatEvent('Chat.add')"
        "Chat_SetDelChatEvent('Chat.del')");
  }
  void TearDown() override {
    // An empty name unbinds an event. This comes before the base TearDown because run() still
    // needs the Lua state.
    run("Chat_SetAddChatEventLite('') Chat_SetAddChatEvent('') Chat_SetDelChatEvent('')");
    LuaTest::TearDown();
  }
  // Joins the records with ';' and empties the list, so each check sees only the calls made since
  // the previous one.
  std::string seen() {
    run("seenText = table.concat(seen, ';'); seen = {}");
    return eval("seenText");
  }
};

s_receive_chat_info lineOn(int channel) {
  s_receive_chat_info r;
  r.send_role_id = 9001;
  // All ones reach the scripts as 0 for a role id, whereas the same value in receive_Time passes
  // unchanged as 4294967295.
  r.receive_role_id = 0xFFFFFFFF;
  r.send_channel = static_cast<ESendChatChannel>(channel);
  r.send_role_name = "Lin";
  r.chat_text = "hi";
  r.receive_Time = 0xFFFFFFFF;
  r.iJob = 2;
  return r;
}

// One full append gives two records, the short function's first, both with the same fields.
TEST_F(ChatEntryTest, ALineReachesTheShortThenTheFullFunctionWithEveryField) {
  s_receive_chat_info r = lineOn(ESCC_SiLiao);
  r.receive_role_id = 1;
  r.receive_role_name = "Me";
  r.is_auto_reply = 1;
  r.receive_Time = 40000;
  r.iJob = -1;
  to_LuaAppendMsg(r);
  EXPECT_EQ(seen(), "lite|1|9001|1|Lin|Me|hi|1|0|40000|-1;add|1|9001|1|Lin|Me|hi|1|0|40000|-1");
  to_LuaAppendMsgLite(systemChatLine("gold"));
  EXPECT_EQ(seen(), "lite|0|0|0|||gold|0|0|4294967295|-1") << "ids of all ones are 0";
  to_LuaDeleteMsg(r);
  EXPECT_EQ(seen(), "del|1|9001|1|Lin|Me|hi|1|0|40000|-1");
}

TEST_F(ChatEntryTest, ChannelsAreToldAsTheScriptsKinds) {
  const std::pair<int, int> cases[] = {{12, 0}, {5, 1}, {7, 1}, {0, 1}, {13, 1}, {21, 1},
                                       {3, 2},  {2, 3}, {4, 4}, {6, 5}, {10, 1}};
  // Only the channel varies, so a changed record points at the mapping to kinds. Several channels
  // share kind 1.
  for (const auto& [channel, kind] : cases) {
    SCOPED_TRACE(channel);
    to_LuaAppendMsgLite(lineOn(channel));
    EXPECT_EQ(seen(), "lite|" + std::to_string(kind) + "|9001|0|Lin||hi|0|0|4294967295|2");
  }
}

// Unbinding the short function must not hold back the full one. A name bound to a missing function
// is passed over and records nothing.
TEST_F(ChatEntryTest, AnUnboundNameIsSkipped) {
  run("Chat_SetAddChatEventLite('')");
  to_LuaAppendMsg(lineOn(0));
  EXPECT_EQ(seen(), "add|1|9001|0|Lin||hi|0|0|4294967295|2");
  run("Chat_SetDelChatEvent('Chat.missing')");
  to_LuaDeleteMsg(lineOn(0));
  EXPECT_EQ(seen(), "");
}

}  // namespace
