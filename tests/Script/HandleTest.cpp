// Object handles: one number per object, exact round trips of wide
// addresses, refusal of dead, wrong-class and malformed handles; the table
// setters and the argument readers.
#include <gtest/gtest.h>

#include <string>

#include "Script/LuaDefine.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/base/LuaObjcet.h"
#include "platform/engine/nodes/Node.h"
#include "support/LuaTest.h"

namespace {

// A binding of the usual shape: a node handle and a tag.
int setTag(lua_State* L) {
  // A dead, malformed or wrong-class handle gives null here, so the binding quietly does nothing.
  if (auto* node = lua_get_objcet_as<engine::Node>(L, 1))
    node->setTag(static_cast<int>(lua_tonumber(L, 2)));
  return 0;
}

// Owns one live node and moves objects into and out of Lua globals.
class Handles : public LuaTest {
 protected:
  void SetUp() override {
    LuaTest::SetUp();
    // Made with new, so the fixture holds the only reference and the release in TearDown destroys
    // the node.
    node = new engine::Node();
    node->init();
    lua->RegFunc("setTag", setTag);
  }
  void TearDown() override {
    // Null when the test has already released the node itself.
    if (node) node->release();
    LuaTest::TearDown();
  }

  void pushAs(const char* global, engine::Ref* object) {
    lua_push_objcet(L, object);
    lua_setglobal(L, global);
  }

  // Evaluates the expression in Lua first, so the handle is read from the very value a script
  // would hold. The object is fetched before the pop, while the value is still on the stack.
  engine::Ref* readBack(const std::string& expression) {
    run("__value = " + expression);
    lua_getglobal(L, "__value");
    engine::Ref* object = lua_get_objcet(L, -1);
    lua_pop(L, 1);
    return object;
  }

  engine::Node* node = nullptr;
};

}  // namespace

TEST_F(Handles, TheSameObjectTwiceGivesOneNumberAndOneRegistryEntry) {
  size_t before = engine::LuaObjcet::size();
  pushAs("first", node);
  pushAs("second", node);
  EXPECT_EQ(eval("first == second"), "true");
  EXPECT_EQ(engine::LuaObjcet::size(), before + 1);
  // '%d' writes all digits of the number, which tostring may shorten.
  EXPECT_EQ(eval("string.format('%d', first)"), std::to_string(lua_objcet_handle(node)));
  EXPECT_EQ(readBack("first"), node);
}

TEST_F(Handles, NullIsTheNumberZeroAndEntersNothing) {
  size_t before = engine::LuaObjcet::size();
  pushAs("none", nullptr);
  EXPECT_EQ(eval("none"), "0");
  EXPECT_EQ(engine::LuaObjcet::size(), before);
}

// An address of 15 digits: Lua's own text of it keeps 14.
TEST_F(Handles, WideAddressesRoundTripExactlyAsNumbersAndAsTheirFullText) {
  // A made-up address that is only ever compared. It has to be inserted into the registry by hand
  // to count as live.
  auto* wide = reinterpret_cast<engine::Ref*>(uintptr_t{0x7ffd12345678});
  const std::string digits = std::to_string(0x7ffd12345678LL);
  ASSERT_EQ(digits.size(), 15u);
  engine::LuaObjcet::insert(wide);
  pushAs("wide", wide);
  // The number itself is exact, since a double holds whole numbers up to 2^53; only its default
  // text loses a digit. Text must therefore carry all 15 digits to lead back to the object.
  EXPECT_NE(eval("wide"), digits);
  EXPECT_EQ(readBack("wide"), wide);
  EXPECT_EQ(readBack("'" + digits + "'"), wide);
  EXPECT_EQ(readBack("' " + digits + "'"), wide);
  engine::LuaObjcet::remove(wide);
  // The same number as before is refused as soon as the object leaves the registry.
  EXPECT_EQ(readBack("wide"), nullptr);
}

TEST_F(Handles, ValuesThatAreNoLiveHandleAreRefused) {
  pushAs("h", node);
  // Covers the null handle, other types, a fraction, a negative number, and whole numbers at which
  // no object is registered.
  for (const char* value : {"0", "nil", "'abc'", "h + 0.5", "h + 8", "{}", "true", "-h", "2^60"})
    EXPECT_EQ(readBack(value), nullptr) << value;
  EXPECT_EQ(readBack("h"), node);
}

// The handle's full digits, whatever the build's addresses look like, with
// something after them.
TEST_F(Handles, TextWithAnythingAfterTheHandlesDigitsIsRefused) {
  pushAs("h", node);
  run("digits = string.format('%d', h)");
  ASSERT_EQ(readBack("digits"), node);
  // Several tails, such as ".0" or a space, would leave the numeric value unchanged, so the text
  // itself must be checked to its end. "\\0" becomes a zero byte in Lua, which a reader stopping
  // at the first zero would miss.
  for (const char* tail : {"x", " ", ".0", "0", "\\0", "e0", "-1"})
    EXPECT_EQ(readBack("digits .. '" + std::string(tail) + "'"), nullptr) << tail;
  // Leading space and a plus sign are accepted; only what follows the digits is refused.
  EXPECT_EQ(readBack("' +' .. digits"), node);
}

