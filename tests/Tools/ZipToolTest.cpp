// Zip extraction of archives made by minizip's writer (the content builder)
// and by the zip command: what lands in the folder, and that nothing of a
// refused or corrupt entry lands anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Tools/ZipTool.h"
#include "contentbuilder/ContentBuilder.h"
#include "platform/android/Log.h"
#include "support/Command.h"
#include "support/FailedWrites.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using contentbuilder::ZipEntry;
using Kind = contentbuilder::ZipEntry::Kind;

namespace {

// Bytes that differ from place to place, over several copy chunks.
std::string content(size_t size, char seed) {
  std::string out(size, '\0');
  // Without the i / 509 term the bytes would repeat every 256, and a chunk written at the wrong
  // place could go unnoticed.
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<char>(seed + i * 13 + i / 509);
  return out;
}

// The remaining fields keep their defaults, which make a plain, well-formed file entry.
ZipEntry file(std::string name, std::string data) { return {std::move(name), std::move(data)}; }
ZipEntry folder(std::string name) { return {std::move(name), "", Kind::Folder}; }

enum class Writer { Minizip, ZipCommand };

// The archive at `path`, made by the writer; the zip command is given the
// entries' files, folders and links in order from a staging folder.
void makeArchive(Writer writer, const std::string& path, const std::vector<ZipEntry>& entries) {
  if (writer == Writer::Minizip) {
    // ASSERT_TRUE returns from this helper alone, which is why it is void; the calling test runs
    // on with the failure recorded.
    ASSERT_TRUE(contentbuilder::writeZip(path, entries));
    return;
  }
  // The zip command packs what is on disk, so the entries are first built as real files, folders
  // and links here; the folder goes away on return.
  TempFolder staging("staging");
  std::string names;
  for (const ZipEntry& e : entries) {
    const std::string at = staging.file(e.name);
    fs::create_directories(fs::path(at).parent_path());
    if (e.kind == Kind::Folder)
      fs::create_directories(at);
    else if (e.kind == Kind::Link)
      fs::create_symlink(e.data, at);
    else
      writeFile(at, e.data);
    // Names are gathered in the order of the entries, and the command line keeps that order.
    names += " " + shellQuoted(e.name);
  }
  // Changing into the staging folder makes the stored names relative. -y stores a link as a link;
  // without it zip would pack the contents of the file it points to. The archive path must be
  // absolute, because the folder has changed.
  runCommand("cd " + shellQuoted(staging.path()) + " && zip -q -y " + shellQuoted(path) + names);
}

// Every path below the folder, relative, folders ending with '/'.
std::set<std::string> tree(const std::string& root) {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    std::string rel = fs::relative(e.path(), root).generic_string();
    // is_directory follows links, so the second test is needed to list a link to a folder as a
    // plain name, without the slash.
    out.insert(e.is_directory() && !e.is_symlink() ? rel + "/" : rel);
  }
  return out;
}

class ZipExtraction : public ::testing::Test {
 protected:
  // The archive lies in base/root/, so anything outside root/ shows.
  TempFolder base{"zip"};
  // The trailing slash lets tests write root + name. The members depend on their order: root needs
  // base, and archive needs root.
  std::string root = base.file("root/");
  std::string archive = root + "update.zip";
  void SetUp() override { fs::create_directories(root); }
};

}  // namespace

