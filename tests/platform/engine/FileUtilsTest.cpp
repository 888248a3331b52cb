// The file utilities: search paths, the writable path, whole files,
// folders, and plist round trips checked against Python's plistlib.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "support/FailedWrites.h"
#include "support/TempFolder.h"

using engine::Bytes;
using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// Every test starts from the resource root in a folder of its own and puts
// the shared search paths back when it ends.
class FileUtilsTest : public ::testing::Test {
 protected:
  // `FileUtils` is one shared object, so its root and search paths are saved before they are
  // replaced. The root is set first because relative search paths are resolved against it.
  void SetUp() override {
    m_savedRoot = fu()->getDefaultResourceRootPath();
    m_savedPaths = fu()->getSearchPaths();
    fu()->setDefaultResourceRootPath(m_res.path());
    fu()->setSearchPaths({m_res.path()});
  }
  // Without this the next test would go on looking in this test's folder. The writable path is not
  // covered: a test that changes it has to restore it itself.
  void TearDown() override {
    fu()->setDefaultResourceRootPath(m_savedRoot);
    fu()->setSearchPaths(m_savedPaths);
  }
  static FileUtils* fu() { return FileUtils::getInstance(); }

  TempFolder m_res;
  std::string m_savedRoot;
  std::vector<std::string> m_savedPaths;
};

}  // namespace

// A relative path is completed with the resource root and a closing slash before it is compared,
// so "second" and "second/" are the same entry and the repeat is dropped. The flag `true` puts a
// path in front of all the others, ahead of the root.
TEST_F(FileUtilsTest, AddSearchPathAppendsAndIgnoresRepeats) {
  fu()->addSearchPath("second");
  fu()->addSearchPath(m_res.path() + "third/");
  fu()->addSearchPath("second/");
  fu()->addSearchPath("first", true);
  std::vector<std::string> want = {m_res.path() + "first/", m_res.path(), m_res.path() + "second/",
                                   m_res.path() + "third/"};
  EXPECT_EQ(fu()->getSearchPaths(), want);
}

TEST_F(FileUtilsTest, FullPathIsFoundInTheFirstFolderHoldingTheFile) {
  // Replaces the whole list, so the root itself is no longer searched. That is why "z.txt", which
  // lies in the root, is not found by name and yet is found by its full path.
  fu()->setSearchPaths({"a", "b"});
  std::string inBoth = m_res.write("a/Script/x.lua", "a");
  m_res.write("b/Script/x.lua", "b");
  std::string onlyB = m_res.write("b/y.txt", "y");
  std::string outside = m_res.write("z.txt", "z");
  struct Case {
    std::string name, want;
  } cases[] = {
      {"Script/x.lua", inBoth},
      {"y.txt", onlyB},
      {"z.txt", ""},
      {"missing.txt", ""},
      {"", ""},
      {"Script", ""},  // a folder is not a file
      {outside, outside},
      {m_res.path() + "nothere.txt", ""},
  };
  // A relative name takes the first folder that has it, so "Script/x.lua" comes from "a" although
  // "b" has one too. A full path is returned as it is if the file exists; everything else gives an
  // empty string.
  for (const auto& c : cases) EXPECT_EQ(fu()->fullPathForFilename(c.name), c.want) << c.name;
  EXPECT_TRUE(fu()->isFileExist("y.txt"));
  EXPECT_FALSE(fu()->isFileExist("z.txt"));
  // Folder checks use the search paths as well: "Script" is found below "a".
  EXPECT_TRUE(fu()->isDirectoryExist("Script"));
  EXPECT_FALSE(fu()->isDirectoryExist("y.txt"));
}

TEST_F(FileUtilsTest, WritablePathIsAnExistingFolderEndingInSlash) {
  std::string w = fu()->getWritablePath();
  ASSERT_FALSE(w.empty());
  EXPECT_EQ(w.back(), '/');
  EXPECT_TRUE(fu()->isDirectoryExist(w));
  // Proves the folder can be written to by making a probe file, then removes it so that nothing
  // stays behind.
  EXPECT_TRUE(fu()->writeStringToFile("x", w + "probe.txt"));
  EXPECT_TRUE(fu()->removeFile(w + "probe.txt"));
}