TEST_F(Handles, ADestroyedObjectsNumberDoesNothingInABinding) {
  pushAs("h", node);
  run("setTag(h, 5)");
  EXPECT_EQ(node->getTag(), 5);
  node->release();
  // Cleared so that TearDown doesn't release the node a second time. Lua still holds the old
  // number in h.
  node = nullptr;
  run("setTag(h, 6)");  // the sanitizer would see any use of the dead node
  EXPECT_EQ(readBack("h"), nullptr);
}

TEST_F(Handles, AnObjectOfTheWrongClassIsRefused) {
  engine::Ref* show = engine::Show::create();
  pushAs("action", show);
  run("setTag(action, 5)");
  lua_getglobal(L, "action");
  EXPECT_EQ(lua_get_objcet_as<engine::Node>(L, -1), nullptr);
  // The handle is live and works for its own class, so the null above comes from the class check
  // alone.
  EXPECT_EQ(lua_get_objcet_as<engine::Show>(L, -1), show);
  lua_pop(L, 1);
}

// Each BEGIN opens a table on the stack and its END stores that table in the one below, so they
// must pair up. Setters in between write to the innermost open table.
TEST_F(Handles, TableSettersBuildNestedRecords) {
  lua_newtable(L);
  LUA_PUSH_S_NUMBER(L, "id", 1LL << 40);
  LUA_PUSH_S_STRING(L, "name", "role");
  LUA_PUSH_S_BOOLEAN(L, "dead", true);
  LUA_PUSH_TABLE_BEGIN(L, "items");
  for (int i = 1; i <= 2; ++i) {
    LUA_PUSH_TABLE_N_BEGIN(L, i);
    LUA_PUSH_S_NUMBER(L, "slot", int64_t{i} * 10);
    LUA_PUSH_TABLE_END(L);
  }
  LUA_PUSH_N_NUMBER(L, 3, -1);
  LUA_PUSH_N_STRING(L, 4, "four");
  LUA_PUSH_N_BOOLEAN(L, 5, false);
  LUA_PUSH_TABLE_END(L);
  // Just the outer record may remain; a missing END would leave an extra table here.
  ASSERT_EQ(lua_gettop(L), 1);
  lua_setglobal(L, "record");
  EXPECT_EQ(eval("string.format('%d', record.id)"), "1099511627776");
  EXPECT_EQ(eval("record.name .. tostring(record.dead)"), "roletrue");
  EXPECT_EQ(eval("record.items[1].slot + record.items[2].slot"), "30");
  EXPECT_EQ(eval("record.items[3] .. record.items[4] .. tostring(record.items[5])"), "-1fourfalse");
}

// "战士" (warrior) in UTF-8 natively and in GBK for the scripts.
TEST_F(Handles, GbkSettersStoreTheGbkBytesOfNativeText) {
  const std::string utf8 = "\xE6\x88\x98\xE5\xA3\xAB";
  const std::string gbk = "\xD5\xBD\xCA\xBF";
  lua_newtable(L);
  LUA_PUSH_S_STRGBK(L, "name", utf8);
  LUA_PUSH_N_STRGBK(L, 1, utf8);
  lua_getfield(L, -1, "name");
  EXPECT_EQ(LuaGetString(L, -1), gbk);
  // The name's text now lies on top, so the record has moved to -2.
  lua_rawgeti(L, -2, 1);
  EXPECT_EQ(LuaGetString(L, -1), gbk);
  lua_settop(L, 0);
}

TEST_F(Handles, ReadersLeaveTheirArgumentsAsTheyWere) {
  run("function read(...) return ... end");
  lua_pushnumber(L, 12);
  lua_pushstring(L, " 18446744073709551615");
  lua_pushstring(L, "18446744073709551616");
  lua_pushboolean(L, 1);
  EXPECT_EQ(LuaGetString(L, 1), "12");
  // lua_tolstring would turn the number on the stack into text; the reader must give "12" and
  // leave the argument a number.
  EXPECT_EQ(lua_type(L, 1), LUA_TNUMBER);
  EXPECT_EQ(LuaGetString(L, 4), "");
  // Index 9 lies beyond the arguments and reads like a value of the wrong type: empty text, or 0
  // for the integer reader.
  EXPECT_EQ(LuaGetString(L, 9), "");
  EXPECT_EQ(LuaGetInt64(L, 1), 12u);
  EXPECT_EQ(LuaGetInt64(L, 2), 18446744073709551615u);
  // One more than 2^64 - 1 doesn't fit and gives 0; it neither wraps nor clamps.
  EXPECT_EQ(LuaGetInt64(L, 3), 0u);
  EXPECT_EQ(LuaGetInt64(L, 4), 0u);
  EXPECT_EQ(LuaGetInt64(L, 9), 0u);
  lua_settop(L, 0);
}
