// The package reader over files the package builder wrote: heads, tables,
// polygons, plain and enciphered page blocks, and every kind of bad file,
// each made by changing a written file at the offsets the builder reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "Texture/CTPLoad.h"
#include "platform/android/Log.h"
#include "platform/engine/base/Configuration.h"
#include "support/CaseNames.h"
#include "support/Packages.h"
#include "support/TempFolder.h"

namespace {

using packbuilder::Container;
using packbuilder::PageFormat;
using testpkg::Bytes;

// Builds four pages that differ in container, pixel format and frame count. The report numbers the
// five frame records across pages in the order they are written: 0 to 2 belong to page 0, 3 to
// page 1 and 4 to page 3. Tests that patch a frame by its index depend on this order.
packbuilder::Package samplePackage() {
  packbuilder::Package package;
  package.key = 7;
  package.folder = 1001;
  packbuilder::Page p0 = testpkg::page(0, 16, 8);
  p0.frames.push_back(testpkg::frame(1000001, 0, 0, 4, 4));
  p0.frames.back().polygon = {{0, 1, 2}, {0, 0, 4, 0, 0, 4}, {0, 0, 4, 0, 0, 4}};
  p0.frames.push_back(testpkg::frame(1000002, 4, 0, 4, 4));
  p0.frames.push_back(testpkg::frame(1000001, 8, 0, 2, 2));  // a duplicate name
  packbuilder::Page p1 = testpkg::page(1, 8, 8, Container::CCZp, PageFormat::RGB565);
  p1.frames.push_back(testpkg::frame(1000003, 0, 0, 8, 8));
  packbuilder::Page p2 = testpkg::page(2, 4, 4);  // no frames
  packbuilder::Page p3 = testpkg::page(3, 8, 4, Container::CCZ, PageFormat::ETC2_RGB);
  p3.frames.push_back(testpkg::frame(1000004, 0, 0, 8, 4));
  p3.frames.back().polygon = {{0, 1, 2}, {0, 0, 8, 0, 8, 4}, {0, 0, 8, 0, 8, 4}};
  package.pages = {p0, p1, p2, p3};
  return package;
}

class PackageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    m_package = samplePackage();
    m_path = m_folder.path() + "resource1/1001.zpk";
    m_report = testpkg::write(m_package, m_path);
  }
  // The page limit lives in a singleton, so a test that lowers it would make later tests reject
  // good pages unless it is put back here.
  void TearDown() override {
    engine::Configuration::getInstance()->setMaxPageBytes(
        engine::Configuration::kDefaultMaxPageBytes);
  }

  // The package's steps: file, head, key, tables, pages.
  void load(CTPLoad& reader) {
    ASSERT_TRUE(reader.readFile(m_path));
    reader.readHead();
    // The key text is built from the folder and the head's MD5 value, so the head must be read
    // first. The key must in turn be set before the pages are inflated, or the enciphered page
    // cannot be read.
    reader.setKey(packageKeyText(m_package.folder, reader.md5()));
    reader.initPolygonCCZ();
    EXPECT_TRUE(reader.initInflateCCZ());
  }

  Bytes pvr(size_t page) const { return testpkg::pvrOf(m_package.pages[page]); }

  // Goes by _zipSize and not by the record's capacity, which can be larger when a pooled record is
  // lent. A page without data gives an empty vector, so a rejected page can be compared with
  // Bytes().
  static Bytes inflated(const CTPLoad& reader, uint32_t page) {
    ccZipMemory* data = reader.searhZipMemory(page);
    return data ? Bytes(data->_pszData, data->_pszData + data->_zipSize) : Bytes();
  }

  static std::set<int64_t> names(CTPLoad& reader) {
    std::set<int64_t> out;
    for (const auto& [name, frame] : reader.getlist()) out.insert(name);
    return out;
  }

  const packbuilder::PageReport& page(size_t i) const { return m_report.pages[i]; }
  const packbuilder::FrameReport& frame(size_t i) const { return m_report.frames[i]; }

  TempFolder m_folder;
  packbuilder::Package m_package;
  std::string m_path;
  packbuilder::Report m_report;
};