TEST_F(FileUtilsTest, SetWritablePathCreatesTheFolder) {
  // Kept because the fixture does not restore the writable path. The checks below are all EXPECT,
  // so a failing one still lets the last line put it back.
  std::string before = fu()->getWritablePath();
  // Given without a closing slash and with two missing folder levels: both are created, and the
  // slash is added so that callers can append a file name.
  fu()->setWritablePath(m_res.path() + "user/data");
  EXPECT_EQ(fu()->getWritablePath(), m_res.path() + "user/data/");
  EXPECT_TRUE(fu()->isDirectoryExist(m_res.path() + "user/data"));
  fu()->setWritablePath(before);
}

TEST_F(FileUtilsTest, BytesAndTextRoundTripThroughFiles) {
  // Holds zeros, 10 and 13, so a read or write that stopped at a zero or translated line ends
  // would change the data.
  Bytes bin = {0, 1, 2, 255, 0, 10, 13};
  std::string path = m_res.path() + "bin.dat";
  ASSERT_TRUE(fu()->writeDataToFile(bin, path));
  EXPECT_EQ(fu()->getDataFromFile("bin.dat"), bin);
  EXPECT_EQ(fu()->getDataFromFile(path), bin);
  ASSERT_TRUE(fu()->writeStringToFile("line one\nline two", path));
  EXPECT_EQ(fu()->getStringFromFile("bin.dat"), "line one\nline two");
  // Writing an empty text over existing contents must leave an empty file, not the old lines.
  ASSERT_TRUE(fu()->writeStringToFile("", path));
  EXPECT_EQ(fu()->getStringFromFile(path), "");
  EXPECT_TRUE(fu()->getDataFromFile("missing.dat").empty());
}

TEST_F(FileUtilsTest, WrittenFilesHaveTheUsualMode) {
  std::string path = m_res.path() + "mode.txt";
  ASSERT_TRUE(fu()->writeStringToFile("x", path));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask strips the file type bits and leaves the permissions. Contents reach the path through
  // a renamed temporary, so the mode is the one that temporary was given.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(FileUtilsTest, FailedWriteLogsAndLeavesNothingBehind) {
  android::LogCapture cap;
  // Writing does not create missing parent folders, so this fails, and the checks below make sure
  // the folder was not made on the way.
  std::string path = m_res.path() + "nofolder/file.txt";
  EXPECT_FALSE(fu()->writeStringToFile("x", path));
  EXPECT_TRUE(cap.contains(path));
  EXPECT_FALSE(fu()->isDirectoryExist(m_res.path() + "nofolder"));
}

// The rename over a folder fails after the data was written: the folder
// keeps its contents and no temporary file is left beside it.
TEST_F(FileUtilsTest, FailedWriteKeepsWhatWasThereAndNoTemporaryFile) {
  m_res.write("target/keep.txt", "old");
  std::string path = m_res.path() + "target";
  android::LogCapture cap;
  EXPECT_FALSE(fu()->writeStringToFile("new", path));
  EXPECT_EQ(cap.count(path), 1u);
  EXPECT_EQ(fu()->getStringFromFile("target/keep.txt"), "old");
  // Counts everything in the test's folder. Only "target" may be there; a leftover "target.tmp"
  // would make it two.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(m_res.path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(FileUtilsTest, AFailedReplacementLeavesTheOldFileWhole) {
  const std::string big(65536, 'n');
  // Each obstacle gets a folder and an old file of its own, so the traces of one failure cannot
  // affect the next.
  for (const WriteObstacle& o : writeObstacles()) {
    TempFolder folder;
    const std::string path = folder.write("data.bin", "old");
    android::LogCapture log;
    EXPECT_FALSE(writeAgainst(o, path, [&] { return fu()->writeStringToFile(big, path); }))
        << o.name;
    EXPECT_EQ(readFile(path), "old") << o.name;
    // An ASSERT, because the lines below index the first entry and would read past the end of an
    // empty log.
    ASSERT_EQ(log.lines().size(), 1u) << o.name;
    EXPECT_NE(log.lines()[0].text.find("cannot replace " + path + ": "), std::string::npos)
        << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(o.reason), std::string::npos) << log.lines()[0].text;
    // The temporary is checked for only where the obstacle is a full disk.
    if (o.fullDisk) {
      EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << o.name;
    }
  }
}

