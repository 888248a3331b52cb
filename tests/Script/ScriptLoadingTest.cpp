// Script loading: the first-bytes test, every framing of a stored script
// (plain, enciphered, byte order mark, short tail), the openssl check of
// the cipher, failures and their log lines, require, print, cjson, the
// path prefix and registration.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Script/ScriptText.h"
#include "platform/android/Log.h"
#include "support/Command.h"
#include "support/LuaTest.h"
#include "support/TempFolder.h"

namespace {

// Stores scripts in different forms in a temporary folder or takes them from the fixtures, runs
// them with ToExeFile or require, and reads back with eval the globals they set. The first-bytes
// test is checked alone first, then used to search for enciphered scripts that it misjudges, since
// the loader has to run those too. Failure tests capture the log and compare the number of lines
// as well as their text. Several tests end by checking that the Lua stack is empty, because
// whatever a host call leaves there would pile up over later calls.
const std::string kBom = "\xEF\xBB\xBF";

// The length goes along with the bytes, so a zero byte inside them is examined like any other.
bool looksEnciphered(const std::string& bytes) {
  return isNeedDecrypt(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace

// One byte outside printable text, carriage return and line feed among the first five marks a
// script as enciphered, unless a comment opens before it. A single "-" is no comment, so "a-b\x90"
// still fails at its fourth byte. A tab or a byte order mark makes plain text look enciphered,
// which the loader has to make up for.
TEST(ScriptText, FirstBytesTellPlainFromEnciphered) {
  struct Case {
    std::string bytes;
    bool enciphered;
  } cases[] = {
      {"local a = 1", false},
      {"\r\nx=1", false},
      {"--\x80\x81\x82 comment", false},  // a comment ends the test at once
      {"a--\x01", false},
      {"abcd-\x01", false},  // a "-" in the fifth place counts as a comment
      {"abcde\x01", false},  // only five bytes are examined
      {"ab", false},
      {"", false},
      {"\tx = 1", true},
      {kBom + "x = 1", true},
      {"ab\x7F", true},
      {std::string("abc\0d", 5), true},
      {"a-b\x90", true},
  };
  for (const Case& c : cases) EXPECT_EQ(looksEnciphered(c.bytes), c.enciphered) << c.bytes;
}

using ScriptLoading = LuaTest;

TEST_F(ScriptLoading, ScriptsLoadFromEverySearchFolder) {
  EXPECT_EQ(lua->ToExeFile("Script/Plain.lua"), 1);  // the fixtures folder
  folder.write("Script/Mine.lua", "mine = 'from the second folder'");
  EXPECT_EQ(lua->ToExeFile("Script/Mine.lua"), 1);
  EXPECT_EQ(eval("loaded"), "1");
  EXPECT_EQ(eval("mine"), "from the second folder");
}

// The plain forms opening with a tab or a byte order mark look enciphered to the first-bytes test,
// so its answer alone cannot decide how a file is read.
TEST_F(ScriptLoading, EveryFramingLoads) {
  const std::string source = "framed = 'framed ' .. 'script' -- padding to a few blocks\n";
  const std::string tabbed = "\t" + source;
  struct Case {
    const char* name;
    std::string stored;
  } cases[] = {
      {"plain", source},
      {"plain with a byte order mark", kBom + source},
      {"plain opening with a tab", tabbed},
      {"enciphered", enciphered(source)},
      {"enciphered with a byte order mark", enciphered(kBom + source)},
      {"enciphered opening with a tab", enciphered(tabbed)},
  };
  for (const Case& c : cases) {
    // Without this, a case that failed to load would pass on the value the case before it left.
    run("framed = nil");
    folder.write("Script/Framed.lua", c.stored);
    EXPECT_EQ(lua->ToExeFile("Script/Framed.lua"), 1) << c.name;
    EXPECT_EQ(eval("framed"), "framed script") << c.name;
  }
}

// 35 bytes: two whole blocks enciphered, a tail of 3 stored as it is.
TEST_F(ScriptLoading, TheTailShorterThanABlockIsStoredPlain) {
  // The opening up to the quote takes 10 bytes, the letters a to x 24 and the closing quote 1,
  // which makes 35 = 2 * 16 + 3.
  const std::string source = "framed = \"abcdefghijklmnopqrstuvwx\"";
  ASSERT_EQ(source.size(), 35u);
  std::string stored = enciphered(source);
  EXPECT_EQ(stored.substr(32), "wx\"");
  folder.write("Script/Tail.lua", stored);
  EXPECT_EQ(lua->ToExeFile("Script/Tail.lua"), 1);
  EXPECT_EQ(eval("framed"), "abcdefghijklmnopqrstuvwx");
}

// The fixtures are made with AesTool; openssl confirms they are what the
// packaging tools write.
TEST_F(ScriptLoading, EncipheredScriptsAreWhatOpensslWrites) {
  const std::string source = "framed = \"abcdefghijklmnopqrstuvwx\"";
  std::string key = getSqliteKey();
  // AES-256 takes a key of exactly 32 bytes, so a shorter one is filled up with zero bytes.
  key.resize(32, '\0');
  TempFolder tmp;
  // Only the two whole blocks go to openssl. With -nopad it accepts nothing but multiples of 16
  // bytes, and without it a whole block of padding would follow, giving 48 bytes instead of 32.
  // The plain tail is added back in the comparison.
  writeFile(tmp.file("in"), source.substr(0, 32));
  runCommand("openssl enc -aes-256-ecb -nopad -K " + toHex(key) + " -in '" + tmp.file("in") +
             "' -out '" + tmp.file("out") + "'");
  EXPECT_EQ(enciphered(source), readFile(tmp.file("out")) + source.substr(32));
}

// About one enciphered file in 127 opens with five printable bytes; the
// first-bytes test takes it for plain, and it must still load.
TEST_F(ScriptLoading, EncipheredScriptsThatLookPlainStillLoad) {
  std::string stored;
  // The limit keeps the search from running forever; if nothing is found, the assertion after it
  // fails.
  for (int salt = 0; salt < 100000 && stored.empty(); ++salt) {
    // The salt sits in the first block, which alone decides the first bytes.
    std::string candidate = enciphered("_=" + std::to_string(salt) + " framed = 'lucky'\n");
    if (!looksEnciphered(candidate)) stored = candidate;
  }
  ASSERT_FALSE(stored.empty());
  folder.write("Script/Lucky.lua", stored);
  EXPECT_EQ(lua->ToExeFile("Script/Lucky.lua"), 1);
  EXPECT_EQ(eval("framed"), "lucky");
}

// Shipped scripts may be LuaJIT chunks compiled before they were
// enciphered, including those whose enciphered first bytes look plain.
TEST_F(ScriptLoading, EncipheredPrecompiledChunksLoad) {
  // The first string hides the function of the same name inside this test, which is why the call
  // in the loop is written with a leading "::".
  std::string looksEnciphered, looksPlain;
  for (int salt = 0; salt < 100000 && (looksEnciphered.empty() || looksPlain.empty()); ++salt) {
    // The chunk name, in the first block, changes the first bytes.
    run("__chunk = string.dump(loadstring(\"compiled = 'yes'\", '=c" + std::to_string(salt) +
        "'))");
    lua_getglobal(L, "__chunk");
    size_t size = 0;
    // Bytecode may hold zero bytes, so the length comes from Lua and the copy is made with it,
    // before the value is popped.
    const char* bytes = lua_tolstring(L, -1, &size);
    std::string stored = enciphered(std::string(bytes, size));
    lua_pop(L, 1);
    (::looksEnciphered(stored) ? looksEnciphered : looksPlain) = stored;
  }
  for (const std::string& stored : {looksEnciphered, looksPlain}) {
    ASSERT_FALSE(stored.empty());
    run("compiled = nil");
    folder.write("Script/Compiled.lua", stored);
    EXPECT_EQ(lua->ToExeFile("Script/Compiled.lua"), 1);
    EXPECT_EQ(eval("compiled"), "yes");
  }
}

// Reading the test's own memory from address 0 fails, for root too.
TEST_F(ScriptLoading, FailuresReturnZeroAndAreLogged) {
  // The folder has to exist before the link can be made in it.
  std::filesystem::create_directories(folder.file("Script"));
  std::filesystem::create_symlink("/proc/self/mem", folder.file("Script/Unreadable.lua"));
  struct Case {
    const char* file;
    const char* logged;
  } cases[] = {
      {"Script/Missing.lua", "ToExeFile: Script/Missing.lua: not found"},
      {"Script/Unreadable.lua",
       "ToExeFile: Script/Unreadable.lua: cannot read: Input/output error"},
      {"Script/Broken.lua", "ToExeFile: Script/Broken.lua: [string \"Script/Broken.lua\"]:1:"},
      {"Script/Raises.lua", "Script/Raises.lua\"]:2: raised on purpose"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case lets the test demand exactly one line per failure.
    android::LogCapture log;
    EXPECT_EQ(lua->ToExeFile(c.file), 0) << c.file;
    EXPECT_EQ(log.count(c.logged), 1u) << c.file;
    EXPECT_EQ(log.lines().size(), 1u) << c.file;
  }
  EXPECT_EQ(eval("ran"), "true");
  EXPECT_EQ(lua_gettop(L), 0);
}

// An empty file that can be read is an empty chunk, not a failure.
TEST_F(ScriptLoading, AnEmptyScriptRuns) {
  folder.write("Script/Empty.lua", "");
  android::LogCapture log;
  EXPECT_EQ(lua->ToExeFile("Script/Empty.lua"), 1);
  EXPECT_TRUE(log.lines().empty());
}

// The script's handler gets the raw message, and what it returns is what the log shows. Handling
// the error does not turn it into a success: the result is still 0.
TEST_F(ScriptLoading, TheScriptsTracebackFunctionHandlesRunTimeErrors) {
  run("function __G__TRACKBACK__(message) handled = message; return 'handled: ' .. message end");
  android::LogCapture log;
  EXPECT_EQ(lua->ToExeFile("Script/Raises.lua"), 0);
  EXPECT_EQ(eval("handled"), "[string \"Script/Raises.lua\"]:2: raised on purpose");
  EXPECT_EQ(log.count("ToExeFile: Script/Raises.lua: handled: "), 1u);
  EXPECT_EQ(lua_gettop(L), 0);
}

// Standard Lua runs a module once and remembers it; here every require runs the file again, so two
// calls make 2 and the nested script adds the third. The result is the name just as the caller
// wrote it.
TEST_F(ScriptLoading, RequireRunsTheFileEveryTime) {
  run("first = require('Script/Counter'); second = require('Script/Counter.lua')");
  EXPECT_EQ(eval("required"), "2");
  EXPECT_EQ(eval("first"), "Script/Counter");
  EXPECT_EQ(eval("second"), "Script/Counter.lua");
  EXPECT_EQ(lua->ToExeFile("Script/Nested.lua"), 1);
  EXPECT_EQ(eval("nested"), "true");
  EXPECT_EQ(eval("required"), "3");
}

// A dot stays part of the file name, where standard require would turn it into a folder separator.
TEST_F(ScriptLoading, RequireNamesAreFilePaths) {
  run("require('Script/ui.main'); require('Script/ui.lua.bak')");
  EXPECT_EQ(eval("uiMain"), "true");
  EXPECT_EQ(eval("uiBak"), "true");
}

// select('#') counts results, so 0 means that nothing came back, not even a nil. Outside.lua does
// exist, so its unset global shows that the path with ".." was refused before the file could run.
TEST_F(ScriptLoading, RequireGivesNothingWhenThereIsNoScript) {
  folder.write("Outside.lua", "outside = true");
  android::LogCapture log;
  for (const char* call :
       {"require()", "require('')", "require('Script/Missing')", "require('Script/Broken')",
        "require('Script/../Outside')", "require('/etc/passwd')"})
    EXPECT_EQ(eval("select('#', " + std::string(call) + ")"), "0") << call;
  EXPECT_EQ(log.count("refused: outside the script folders"), 2u);
  EXPECT_EQ(eval("outside"), "nil");
}

TEST_F(ScriptLoading, PrintDiscardsEverything) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(eval("select('#', print('hello', 1, nil))"), "0");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// The global cjson is a function that hands out the module. Null inside a list leaves a hole:
// items 1 and 3 keep their places and join to "13". A null on its own still counts as one result,
// a nil, while broken text raises a Lua error.
TEST_F(ScriptLoading, CjsonEncodesAndDecodesWithNullAsNil) {
  run("json = cjson()");
  EXPECT_EQ(eval("type(cjson)"), "function");
  EXPECT_EQ(eval("json.encode({1, 2, 'x'})"), "[1,2,\"x\"]");
  EXPECT_EQ(eval("json.encode({name = 'a'})"), "{\"name\":\"a\"}");
  run("decoded = json.decode('{\"a\":1,\"n\":null,\"list\":[1,null,3],\"deep\":{\"x\":[null]}}')");
  EXPECT_EQ(eval("decoded.a"), "1");
  EXPECT_EQ(eval("decoded.n"), "nil");
  EXPECT_EQ(eval("decoded.list[1] .. decoded.list[3]"), "13");
  EXPECT_EQ(eval("decoded.list[2]"), "nil");
  EXPECT_EQ(eval("next(decoded.deep.x)"), "nil");
  EXPECT_EQ(eval("json.decode('null')"), "nil");
  EXPECT_EQ(eval("select('#', json.decode('null'))"), "1");
  EXPECT_EQ(eval("pcall(json.decode, '{broken')"), "false");
}

TEST_F(ScriptLoading, PathPrefixJoinsTheSearchPathsAndThePackagePath) {
  run("oldPath = package.path");
  folder.write("Custom/7/Script/Served.lua", "served = true");
  // The prefix is joined to "?.lua;" as it stands, so its final slash is needed.
  lua->SetPathPre(folder.path() + "Custom/7/");
  EXPECT_EQ(eval("package.path == '" + folder.path() + "Custom/7/?.lua;' .. oldPath"), "true");
  EXPECT_EQ(lua->ToExeFile("Script/Served.lua"), 1);
  EXPECT_EQ(eval("served"), "true");
}

TEST_F(ScriptLoading, ALaterRegistrationReplacesTheEarlierOne) {
  // The comma pushes the value first and then returns 1, the number of results Lua is to take.
  lua->RegFunc("native", [](lua_State* L) { return lua_pushnumber(L, 1), 1; });
  lua->RegFunc("native", [](lua_State* L) { return lua_pushnumber(L, 2), 1; });
  EXPECT_EQ(eval("native()"), "2");
  const luaL_Reg functions[] = {{"two", [](lua_State* L) { return lua_pushnumber(L, 2), 1; }},
                                {nullptr, nullptr}};
  lua->RegFuncs("lib", functions);
  EXPECT_EQ(eval("lib.two()"), "2");
  EXPECT_EQ(lua_gettop(L), 0);
}

// Fractions are cut towards zero, so -3.9 gives -3. Strings count when they read as numbers, and
// 1e300 stops at the largest int.
TEST_F(ScriptLoading, ExecuteFunctionGivesTheResultAsAnInteger) {
  struct Case {
    const char* value;
    int result;
  } cases[] = {{"12", 12},   {"'12'", 12}, {"3.9", 3},      {"-3.9", -3}, {"true", 1},
               {"false", 0}, {"nil", 0},   {"'twelve'", 0}, {"{}", 0},    {"1e300", 2147483647}};
  for (const Case& c : cases) {
    run(std::string("function give() return ") + c.value + " end");
    lua_getglobal(L, "give");
    EXPECT_EQ(lua->ExecuteFunction(0), c.result) << c.value;
  }
  // With one argument announced, 6 is the argument and 5 sits where the function should be. The
  // call gives 0 and still takes both off the stack.
  lua_pushnumber(L, 5);
  lua_pushnumber(L, 6);
  EXPECT_EQ(lua->ExecuteFunction(1), 0);
  EXPECT_EQ(lua_gettop(L), 0);
}

// Between Close and Open there is no Lua state, so registering has nothing to act on and running a
// script gives 0. Open then makes a state again.
TEST_F(ScriptLoading, ClosingLeavesNoStateAndRegistrationsDoNothing) {
  lua->Close();
  EXPECT_EQ(lua->GetLuaState(), nullptr);
  lua->RegFunc("native", [](lua_State*) { return 0; });
  EXPECT_EQ(lua->ToExeFile("Script/Plain.lua"), 0);
  EXPECT_EQ(lua->Open(), 1);
  EXPECT_NE(lua->GetLuaState(), nullptr);
}
