// Calling Lua by name: every format token, the refused formats, dotted
// names, results, errors and their log lines, the full collection after
// each call, and the slow-call line on the driven engine clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Script/CallFormat.h"
#include "Script/LuaDefine.h"
#include "platform/android/Log.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Console.h"
#include "support/LuaTest.h"
#include "support/TempFolder.h"

namespace {

// Records what it was called with: "type:value" per argument, numbers in
// full, and counts its calls.
const char* kProbe = R"(
calls = 0
function probe(...)
  calls = calls + 1
  local parts = {}
  for k = 1, select('#', ...) do
    local v = select(k, ...)
    local text = type(v) == 'number' and string.format('%.17g', v) or tostring(v)
    parts[#parts + 1] = type(v) .. ':' .. text
  end
  seen = table.concat(parts, ',')
  return select('#', ...)
end
)";

// Loads the probe before each test. Running kProbe also sets calls back to 0, so a later check of
// calls counts only that test's own calls. The base SetUp runs first because run() needs the Lua
// state.
class CallFunc : public LuaTest {
 protected:
  void SetUp() override {
    LuaTest::SetUp();
    run(kProbe);
  }

  // Reads the file afresh on each call, so a test can keep the earlier text and compare it with
  // the text after a call.
  std::string logFile() const { return readFile(files()->getWritablePath() + "LogOut.txt"); }
};

}  // namespace

// The probe returns its argument count, so the result of CallFunc also tells how many values
// reached Lua.
TEST_F(CallFunc, EveryTokenReadsOneArgumentAndPushesItsValue) {
  // Narrow tokens keep the low bits of the int they read: 0x141 becomes byte 0x41, "A"; 0x1FF
  // becomes signed byte -1; 0x18000 becomes signed short -32768; and -1 becomes unsigned short
  // 65535. A null for %s arrives as nil, and a zero for %c as an empty string.
  struct Case {
    // Only labels a failure. The lambda holds the format really used, which may repeat the token:
    // the "%b" row calls with "%b%b".
    const char* format;
    // Rows differ in the number and types of their arguments, so each keeps its whole call in a
    // lambda.
    std::function<int(LuaControl*)> call;
    const char* seen;
  } cases[] = {
      {"", [](LuaControl* l) { return l->CallFunc("probe", ""); }, ""},
      {"%b", [](LuaControl* l) { return l->CallFunc("probe", "%b%b", 3, 2); },
       "boolean:true,boolean:false"},
      {"%c", [](LuaControl* l) { return l->CallFunc("probe", "%c%c", 0x141, 0); },
       "string:A,string:"},
      {"%s", [](LuaControl* l) { return l->CallFunc("probe", "%s%s", "text", nullptr); },
       "string:text,nil:nil"},
      {"%i", [](LuaControl* l) { return l->CallFunc("probe", "%i", -5); }, "number:-5"},
      {"%bt", [](LuaControl* l) { return l->CallFunc("probe", "%bt%bt", 0x1FF, 0x7F); },
       "number:-1,number:127"},
      {"%si", [](LuaControl* l) { return l->CallFunc("probe", "%si", 0x18000); }, "number:-32768"},
      {"%usi", [](LuaControl* l) { return l->CallFunc("probe", "%usi", -1); }, "number:65535"},
      {"%ui", [](LuaControl* l) { return l->CallFunc("probe", "%ui", 4294967295u); },
       "number:4294967295"},
      {"%l", [](LuaControl* l) { return l->CallFunc("probe", "%l", -(1LL << 40)); },
       "number:-1099511627776"},
      // Above 2^53 a double keeps the nearest value only.
      {"%ll", [](LuaControl* l) { return l->CallFunc("probe", "%ll", (1LL << 53) + 1); },
       "number:9007199254740992"},
      {"%ul", [](LuaControl* l) { return l->CallFunc("probe", "%ul", 1ULL << 63); },
       "number:9.2233720368547758e+18"},
      {"%ull", [](LuaControl* l) { return l->CallFunc("probe", "%ull", 42ULL); }, "number:42"},
      {"%d", [](LuaControl* l) { return l->CallFunc("probe", "%d", 2.5); }, "number:2.5"},
      {"%f", [](LuaControl* l) { return l->CallFunc("probe", "%f", 0.25f); }, "number:0.25"},
      {"%s %i", [](LuaControl* l) { return l->CallFunc("probe", "%s %i", "a", 7); },
       "string:a,number:7"},
      {"%ll%ll%ll%i%l",
       [](LuaControl* l) { return l->CallFunc("probe", "%ll%ll%ll%i%l", 1LL, 2LL, 3LL, 4, 5LL); },
       "number:1,number:2,number:3,number:4,number:5"},
  };
  for (const Case& c : cases) {
    // Taken before the call, so that a value left on the Lua stack shows up below.
    int top = lua_gettop(L);
    int pushed = c.call(lua);
    EXPECT_EQ(eval("seen"), c.seen) << c.format;
    // Each argument adds one colon to seen and no test value contains one, so colons count
    // arguments: "string:a,number:7" has two, and the probe must have returned 2.
    EXPECT_EQ(pushed, static_cast<int>(std::count(c.seen, c.seen + strlen(c.seen), ':')))
        << c.format;
    EXPECT_EQ(lua_gettop(L), top) << c.format;
  }
}