TEST_F(FileUtilsTest, AFillerWritesTheTemporaryByItsPath) {
  const std::string path = m_res.write("made.db", "old");
  std::string given;
  // The filler gets the path of the temporary and reports by its return value: an empty string
  // means success, any other text is the reason for failure.
  ASSERT_TRUE(fu()->replaceFile(path, [&](const std::string& temp) {
    given = temp;
    // The temporary already exists and is empty when the filler is called, so a library that opens
    // a file by path can fill it.
    EXPECT_EQ(readFile(temp), "");
    writeFile(temp, "made by another library");
    return std::string();
  }));
  EXPECT_EQ(given, path + ".tmp");
  EXPECT_EQ(readFile(path), "made by another library");
  // The rename turned the temporary into the target, so nothing remains under its old name.
  EXPECT_FALSE(std::filesystem::exists(given));
}

TEST_F(FileUtilsTest, AFillersFailureIsLoggedWithItsReasonAndKeepsTheOldFile) {
  const std::string path = m_res.write("made.db", "old");
  android::LogCapture log;
  // The filler has written part of its data before it fails. The temporary must be removed and
  // never renamed, or "half" would replace "old".
  EXPECT_FALSE(fu()->replaceFile(path, [](const std::string& temp) {
    writeFile(temp, "half");
    return std::string("export failed: disk I/O error");
  }));
  EXPECT_EQ(readFile(path), "old");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_EQ(log.count("cannot replace " + path + ": export failed: disk I/O error"), 1u);
}

