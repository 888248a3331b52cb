// The log file, the file maker, the double tap on the client clock and the
// directory part of a path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Tools/AesTool.h"
#include "Tools/LogOut.h"
#include "Tools/Tools.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/base/Clock.h"
#include "support/TempFolder.h"
#include "support/TestClientClock.h"

namespace fs = std::filesystem;

TEST(LogOut, AppendsTextsUnchangedToTheWritableFolder) {
  // The log lies in the process's writable folder and may already hold text, so the check compares
  // against what was there before.
  const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "LogOut.txt";
  const std::string before = readFile(path);
  LogOut("a");
  LogOut("b", false);
  // The explicit length of 32 keeps the zero byte and what follows it; a string built from the
  // bare literal would end at x.
  LogOut(std::string("[Lua print] Error lua_pcall:x\0y\n", 32), true);
  // "a" and "b" stand side by side, so neither the default nor a false second argument adds a line
  // break.
  EXPECT_EQ(readFile(path), before + "ab" + std::string("[Lua print] Error lua_pcall:x\0y\n", 32));
}

TEST(WriteToFile, CreatesMissingFoldersAndAppends) {
  TempFolder folder;
  const std::string path = folder.file("logs/today/out.txt");
  WriteToFile(path, "one\n");
  WriteToFile(path, "two\n");
  EXPECT_EQ(readFile(path), "one\ntwo\n");
}

TEST(WriteToFile, UnwritablePathLosesTheTextAndSaysWhy) {
  TempFolder folder;
  // A folder already bears the file's name, so the path cannot be opened for writing.
  fs::create_directories(folder.file("taken"));
  android::LogCapture log;
  WriteToFile(folder.file("taken"), "text");
  EXPECT_TRUE(fs::is_directory(folder.file("taken")));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(DoMkFile, ExistingFileIsLeftAsItIs) {
  TempFolder folder;
  writeFile(folder.file("kept.txt"), "content");
  EXPECT_TRUE(DoMkFile(folder.file("kept.txt")));
  EXPECT_EQ(readFile(folder.file("kept.txt")), "content");
}

TEST(DoMkFile, MissingFoldersAndAnEmptyFileAreMade) {
  TempFolder folder;
  // The second name holds a backslash, which POSIX treats as an ordinary character, so the checks
  // look for a file named d\e.txt directly in the temporary folder.
  for (const char* name : {"a/b/c.txt", "d\\e.txt"}) {
    EXPECT_TRUE(DoMkFile(folder.file(name))) << name;
    EXPECT_TRUE(fs::is_regular_file(folder.file(name))) << name;
    EXPECT_EQ(fs::file_size(folder.file(name)), 0u) << name;
  }
}

TEST(DoMkFile, PathsWithoutAFolderPart) {
  // An empty path counts as success with nothing to make, while a bare file name is a failure and
  // leaves no file in the working folder.
  EXPECT_TRUE(DoMkFile(""));
  EXPECT_FALSE(DoMkFile("no-separator.txt"));
  EXPECT_FALSE(fs::exists("no-separator.txt"));
}

TEST(DoMkFile, FolderThatCannotBeMadeIsAFailure) {
  TempFolder folder;
  // The plain file stands where the folder plain/ would have to be, so plain/inner cannot be
  // created; the file's text must survive the attempt.
  writeFile(folder.file("plain"), "a file where a folder should go");
  android::LogCapture log;
  EXPECT_FALSE(DoMkFile(folder.file("plain/inner/x.txt")));
  EXPECT_EQ(readFile(folder.file("plain")), "a file where a folder should go");
  EXPECT_FALSE(log.lines().empty());
}

// One test: the time of the previous tap is kept for the whole process.
TEST(Tools, DoubleClickIsASecondTapWithin51To999Milliseconds) {
  TestClientClock clock;
  // When the test is repeated in one process the earlier tap time is still there, so the first
  // result can be checked on the first run alone.
  static bool firstInProcess = true;
  // Counted from zero, 700 lies inside the window, so a previous-tap time that merely started at 0
  // would wrongly give a double tap here.
  clock.now = 700;
  engine::Clock::setMillis(5000);  // the engine's clock plays no part
  bool twice = Tools::IsDoubleClick();
  if (firstInProcess) {
    EXPECT_FALSE(twice);  // the first tap after start
  }
  firstInProcess = false;
  // Gaps count from the tap just before, whatever its result. The two 100s in a row both give
  // true: a tap that completed one pair can start the next.
  const struct {
    uint32_t gap;
    bool twice;
  } taps[] = {{50, false}, {51, true},  {999, true}, {1000, false}, {2000, false},
              {100, true}, {100, true}, {0, false},  {1, false}};
  for (const auto& t : taps) {
    clock.now += t.gap;
    // A fixed step of 500 on the other clock would make every row true if that clock were used.
    engine::Clock::advanceMillis(500);
    EXPECT_EQ(Tools::IsDoubleClick(), t.twice) << t.gap;
  }
  // This tap comes far after the last and serves just to set the previous time; the next one falls
  // at UINT32_MAX + 60.
  clock.now = int64_t{UINT32_MAX} - 40;
  Tools::IsDoubleClick();
  clock.now += 100;  // past the 32-bit range: the clock does not wrap
  EXPECT_TRUE(Tools::IsDoubleClick());
}

// The cut is at the last separator of either kind. A path without one comes back whole, and one
// whose sole separator is its first character gives an empty text.
TEST(Tools, BasenameIsTheDirectoryPart) {
  const struct {
    const char *path, *folder;
  } cases[] = {
      {"update/res/file.zpk", "update/res"},
      {"update/res/", "update/res"},
      {"file.zpk", "file.zpk"},
      {"/file.zpk", ""},
      {"update\\res\\file.zpk", "update\\res"},
      {"update/res\\file.zpk", "update/res"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Tools::basename(c.path), c.folder) << c.path;
}