// The probe can't return a negative count, so -1 here can only come from the refusal.
TEST_F(CallFunc, FormatsWithAnUnknownTokenAreRefusedAndNothingIsCalled) {
  // A token is taken whole up to the next percent sign or space: "%lld" is not read as %ll
  // followed by a letter. One bad token refuses the whole format, even after good ones, as in
  // "%s%" and "%i%q%i". Text before the first token is refused too, though a space between tokens
  // is accepted.
  for (const char* format : {"%lld", "%tb", "%ud", "%x", "%S", "%", "%s%", "abc%s", "%i%q%i"}) {
    android::LogCapture log;
    EXPECT_EQ(lua->CallFunc("probe", format, 1, 2, 3), -1) << format;
    EXPECT_EQ(log.count("CallFunc: probe: format refused: unknown token"), 1u) << format;
  }
  // Still 0 after nine formats: the whole format is checked before the function is entered.
  EXPECT_EQ(eval("calls"), "0");
}

TEST(CallFormatParser, TokensFollowTheFormat) {
  std::vector<CallToken> tokens;
  std::string refused;
  ASSERT_TRUE(parseCallFormat("%ll%i %s%usi", &tokens, &refused));
  EXPECT_EQ(tokens,
            (std::vector<CallToken>{CallToken::ll, CallToken::i, CallToken::s, CallToken::usi}));
  // The vector still holds four tokens from the parse above, so this also shows that a parse
  // replaces old content instead of appending to it.
  ASSERT_TRUE(parseCallFormat("", &tokens, &refused));
  EXPECT_TRUE(tokens.empty());
  EXPECT_FALSE(parseCallFormat("%i%lld", &tokens, &refused));
  // The refused text is the offending token alone, not the whole format "%i%lld".
  EXPECT_EQ(refused, "%lld");
}

// T holds both a field named 'b.c' and a nested table b with a field c. "T.b.c" gives 2, so only
// the first dot splits the name and the rest is a single key; walking the tables would give 3.
TEST_F(CallFunc, NamesAreGlobalsOrFieldsOfGlobalTables) {
  run(R"(
    T = {f = function() return 1 end, ['b.c'] = function() return 2 end}
    T.b = {c = function() return 3 end}
    N = 5
    S = {}
    notAFunction = 4
  )");
  struct Case {
    const char* name;
    // -1 means that no function was found. It covers a missing global, a value that is no
    // function, a field of something that is no table, and a name with an empty part.
    int result;
  } cases[] = {{"T.f", 1},      {"T.b.c", 2},         {"N.f", -1}, {"S.f", -1}, {"Missing.f", -1},
               {"missing", -1}, {"notAFunction", -1}, {"", -1},    {".f", -1}};
  for (const Case& c : cases) {
    int top = lua_gettop(L);
    EXPECT_EQ(lua->CallFunc(c.name, ""), c.result) << c.name;
    EXPECT_EQ(lua_gettop(L), top) << c.name;
  }
}

// Fractions are cut towards zero, so -3.9 gives -3 and not -4. Numeric text converts; any other
// tested value gives 0, which a caller can't tell from a returned zero.
TEST_F(CallFunc, TheResultIsTheNumberTheFunctionReturned) {
  struct Case {
    const char* value;
    int result;
  } cases[] = {{"12", 12}, {"'12'", 12}, {"3.9", 3},      {"-3.9", -3}, {"true", 0},
               {"nil", 0}, {"{}", 0},    {"'twelve'", 0}, {"", 0}};
  for (const Case& c : cases) {
    // Redefines give for each row. The empty value makes a plain "return", so that row covers a
    // function with no result at all.
    run(std::string("function give() return ") + c.value + " end");
    EXPECT_EQ(lua->CallFunc("give", ""), c.result) << c.value;
  }
}