// Both writers' archives are unpacked for the cases below, and the resulting tree must match
// exactly, so a stray or temporary file fails the test as much as a missing one.
TEST_F(ZipExtraction, EntriesLandBelowTheArchivesFolder) {
  // Used both for a new file and for overwriting a short one, so a copy that stops after its first
  // chunk shows in either case.
  const std::string big = content(100000, 'b');
  struct Case {
    const char* what;
    std::vector<ZipEntry> entries;
    std::vector<std::pair<std::string, std::string>> before;  // files there already
    std::vector<std::pair<std::string, std::string>> after;   // files then
    std::set<std::string> folders;
    bool minizipOnly = false;  // the zip command makes no empty archive
  } cases[] = {
      {"an empty archive", {}, {}, {}, {}, true},
      {"a file whose folder has no entry",
       {file("a/b/c.lua", "print(1)")},
       {},
       {{"a/b/c.lua", "print(1)"}},
       {"a/", "a/b/"}},
      {"a folder entry for a folder already there",
       {folder("Script/"), file("Script/x.lua", "x")},
       {{"Script/old.lua", "old"}},
       {{"Script/x.lua", "x"}, {"Script/old.lua", "old"}},
       {"Script/"}},
      {"a file there already is overwritten",
       {file("DB/t.db", big)},
       {{"DB/t.db", "old"}},
       {{"DB/t.db", big}},
       {"DB/"}},
      {"an empty file and one of many chunks",
       {file("e", ""), file("m", big)},
       {},
       {{"e", ""}, {"m", big}},
       {}},
      {"a link entry becomes a plain file",
       {{"link", "/etc/passwd", Kind::Link}},
       {},
       {{"link", "/etc/passwd"}},
       {}},
  };
  for (Writer writer : {Writer::Minizip, Writer::ZipCommand}) {
    for (const Case& c : cases) {
      if (c.minizipOnly && writer != Writer::Minizip) continue;
      SCOPED_TRACE(std::string(c.what) + (writer == Writer::Minizip ? " (minizip)" : " (zip)"));
      // The root is emptied between cases; a file left from the case before would otherwise pass
      // as an extracted one or spoil the tree.
      fs::remove_all(root);
      fs::create_directories(root);
      // These files are in place before the extraction. Those the archive does not name, such as
      // Script/old.lua, must still be there afterwards.
      for (const auto& [name, data] : c.before) {
        fs::create_directories(fs::path(root + name).parent_path());
        writeFile(root + name, data);
      }
      makeArchive(writer, archive, c.entries);
      android::LogCapture log;
      ASSERT_TRUE(ZipTool::decompress(archive));
      // A successful extraction logs nothing.
      EXPECT_TRUE(log.lines().empty());
      std::set<std::string> expected = c.folders;
      // The archive lies in the folder it is unpacked into and is not removed by the extraction.
      expected.insert("update.zip");
      for (const auto& [name, data] : c.after) {
        expected.insert(name);
        EXPECT_EQ(readFile(root + name), data) << name;
        // Reading follows links, so the text check alone cannot tell a link from a file. The link
        // entry must become a file whose text is the link's target.
        EXPECT_FALSE(fs::is_symlink(root + name)) << name;
      }
      EXPECT_EQ(tree(root), expected);
      // Seen from base the archive is root/update.zip; a bare update.zip would be a file in the
      // parent folder.
      EXPECT_EQ(tree(base.path()).count("update.zip"), 0u);
    }
  }
}