TEST_F(PackageFile, ReadsEveryFrameAndPageAsBuilt) {
  CTPLoad reader;
  load(reader);
  EXPECT_EQ(reader.md5(), m_report.md5);
  EXPECT_EQ(names(reader), (std::set<int64_t>{1000001, 1000002, 1000003, 1000004}));

  const stuFramesRead& first = *reader.getlist().at(1000001);
  EXPECT_EQ(first.idex, 0);
  EXPECT_EQ(first.head.spriteSizeW, 4) << "the first record of a name is kept";
  EXPECT_EQ(first.head.off, int32_t(frame(0).polygonOffset));
  // Three triangle indexes, six vertex values and six UV values make 15 numbers of two bytes each,
  // which gives 30.
  EXPECT_EQ(first.head.size, 30);
  EXPECT_FLOAT_EQ(first.framedata.spriteOffsetX, 0.5f);
  EXPECT_FLOAT_EQ(first.framedata.spriteOffsetY, -1.25f);
  EXPECT_EQ(first.framedata.spriteSourceSizeW, 6);
  EXPECT_EQ(first.framedata.spriteSourceSizeH, 8);
  EXPECT_EQ(first.polygon.triangles, 3);
  EXPECT_EQ(first.triangles, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(first.vertices, (std::vector<int>{0, 0, 4, 0, 0, 4}));
  EXPECT_EQ(first.verticesUV, (std::vector<int>{0, 0, 4, 0, 0, 4}));

  const stuFramesRead& plain = *reader.getlist().at(1000002);
  EXPECT_EQ(plain.framedata.textureRectX, 4);
  EXPECT_EQ(plain.head.size, 0);
  EXPECT_TRUE(plain.triangles.empty() && plain.vertices.empty() && plain.verticesUV.empty());
  EXPECT_EQ(reader.getlist().at(1000003)->idex, 1);
  EXPECT_EQ(reader.getlist().at(1000004)->vertices, (std::vector<int>{0, 0, 8, 0, 8, 4}));

  EXPECT_EQ(inflated(reader, 0), pvr(0));
  EXPECT_EQ(inflated(reader, 1), pvr(1)) << "enciphered RGB 565";
  EXPECT_EQ(reader.searhZipMemory(2), nullptr) << "a page without frames is never inflated";
  EXPECT_EQ(inflated(reader, 3), pvr(3)) << "ETC2 blocks";
}

enum class HeadCut { To32, To33, WrongMagic, Missing, Empty };

struct HeadCase {
  HeadCut cut;
  bool read;
  bool md5;  // the head's value, else 0
  const char* label;
};

void PrintTo(const HeadCase& c, std::ostream* os) { *os << c.label; }

class Heads : public PackageFile, public ::testing::WithParamInterface<HeadCase> {};

// A missing or empty file fails in readFile, which logs it. A short or wrongly marked one is still
// read, and only its MD5 value stays 0. The later steps run in every case, to show that they cope
// with a head that gave nothing.
TEST_P(Heads, GiveTheMd5ValueOnlyFromAWholeHead) {
  const HeadCase& c = GetParam();
  switch (c.cut) {
    case HeadCut::To32:
      // The head's fields fill exactly 32 bytes, yet a file of that length still gives 0: the
      // value is taken only when at least one byte follows, as the 33-byte case shows.
      testpkg::truncate(m_path, 32);
      break;
    case HeadCut::To33:
      testpkg::truncate(m_path, 33);
      break;
    case HeadCut::WrongMagic:
      testpkg::patch(m_path, 3, '?', 1);
      break;
    case HeadCut::Missing:
      std::filesystem::remove(m_path);
      break;
    case HeadCut::Empty:
      testpkg::truncate(m_path, 0);
      break;
  }
  android::LogCapture log;
  CTPLoad reader;
  EXPECT_EQ(reader.readFile(m_path), c.read);
  EXPECT_EQ(log.contains("CTPLoad::readFile[" + m_path + "] error"), !c.read);
  reader.readHead();
  EXPECT_EQ(reader.md5(), c.md5 ? m_report.md5 : 0);
  reader.initPolygonCCZ();
  // The result says whether there were file bytes to work on, not whether a page was inflated: the
  // file cut to 32 bytes has no page records left and still gives true.
  EXPECT_EQ(reader.initInflateCCZ(), c.read);
}

INSTANTIATE_TEST_SUITE_P(Package, Heads,
                         ::testing::Values(HeadCase{HeadCut::To32, true, false, "32 bytes"},
                                           HeadCase{HeadCut::To33, true, true, "33 bytes"},
                                           HeadCase{HeadCut::WrongMagic, true, false, "magic"},
                                           HeadCase{HeadCut::Missing, false, false, "missing"},
                                           HeadCase{HeadCut::Empty, false, false, "empty"}),
                         PrintedCaseName());

struct ContainerCase {
  size_t page;
  uint32_t at;  // offset in the block
  uint16_t value;
  bool accepted;
  const char* label;
};

void PrintTo(const ContainerCase& c, std::ostream* os) { *os << c.label; }

class Containers : public PackageFile, public ::testing::WithParamInterface<ContainerCase> {};

TEST_P(Containers, AcceptOnlyKnownVersionsAndZlib) {
  const ContainerCase& c = GetParam();
  // The container's fields are stored high byte first, unlike the package's own tables, hence the
  // last argument. In the signature case X and ! land on offsets 2 and 3 and turn CCZ! into CCX!.
  testpkg::patch(m_path, page(c.page).blockOffset + c.at, c.value, 2, true);
  CTPLoad reader;
  load(reader);
  EXPECT_EQ(inflated(reader, uint32_t(c.page)), c.accepted ? pvr(c.page) : Bytes());
  size_t other = c.page == 0 ? 1 : 0;
  EXPECT_EQ(inflated(reader, uint32_t(other)), pvr(other));
}

INSTANTIATE_TEST_SUITE_P(Package, Containers,
                         ::testing::Values(ContainerCase{0, 6, 0, true, "CCZ! version 0"},
                                           ContainerCase{0, 6, 1, true, "CCZ! version 1"},
                                           ContainerCase{0, 6, 2, true, "CCZ! version 2"},
                                           ContainerCase{0, 6, 3, false, "CCZ! version 3"},
                                           ContainerCase{0, 4, 1, false, "CCZ! compression 1"},
                                           ContainerCase{1, 6, 0, true, "CCZp version 0"},
                                           ContainerCase{1, 6, 1, false, "CCZp version 1"},
                                           ContainerCase{1, 4, 1, false, "CCZp compression 1"},
                                           ContainerCase{0, 2, 'X' << 8 | '!', false,
                                                         "CCX! signature"}),
                         PrintedCaseName());

// Page 3 is inflated last, so no later page borrows the empty record.
TEST_F(PackageFile, AZeroLengthGivesNoDataAndAnEmptyRecordInThePool) {
  // The inflated length is a four-byte field at offset 12 of the block. Page 3 is a plain block,
  // so the field can be changed in place; in a CCZp block these bytes are enciphered.
  testpkg::patch(m_path, page(3).blockOffset + 12, 0, 4, true);
  auto emptyRecords = [] {
    auto sizes = CZipMemory::sharedInstance()->getFreeSizes();
    return std::count(sizes.begin(), sizes.end(), 0u);
  };
  // The pool is shared by the whole process and may hold empty records from other tests, so the
  // count is compared with its value before the load.
  auto before = emptyRecords();
  CTPLoad reader;
  load(reader);
  EXPECT_EQ(reader.searhZipMemory(3), nullptr);
  EXPECT_EQ(emptyRecords(), before + 1);
  EXPECT_EQ(inflated(reader, 0), pvr(0));
}

TEST_F(PackageFile, ALengthAboveTheLargestPageIsRejectedUnallocated) {
  // The default limit is 67108916, which is 64 MiB plus the 52 bytes of a PVR head, so the patched
  // length is one byte above it.
  testpkg::patch(m_path, page(0).blockOffset + 12, engine::Configuration::kDefaultMaxPageBytes + 1,
                 4, true);
  android::LogCapture log;
  CTPLoad reader;
  load(reader);
  EXPECT_EQ(reader.searhZipMemory(0), nullptr);
  EXPECT_TRUE(log.contains("page 0 rejected: inflated length 67108917 above the limit"));

  // Page 3 inflates to 68 bytes, a 52-byte head and two 8-byte ETC2 blocks, so the limit becomes
  // 67 and refuses a page whose block was not changed.
  engine::Configuration::getInstance()->setMaxPageBytes(uint32_t(pvr(3).size() - 1));
  CTPLoad capped;
  load(capped);
  EXPECT_EQ(capped.searhZipMemory(3), nullptr) << "the limit is the engine's setting";
}

TEST_F(PackageFile, AStreamShorterThanItsLengthIsRejected) {
  // The stream still holds the whole page and only the declared length is one too long. Accepting
  // it would hand on a last byte that zlib never wrote.
  testpkg::patch(m_path, page(0).blockOffset + 12, pvr(0).size() + 1, 4, true);
  CTPLoad reader;
  load(reader);
  EXPECT_EQ(reader.searhZipMemory(0), nullptr);
}

struct TableCase {
  const char* label;
  std::function<void(const std::string&, const packbuilder::Report&)> change;
  std::set<int64_t> names;
  std::set<uint32_t> pages;  // pages that still inflate
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.label; }

class Tables : public PackageFile, public ::testing::WithParamInterface<TableCase> {};

TEST_P(Tables, StopAtTheFirstRecordThatDoesNotFitAndKeepWhatWasRead) {
  const TableCase& c = GetParam();
  c.change(m_path, m_report);
  android::LogCapture log;
  CTPLoad reader;
  load(reader);
  std::set<int64_t> got = names(reader);
  // A wrong count can lead the reader on into block bytes, which may happen to parse as frames
  // with odd names. So the expected names must be there, and extra ones are let through unless
  // none is expected.
  for (int64_t name : c.names) EXPECT_TRUE(got.count(name)) << name;
  if (c.names.empty()) {
    EXPECT_TRUE(got.empty());
  }
  for (uint32_t p = 0; p < 4; ++p) {
    EXPECT_EQ(reader.searhZipMemory(p) != nullptr, c.pages.count(p) == 1) << "page " << p;
  }
  EXPECT_TRUE(log.contains("tables end early")) << "one line tells where the tables end";
}

const std::set<int64_t> kAllNames = {1000001, 1000002, 1000003, 1000004};

INSTANTIATE_TEST_SUITE_P(
    Package, Tables,
    ::testing::Values(TableCase{"more pages than records",
                                [](const std::string& path, const packbuilder::Report&) {
                                  // Offset 28 is the head's page count. After the four real page
                                  // records come block bytes, and a reader that goes by this count
                                  // runs on into them until a record does not fit.
                                  testpkg::patch(path, 28, 0x7FFFFFFF, 4);
                                },
                                kAllNames,
                                {0, 1, 3}},
                      TableCase{"more frames than the file holds",
                                [](const std::string& path, const packbuilder::Report& r) {
                                  // Offset 13 of a page record is its two-byte frame count. Page 3
                                  // is the last page, so the tables are over after its one real
                                  // frame, and 32767 records of 46 bytes cannot fit in this small
                                  // file.
                                  testpkg::patch(path, r.pages[3].recordOffset + 13, 0x7FFF, 2);
                                },
                                kAllNames,
                                {0, 1, 3}},
                      TableCase{"a polygon outside the file",
                                [](const std::string& path, const packbuilder::Report& r) {
                                  // Offset 12 of a frame record is its polygon's position. The
                                  // length stays 30, so a polygon that starts 8 bytes before the
                                  // end would run 22 bytes past it. The very first frame fails, so
                                  // no name is kept, yet page 0 still inflates because its own
                                  // record was read before its frames.
                                  testpkg::patch(path, r.frames[0].recordOffset + 12,
                                                 r.fileSize - 8, 4);
                                },
                                {},
                                {0}},
                      TableCase{"a polygon that needs more than its length",
                                [](const std::string& path, const packbuilder::Report& r) {
                                  // Offset 16 is the polygon's length. The counts in the record
                                  // still ask for 15 two-byte values, 30 bytes in all, so 22
                                  // cannot hold them even though the bytes are in the file.
                                  testpkg::patch(path, r.frames[0].recordOffset + 16, 22, 4);
                                },
                                {},
                                {0}},
                      TableCase{"a negative polygon count",
                                [](const std::string& path, const packbuilder::Report& r) {
                                  // As a signed 16-bit number 0xFFFF is -1. Frame 4 belongs to
                                  // page 3, whose own record has been read by then, so the page
                                  // still inflates although its frame is lost.
                                  testpkg::patch(path, r.frames[4].recordOffset + 42, 0xFFFF, 2);
                                },
                                {1000001, 1000002, 1000003},
                                {0, 1, 3}},
                      TableCase{"a frame record cut by the end",
                                [](const std::string& path, const packbuilder::Report& r) {
                                  // A frame record takes 46 bytes and only 20 remain. The page
                                  // blocks stand after all the tables, so this cut removes them
                                  // too and no page can inflate.
                                  testpkg::truncate(path, r.frames[3].recordOffset + 20);
                                },
                                {1000001, 1000002},
                                {}},
                      TableCase{"a page record cut by the end",
                                [](const std::string& path, const packbuilder::Report& r) {
                                  // Only 5 of the page record's 15 bytes are left. The frames of
                                  // page 0 are whole and stay, while its block went with the cut.
                                  testpkg::truncate(path, r.pages[1].recordOffset + 5);
                                },
                                {1000001, 1000002},
                                {}}),
    PrintedCaseName());

struct BlockCase {
  const char* label;
  uint32_t at;  // offset in page 1's record
  std::function<uint32_t(const packbuilder::Report&)> value;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.label; }

class Blocks : public PackageFile, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(Blocks, OutsideTheFileGiveTheirPageNoData) {
  const BlockCase& c = GetParam();
  // Offset 5 of a page record is the block's position and 9 its length, four bytes each, low byte
  // first. The tables still parse to their end, so only page 1 may suffer. The length of 10 fails
  // because the container's head alone takes 16 bytes.
  testpkg::patch(m_path, page(1).recordOffset + c.at, c.value(m_report), 4);
  CTPLoad reader;
  load(reader);
  EXPECT_EQ(reader.searhZipMemory(1), nullptr);
  EXPECT_EQ(inflated(reader, 0), pvr(0));
  EXPECT_EQ(inflated(reader, 3), pvr(3));
}

INSTANTIATE_TEST_SUITE_P(
    Package, Blocks,
    ::testing::Values(
        BlockCase{"offset near the end", 5, [](const auto& r) { return r.fileSize - 4; }},
        BlockCase{"offset past the end", 5, [](const auto& r) { return r.fileSize + 1; }},
        BlockCase{"negative offset", 5, [](const auto&) { return 0x80000000u; }},
        BlockCase{"length past the end", 9, [](const auto& r) { return r.fileSize; }},
        BlockCase{"shorter than its head", 9, [](const auto&) { return 10u; }}),
    PrintedCaseName());

TEST_F(PackageFile, AWrongKeyRejectsOnlyTheEncipheredPages) {
  CTPLoad reader;
  ASSERT_TRUE(reader.readFile(m_path));
  reader.readHead();
  // A folder number off by one gives a different key text, under which the length and stream of
  // page 1 no longer decipher to a valid page. The plain pages do not use the key, and the call
  // below still gives true because one bad page does not fail the load.
  reader.setKey(packageKeyText(m_package.folder + 1, reader.md5()));
  reader.initPolygonCCZ();
  EXPECT_TRUE(reader.initInflateCCZ());
  EXPECT_EQ(reader.searhZipMemory(1), nullptr);
  EXPECT_EQ(inflated(reader, 0), pvr(0));
  EXPECT_EQ(inflated(reader, 3), pvr(3));
}

TEST_F(PackageFile, AReloadAfterClearInflatesAgainWithoutParsing) {
  CTPLoad reader;
  load(reader);
  reader.getlist().clear();  // the package takes the frames
  // clear() drops the page data but must keep the page table and the key, because the loop below
  // calls neither initPolygonCCZ nor setKey again.
  reader.clear();
  EXPECT_EQ(reader.searhZipMemory(0), nullptr);
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(reader.readFile(m_path));
    EXPECT_TRUE(reader.initInflateCCZ());
    EXPECT_TRUE(reader.getlist().empty()) << "the tables are not parsed again";
    EXPECT_EQ(inflated(reader, 0), pvr(0));
    EXPECT_EQ(inflated(reader, 1), pvr(1)) << "the key is kept";
    EXPECT_EQ(inflated(reader, 3), pvr(3));
    reader.clear();
  }
}

TEST_F(PackageFile, HeldBytesAreNotReadAgain) {
  CTPLoad reader;
  ASSERT_TRUE(reader.readFile(m_path));
  // With the file gone, the second readFile can succeed only from the bytes already in the reader.
  std::filesystem::remove(m_path);
  EXPECT_TRUE(reader.readFile(m_path));
  reader.readHead();
  EXPECT_EQ(reader.md5(), m_report.md5);
}

TEST_F(PackageFile, WithoutFileBytesNothingIsParsedOrInflated) {
  CTPLoad reader;
  reader.initPolygonCCZ();
  EXPECT_TRUE(reader.getlist().empty());
  EXPECT_FALSE(reader.initInflateCCZ());
}

}  // namespace