TEST_F(CallFunc, ALuaErrorReturnsMinusOneAndIsWrittenToTheLogFile) {
  run("function fails() error('broken handler') end");
  // The file may already hold text. Comparing with the earlier text plus one line proves that
  // exactly one line was appended.
  std::string before = logFile();
  engine::ConsoleCapture console;
  int top = lua_gettop(L);
  EXPECT_EQ(lua->CallFunc("fails", "%i", 1), -1);
  EXPECT_EQ(lua_gettop(L), top);
  EXPECT_EQ(logFile(), before + "[Lua print] Error lua_pcall:fails\n");
  // The console line carries the status number of lua_pcall, while the line in the file has only
  // the function's name. Neither holds the Lua message "broken handler".
  EXPECT_EQ(console.text(),
            "[Lua print] lua_pcall:fails iError:" + std::to_string(LUA_ERRRUN) + "\n");
}

// Objects with a collector show whether a full collection ran.
TEST_F(CallFunc, EveryCallThatReachedLuaEndsWithAFullCollection) {
  // The automatic collector is stopped, so collected can only grow through an explicit collection.
  // newproxy(true) makes a userdata with a metatable of its own, whose __gc runs once the proxy is
  // unreachable and collected.
  run(R"(
    collectgarbage('stop')
    collected = 0
    function garbage()
      local p = newproxy(true)
      getmetatable(p).__gc = function() collected = collected + 1 end
    end
    function fails() garbage(); error('x') end
  )");
  // Leaves one dead proxy behind without going through CallFunc, as bait for the refused calls
  // that follow.
  run("garbage()");
  EXPECT_EQ(lua->CallFunc("missing", ""), -1);
  EXPECT_EQ(lua->CallFunc("probe", "%lld"), -1);
  // A missing function and a refused format return before the collection, so the proxy from above
  // is still waiting.
  EXPECT_EQ(eval("collected"), "0");
  EXPECT_EQ(lua->CallFunc("garbage", ""), 0);
  // Two proxies: the one waiting since the direct run and the one this call made.
  EXPECT_EQ(eval("collected"), "2");
  EXPECT_EQ(lua->CallFunc("fails", ""), -1);
  // The call that raised an error collects as well, which takes its own proxy.
  EXPECT_EQ(eval("collected"), "3");
}

TEST_F(CallFunc, SuccessfulCallsOfElevenMillisecondsOrMoreAreLogged) {
  // The script moves the engine clock itself, so elapsed times are exact and don't depend on the
  // machine's speed.
  lua->RegFunc("advance", [](lua_State* L) {
    engine::Clock::advanceMillis(static_cast<uint32_t>(lua_tonumber(L, 1)));
    return 0;
  });
  run("function slow(ms) advance(ms); return 5 end function slowFail(ms) advance(ms); error('x') "
      "end");
  android::LogCapture log;
  EXPECT_EQ(lua->CallFunc("slow", "%i", 10), 5);
  // 10 ms stays silent and 11 ms is logged, which fixes the limit between them. The line holds the
  // name, the result and the milliseconds.
  EXPECT_EQ(log.count("CallFunc end"), 0u);
  EXPECT_EQ(lua->CallFunc("slow", "%i", 11), 5);
  EXPECT_EQ(log.count("CallFunc end [slow][5][11]"), 1u);
  EXPECT_EQ(lua->CallFunc("slowFail", "%i", 50), -1);
  // The count stays at the one line from before: a failed call writes no slow-call line, even
  // after 50 ms.
  EXPECT_EQ(log.count("CallFunc end"), 1u);
}

TEST_F(CallFunc, LuaMayCallBackIntoNativeCodeThatCallsLua) {
  lua->RegFunc("again", [](lua_State*) {
    // The comma drops the inner result and returns 0, which tells Lua that this function pushed no
    // values.
    return LuaControl::GetInstance()->CallFunc("probe", "%s", "inner"), 0;
  });
  run("function outer() again(); return 9 end");
  // The inner call returned 1 and must not disturb the outer one, which still finds its own 9.
  EXPECT_EQ(lua->CallFunc("outer", ""), 9);
  EXPECT_EQ(eval("seen"), "string:inner");
}

TEST_F(CallFunc, WithoutAStateNothingIsCalled) {
  // Once the state is closed, a call must return -1 without touching Lua.
  lua->Close();
  EXPECT_EQ(lua->CallFunc("probe", ""), -1);
}

// 64-bit ids travel as decimal text, since a Lua number cannot hold them.
TEST_F(CallFunc, SixtyFourBitIdsComeBackExactAsText) {
  lua->RegFunc("readId", [](lua_State* L) {
    lua_pushstring(L, std::to_string(LuaGetInt64(L, 1)).c_str());
    return 1;
  });
  run("function echo(id) echoed = readId(id) end");
  // This is 2^64 - 1; a double would round it to 2^64. The call gives 0 because echo returns
  // nothing.
  EXPECT_EQ(lua->CallFunc("echo", "%s", "18446744073709551615"), 0);
  EXPECT_EQ(eval("echoed"), "18446744073709551615");
}