// Every reader sees one whole version: the threads never share a half
// written temporary.
TEST_F(FileUtilsTest, ThreadsReplacingOneFileEachLeaveAWholeVersion) {
  const std::string path = m_res.path() + "shared.txt";
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (char c : std::string("abcd")) {
    // `c` is captured by value because the loop variable is gone before the thread may read it.
    // The other captures are references, which hold because every thread is joined before they go
    // out of scope.
    threads.emplace_back([&, c] {
      for (int i = 0; i < 50; ++i)
        if (!fu()->writeStringToFile(std::string(20000, c), path)) ++failures;
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
  // Any of the four threads may have written last, so the expected letter is taken from the file
  // itself. A mix of two versions would show as a differing letter, a partial one as a wrong size.
  const std::string text = readFile(path);
  // Must stop the test on failure, since the next line reads `text[0]`.
  ASSERT_EQ(text.size(), 20000u);
  EXPECT_EQ(text, std::string(20000, text[0]));
}

TEST_F(FileUtilsTest, FoldersAreCreatedWithParentsAndRemovedWithContents) {
  std::string deep = m_res.path() + "map/town/chunks";
  ASSERT_TRUE(fu()->createDirectory(deep));
  // Creating a folder that exists counts as success, so callers need not check first.
  EXPECT_TRUE(fu()->createDirectory(deep));
  EXPECT_TRUE(fu()->isDirectoryExist(deep));
  m_res.write("map/town/map.data", "md5");
  m_res.write("map/town/chunks/1.map", "c");
  ASSERT_TRUE(fu()->removeDirectory(m_res.path() + "map/town"));
  EXPECT_FALSE(fu()->isDirectoryExist(m_res.path() + "map/town"));
  EXPECT_TRUE(fu()->isDirectoryExist(m_res.path() + "map"));
  // Removing a folder that is already gone succeeds too, unlike `removeFile`, which returns false
  // for a missing file.
  EXPECT_TRUE(fu()->removeDirectory(m_res.path() + "map/town"));
  std::string file = m_res.write("plain.txt", "x");
  android::LogCapture cap;
  // A plain file is refused by `removeDirectory` and cannot serve as a parent folder; it must
  // survive both attempts.
  EXPECT_FALSE(fu()->removeDirectory(file));
  EXPECT_FALSE(fu()->createDirectory(file + "/sub"));
  EXPECT_TRUE(fu()->isFileExist(file));
}

TEST_F(FileUtilsTest, RemoveAndRenameFiles) {
  std::string a = m_res.write("a.tmp", "payload");
  std::string b = m_res.path() + "b.zip";
  m_res.write("b.zip", "old");
  // The target exists already: the rename replaces it, and its old contents are gone.
  ASSERT_TRUE(fu()->renameFile(a, b));
  EXPECT_FALSE(fu()->isFileExist(a));
  EXPECT_EQ(fu()->getStringFromFile(b), "payload");
  EXPECT_TRUE(fu()->removeFile(b));
  EXPECT_FALSE(fu()->removeFile(b));
  android::LogCapture cap;
  // Both files are gone by now, so the source is missing: the call fails with one log line naming
  // it.
  EXPECT_FALSE(fu()->renameFile(a, b));
  EXPECT_EQ(cap.count(a), 1u);
}

// The text a plist editor writes, with every kind of value.
static const char kPlist[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>frames</key>
	<dict>
		<key>num_0.png</key>
		<dict>
			<key>frame</key>
			<string>{{2,2},{20,28}}</string>
			<key>rotated</key>
			<false/>
		</dict>
	</dict>
	<key>metadata</key>
	<dict>
		<key>format</key>
		<integer>2</integer>
		<key>scale</key>
		<real>1.5</real>
		<key>premultiplied</key>
		<true/>
		<key>sizes</key>
		<array>
			<integer>-3</integer>
			<string>a &amp; b</string>
			<array/>
		</array>
	</dict>
</dict>
</plist>
)";

TEST(Plist, ReadsEveryKindOfValue) {
  // `sizeof` counts the closing zero of the literal, which is not part of the document, hence the
  // - 1. The map must outlive the references taken from it below.
  ValueMap m = FileUtils::getInstance()->getValueMapFromData(kPlist, sizeof kPlist - 1);
  const ValueMap& frame = m["frames"].asValueMap().at("num_0.png").asValueMap();
  EXPECT_EQ(frame.at("frame").asString(), "{{2,2},{20,28}}");
  EXPECT_EQ(frame.at("rotated").getType(), Value::Type::BOOLEAN);
  EXPECT_FALSE(frame.at("rotated").asBool());
  const ValueMap& meta = m["metadata"].asValueMap();
  EXPECT_EQ(meta.at("format").asInt(), 2);
  // The integer can also be read as text, and the `true` element below likewise gives "true".
  EXPECT_EQ(meta.at("format").asString(), "2");
  EXPECT_DOUBLE_EQ(meta.at("scale").asDouble(), 1.5);
  EXPECT_EQ(meta.at("premultiplied").asString(), "true");
  const ValueVector& sizes = meta.at("sizes").asValueVector();
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[0].asInt(), -3);
  EXPECT_EQ(sizes[1].asString(), "a & b");
  EXPECT_EQ(sizes[2].getType(), Value::Type::VECTOR);
}

TEST(Plist, BadTextGivesAnEmptyMapAndOneLogLine) {
  struct Case {
    // In order: no text at all, a document that breaks off inside a dictionary, a well-formed one
    // whose root is an array, and the opening of a binary plist. Each must give one log line,
    // neither silence nor several.
    const char* text;
  } cases[] = {{""}, {"<plist><dict><key>a</key>"}, {"<plist><array/></plist>"}, {"bplist00xyz"}};
  for (const auto& c : cases) {
    android::LogCapture cap;
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromData(c.text, strlen(c.text)).empty());
    EXPECT_EQ(cap.lines().size(), 1u) << c.text;
  }
}

TEST_F(FileUtilsTest, PlistRoundTripKeepsTypesAndValues) {
  // `<`, `>`, `&` and quotes have a meaning in XML, so they come back intact only if they are
  // escaped on writing. The empty string must stay a value and not vanish.
  ValueMap inner = {{"name", Value("town <1> & \"co\"")}, {"empty", Value("")}};
  // 5000000000 does not fit in 32 bits, and 0.1 has no exact binary form, so its text needs enough
  // digits to read back as the same double.
  ValueMap m = {
      {"int", Value(42)},
      {"big", Value(5000000000LL)},
      {"real", Value(0.1)},
      {"flag", Value(true)},
      {"off", Value(false)},
      {"text", Value("中文 text")},
      {"list", Value(ValueVector{Value(1), Value("two"), Value(ValueMap{{"k", Value(3)}})})},
      {"inner", Value(inner)},
  };
  std::string path = m_res.path() + "town.map";
  ASSERT_TRUE(fu()->writeValueMapToFile(m, path));
  EXPECT_EQ(fu()->getValueMapFromFile("town.map"), m);
  ValueMap withNone = m;
  // A value of type NONE is left out when written, so the file reads back equal to `m`, without
  // the key.
  withNone["nothing"] = Value();
  ASSERT_TRUE(fu()->writeValueMapToFile(withNone, path));
  EXPECT_EQ(fu()->getValueMapFromFile(path), m);
}

// Python's plist library is another implementation of the format: it must
// read what we write and we must read what it writes.
TEST_F(FileUtilsTest, PlistAgreesWithPythonsPlistlib) {
  // A failing import gives a nonzero status, and the test is then skipped, not failed, on machines
  // without Python.
  if (std::system("python3 -c 'import plistlib' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3 not available";
  ValueMap m = {{"n", Value(7)},
                {"r", Value(2.5)},
                {"b", Value(true)},
                {"s", Value("x&y")},
                {"v", Value(ValueVector{Value(1), Value("a")})}};
  std::string ours = m_res.path() + "ours.plist";
  std::string theirs = m_res.path() + "theirs.plist";
  ASSERT_TRUE(fu()->writeValueMapToFile(m, ours));
  // The script loads our file, asserts its contents and writes the same dictionary to the second
  // path. A failed assertion ends Python with a nonzero status, which the check on `std::system`
  // catches.
  std::string cmd =
      "python3 -c \"import plistlib,sys; d=plistlib.load(open(sys.argv[1],'rb'));"
      "assert d=={'n':7,'r':2.5,'b':True,'s':'x&y','v':[1,'a']}, d;"
      "plistlib.dump(d, open(sys.argv[2],'wb'))\" " +
      ours + " " + theirs;
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(fu()->getValueMapFromFile(theirs), m);
}

TEST(Value, TextFormsAndConversions) {
  struct Case {
    Value v;
    std::string text;
    int i;
    bool b;
  } cases[] = {
      {Value(5), "5", 5, true},          {Value(true), "true", 1, true},
      {Value(false), "false", 0, false}, {Value(1.5), "1.5", 1, true},
      {Value("12"), "12", 12, true},     {Value("0"), "0", 0, false},
      {Value(""), "", 0, false},         {Value(), "", 0, false},
      {Value(ValueMap{}), "", 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.v.asString(), c.text);
    EXPECT_EQ(c.v.asInt(), c.i) << c.text;
    EXPECT_EQ(c.v.asBool(), c.b) << c.text;
  }
}

TEST(Value, CopiesAreDeep) {
  Value a(ValueMap{{"k", Value(ValueVector{Value(1)})}});
  Value b = a;
  // Changes the vector two levels down through the references the accessors return. If the copy
  // shared its containers, `a` would grow to two elements as well.
  b.asValueMap()["k"].asValueVector().push_back(Value(2));
  EXPECT_EQ(a.asValueMap().at("k").asValueVector().size(), 1u);
  EXPECT_EQ(b.asValueMap().at("k").asValueVector().size(), 2u);
  EXPECT_NE(a, b);
}

TEST(Value, MovesLeaveTheSourceEmpty) {
  // A moved-from value is read on purpose: it must be empty.
  // NOLINTBEGIN(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
  Value a(ValueMap{{"k", Value(3)}});
  // Covers the move constructor; the assignment to `c` below covers move assignment. In both, the
  // source must change its type to NONE and not just lose its contents.
  Value b(std::move(a));
  EXPECT_EQ(a.getType(), Value::Type::NONE);
  EXPECT_EQ(b.asValueMap().at("k").asInt(), 3);
  Value c;
  c = std::move(b);
  EXPECT_EQ(b.getType(), Value::Type::NONE);
  EXPECT_EQ(c.asValueMap().at("k").asInt(), 3);
  // NOLINTEND(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
}