// These archives come from minizip's writer alone: the zip command packs real files, so it could
// not be given an empty name or a size that does not match the data.
TEST_F(ZipExtraction, ARefusedOrCorruptEntryFailsAndWritesNothingOfIt) {
  struct Case {
    const char* what;
    ZipEntry entry;
    // A part of the expected log text. Name refusals and damaged data have different messages, so
    // a case cannot pass by failing for the other reason.
    const char* logged;
  } cases[] = {
      {"a parent part", file("../x", "x"), "refused the entry name ../x"},
      {"an absolute name", file("/x", "x"), "refused the entry name /x"},
      {"a parent part inside", file("a/../../x", "x"), "refused the entry name"},
      {"backslashes", file("a\\..\\x", "x"), "refused the entry name"},
      {"a name of 600 bytes", file(std::string(600, 'n'), "x"), "refused the entry name"},
      {"a name of 512 bytes", file(std::string(512, 'n'), "x"), "refused the entry name"},
      {"an empty name", file("", "x"), "refused the entry name"},
      {"a folder entry with a parent part", folder("../d/"), "refused the entry name"},
      {"a bad CRC", {"x", content(20000, 'c'), Kind::File, true}, "does not match its record"},
      {"an understated size",
       {"x", content(20000, 'u'), Kind::File, false, true},
       "does not match its record"},
      {"an understated size, stored",
       {"x", "plain text", Kind::File, false, true, 0, true},
       "does not match its record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears base and not just root, because an entry such as ../x would land beside root and stay
    // for the next case.
    fs::remove_all(base.path());
    fs::create_directories(root);
    // The entry before the bad one stays; the one after never comes.
    makeArchive(Writer::Minizip, archive, {file("first", "1"), c.entry, file("after", "2")});
    android::LogCapture log;
    EXPECT_FALSE(ZipTool::decompress(archive));
    EXPECT_TRUE(log.contains(c.logged));
    // Extraction stops at the bad entry without undoing earlier ones: first is there, after is
    // not. Listing from base also shows that ../x did not land beside root, and that the damaged x
    // left no partial file.
    EXPECT_EQ(tree(base.path()), (std::set<std::string>{"root/", "root/update.zip", "root/first"}));
  }
  // A name of 511 bytes still fits.
  fs::remove_all(base.path());
  fs::create_directories(root);
  // 200 + 1 + 200 + 1 + 109 = 511. The name is split into parts because common file systems allow
  // at most 255 bytes for a single one.
  const std::string longest =
      std::string(200, 'n') + "/" + std::string(200, 'n') + "/" + std::string(109, 'n');
  ASSERT_EQ(longest.size(), 511u);
  makeArchive(Writer::Minizip, archive, {file(longest, "x")});
  EXPECT_TRUE(ZipTool::decompress(archive));
  EXPECT_EQ(readFile(root + longest), "x");
}

// Each failure has to return false and name its cause in the log. The bare update.zip has no
// separator, so there is no folder to unpack into, and this is reported before any complaint about
// opening it.
TEST_F(ZipExtraction, AnArchiveThatCannotBeReadFailsWithItsLine) {
  struct Case {
    const char* what;
    std::string path;
    std::string bytes;  // written at the path when not empty
    const char* logged;
  } cases[] = {
      {"no folder in the path", "update.zip", "", "no root path specified for zip file update.zip"},
      {"no such archive", root + "missing.zip", "", "can not open zip file"},
      {"not an archive", root + "junk.zip", "not a zip at all", "can not open zip file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first two cases leave bytes empty, so no file is made and the path stays missing.
    if (!c.bytes.empty()) writeFile(c.path, c.bytes);
    android::LogCapture log;
    EXPECT_FALSE(ZipTool::decompress(c.path));
    EXPECT_TRUE(log.contains(c.logged));
  }
}

TEST_F(ZipExtraction, AFullDiskFailsAndLeavesTheOldFileWholeAndEarlierEntries) {
  // 1 GiB of zeros deflates to about a megabyte; the disk fills long before.
  ZipEntry zeros = file("DB/big.db", "");
  // The data stays empty and the length is given as a count, so the test itself never holds the 1
  // GiB.
  zeros.zeros = uint64_t{1} << 30;
  // The 5000 bytes of first fit under the limit of 1 MiB set below, so this entry is complete
  // before the large one fails.
  makeArchive(Writer::Minizip, archive, {file("first", content(5000, 'f')), zeros});
  fs::create_directories(root + "DB");
  writeFile(root + "DB/big.db", "old");
  android::LogCapture log;
  bool ok = true;
  {
    // The limit lives in this block alone. The archive and the old file are written before it, and
    // the checks run after it has ended.
    FileSizeLimit full(1 << 20);
    ok = ZipTool::decompress(archive);
  }
  EXPECT_FALSE(ok);
  // This is the system's text for a write past the file size limit.
  EXPECT_TRUE(log.contains("File too large"));
  // The old text survives, so the new bytes cannot have been written straight over it; the tree
  // check below shows that no partial file remains either.
  EXPECT_EQ(readFile(root + "DB/big.db"), "old");
  EXPECT_EQ(readFile(root + "first"), content(5000, 'f'));
  EXPECT_EQ(tree(root), (std::set<std::string>{"update.zip", "first", "DB/", "DB/big.db"}));
}
