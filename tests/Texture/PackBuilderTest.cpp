// The package builder: its PVR v3 heads and package layout byte for byte,
// its enciphered blocks read back with zlib and the published cipher, its
// MD5 value against md5sum, and the command-line tool from PNG and list
// sources through the data builder (with GAME_DATA_KEY) to a resource index
// the game reads.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "BuildSettings.h"
#include "DB/CDBResource.h"
#include "DB/SqliteTools.h"
#include "Texture/CTPLoad.h"
#include "Texture/PvrKey.h"
#include "databuilder/DataBuilder.h"
#include "packbuilder/PackList.h"
#include "platform/engine/FileUtils.h"
#include "support/Packages.h"
#include "support/TempFolder.h"

namespace {

using packbuilder::Container;
using packbuilder::PageFormat;
using testpkg::Bytes;

// Reads a number stored low byte first by going from its highest byte down: the bytes 34 12 in hex
// give 0x1234. The caller must keep at + width inside the vector, as nothing is checked here.
uint64_t little(const Bytes& b, size_t at, int width) {
  uint64_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// Spells out the expected 52-byte head, so a mistake in the builder's own head code cannot hide in
// the comparison. Height comes before width in the file, the reverse of the parameters. The eight
// format bytes hold either channel letters with their bit counts or, for ETC2, a single number.
Bytes pvrHead(uint32_t flags, const Bytes& format, uint32_t channelType, uint32_t w, uint32_t h) {
  return concat({{'P', 'V', 'R', 3},
                 le32(flags),
                 format,
                 le32(0),
                 le32(channelType),
                 le32(h),
                 le32(w),
                 le32(1),
                 le32(1),
                 le32(1),
                 le32(1),
                 le32(0)});
}

TEST(PackBuilder, WritesPvrV3PagesByteForByte) {
  packbuilder::Page rgba;
  rgba.width = 2;
  rgba.height = 1;
  rgba.pixels = {10, 20, 30, 255, 100, 50, 0, 128};
  // The second pixel has alpha 128, so 100 becomes 100 * 128 / 255 = 50 and 50 becomes 25. The
  // opaque first pixel stays as it is.
  EXPECT_EQ(testpkg::pvrOf(rgba), concat({pvrHead(2, {'r', 'g', 'b', 'a', 8, 8, 8, 8}, 0, 2, 1),
                                          {10, 20, 30, 255, 50, 25, 0, 128}}))
      << "RGBA 8888 is premultiplied";

  packbuilder::Page rgb565 = rgba;
  rgb565.format = PageFormat::RGB565;
  rgb565.pixels = {255, 128, 8, 0, 0, 255, 0, 255};
  // Each pixel takes two bytes, low byte first. Red 255, green 128 and blue 8 shrink to 31, 32 and
  // 1, packed as 0xFC01. The alpha of 0 is dropped and does not darken the colours, unlike in RGBA
  // 8888.
  EXPECT_EQ(testpkg::pvrOf(rgb565), concat({pvrHead(0, {'r', 'g', 'b', 0, 5, 6, 5, 0}, 4, 2, 1),
                                            {0x01, 0xFC, 0xE0, 0x07}}));

  packbuilder::Page etc2;
  etc2.format = PageFormat::ETC2_RGBA;
  etc2.width = 5;
  etc2.height = 4;
  // A block covers 4 by 4 pixels, so a width of 5 rounds up to two of them. The bytes are
  // compressed already and go into the page unchanged.
  etc2.pixels.assign(32, 0x5A);  // two 16-byte blocks
  EXPECT_EQ(testpkg::pvrOf(etc2),
            concat({pvrHead(0, {23, 0, 0, 0, 0, 0, 0, 0}, 0, 5, 4), Bytes(32, 0x5A)}));

  std::string error;
  Bytes out;
  etc2.pixels.resize(31);
  EXPECT_FALSE(packbuilder::makePvr(etc2, out, error));
  EXPECT_NE(error.find("expected 32"), std::string::npos) << error;
}

class BuiltPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    // Eight different bytes, so a wrong byte order or width cannot pass by chance. The page
    // numbers 5 and 9 likewise differ from their places in the list, because the file must carry
    // the number and not the place.
    m_package.key = 0x0102030405060708;
    m_package.folder = 4242;
    m_package.pages = {testpkg::page(5, 8, 8), testpkg::page(9, 4, 4, Container::CCZp)};
    m_package.pages[0].frames = {testpkg::frame(77001, 1, 2, 3, 4)};
    m_package.pages[0].frames[0].polygon = {{0, 1, 2}, {0, 0, 3, 0, 0, 4}, {1, 2, 4, 2, 1, 6}};
    m_package.pages[1].frames = {testpkg::frame(77002, 0, 0, 4, 4)};
    m_path = m_folder.path() + "4242.zpk";
    m_report = testpkg::write(m_package, m_path);
    m_file = testpkg::readAll(m_path);
  }

  TempFolder m_folder;
  packbuilder::Package m_package;
  std::string m_path;
  packbuilder::Report m_report;
  Bytes m_file;
};

// The offsets follow from the sizes: 32 bytes for the head, 15 for a page record, 46 for a frame
// record and 30 for this polygon. So page 5 stands at 32, its frame at 47, the polygon at 93, page
// 9 at 123 and, after that page's frame, the first block at 184. The blocks follow each other
// without a gap up to the end of the file.
TEST_F(BuiltPackage, LaysOutHeadTablesAndBlocksAtTheReportedOffsets) {
  ASSERT_EQ(m_file.size(), m_report.fileSize);
  EXPECT_EQ(Bytes(m_file.begin(), m_file.begin() + 4), (Bytes{'Z', 'P', 'T', '!'}));
  EXPECT_EQ(little(m_file, 4, 8), 0x0102030405060708u);
  EXPECT_EQ(little(m_file, 12, 8), 4242u);
  EXPECT_EQ(int64_t(little(m_file, 20, 8)), m_report.md5);
  EXPECT_EQ(little(m_file, 28, 4), 2u);

  const auto& page = m_report.pages[0];
  ASSERT_EQ(page.recordOffset, 32u);
  EXPECT_EQ(m_file[32], 5);
  EXPECT_EQ(little(m_file, 33, 2), 8u);
  EXPECT_EQ(little(m_file, 35, 2), 8u);
  EXPECT_EQ(little(m_file, 37, 4), page.blockOffset);
  EXPECT_EQ(little(m_file, 41, 4), page.blockSize);
  EXPECT_EQ(little(m_file, 45, 2), 1u);

  const auto& frame = m_report.frames[0];
  ASSERT_EQ(frame.recordOffset, 47u);
  EXPECT_EQ(little(m_file, 47, 8), 77001u);
  EXPECT_EQ(little(m_file, 47 + 12, 4), 47u + 46u) << "the polygon follows its record";
  EXPECT_EQ(frame.polygonOffset, 93u);
  EXPECT_EQ(little(m_file, 47 + 16, 4), 30u);
  float offsetX;
  uint32_t bits = uint32_t(little(m_file, 47 + 20, 4));
  // The bits are copied with memcpy because reading them through a float pointer would break the
  // language's aliasing rules.
  std::memcpy(&offsetX, &bits, 4);
  EXPECT_FLOAT_EQ(offsetX, 0.5f);
  EXPECT_EQ(little(m_file, 47 + 36, 2), 1u);  // left on the page
  EXPECT_EQ(little(m_file, 47 + 38, 2), 2u);  // top
  EXPECT_EQ(little(m_file, 47 + 40, 2), 3u);
  // Nine values of two bytes are 18 bytes, so the first UV value stands at 111. The UV list starts
  // with 1 and the vertex list with 0, which tells the two apart.
  EXPECT_EQ(little(m_file, 93 + 2 * 9, 2), 1u) << "the first UV value after 3 + 6 values";
  EXPECT_EQ(m_report.pages[1].recordOffset, 93u + 30u);
  EXPECT_EQ(m_report.pages[0].blockOffset, m_report.pages[1].recordOffset + 15u + 46u);
  EXPECT_EQ(m_report.pages[1].blockOffset, page.blockOffset + page.blockSize);
  EXPECT_EQ(m_report.pages[1].blockOffset + m_report.pages[1].blockSize, m_report.fileSize);
}

// The plain block: "CCZ!", zlib, version 2, the length, a zlib stream.
TEST_F(BuiltPackage, PlainBlocksInflateWithZlib) {
  const auto& page = m_report.pages[0];
  const unsigned char* block = m_file.data() + page.blockOffset;
  EXPECT_EQ(Bytes(block, block + 12), (Bytes{'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0}));
  // The length is stored high byte first. The top byte is widened to unsigned before its shift, as
  // shifting an int by 24 could reach the sign bit.
  uint32_t len = uint32_t(block[12]) << 24 | block[13] << 16 | block[14] << 8 | block[15];
  Bytes pvr(len);
  uLongf out = len;
  ASSERT_EQ(uncompress(pvr.data(), &out, block + 16, page.blockSize - 16), Z_OK);
  EXPECT_EQ(pvr, testpkg::pvrOf(m_package.pages[0]));
}

TEST_F(BuiltPackage, EncipheredBlocksDecodeUnderThePackagesKey) {
  EXPECT_EQ(m_report.keyText, packageKeyText(4242, m_report.md5));
  const auto& page = m_report.pages[1];
  Bytes block(m_file.begin() + page.blockOffset,
              m_file.begin() + page.blockOffset + page.blockSize);
  EXPECT_EQ(Bytes(block.begin(), block.begin() + 12),
            (Bytes{'C', 'C', 'Z', 'p', 0, 0, 0, 0, 0, 0, 0, 0}));
  PvrKey key;
  key.setKey(m_report.keyText);
  // The first 12 bytes are in the clear and the cipher starts at the length field, so the length
  // can be read only after this call. It works on whole 32-bit words: a block of 30 bytes has 18
  // from there on, which makes 4 words, and the last 2 bytes are not deciphered.
  key.ccDecodeEncodedPvr(block.data() + 12, (block.size() - 12) / 4);
  uint32_t len = uint32_t(block[12]) << 24 | block[13] << 16 | block[14] << 8 | block[15];
  ASSERT_EQ(len, page.pvrSize);
  Bytes pvr(len);
  uLongf out = len;
  ASSERT_EQ(uncompress(pvr.data(), &out, block.data() + 16, block.size() - 16), Z_OK);
  EXPECT_EQ(pvr, testpkg::pvrOf(m_package.pages[1]));
}

// Runs a shell command and returns what it printed, followed by the word exit and its status. The
// status is the raw value from pclose, so an exit code of 1 shows up as 256. If the pipe cannot be
// opened, the result is empty and holds no exit at all.
std::string run(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  output += "exit " + std::to_string(pclose(pipe));
  return output;
}

// A map's background chunk: the 68-byte head, then the page's block, whose
// PVR inflates with zlib from after the container's 16-byte head.
TEST(PackBuilder, MapChunkFiles) {
  const packbuilder::Page page = testpkg::page(0, 8, 4);
  packbuilder::Bytes file;
  std::string error;
  ASSERT_TRUE(packbuilder::buildMapChunk(page, "3_1", "0123abcd", file, error)) << error;
  ASSERT_GT(file.size(), 68u + 16u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), std::string("3_1\0", 4));
  EXPECT_EQ(std::string(file.begin() + 4, file.begin() + 68), "0123abcd" + std::string(56, '\0'));
  EXPECT_EQ(std::string(file.begin() + 68, file.begin() + 72), "CCZ!");
  const packbuilder::Bytes pvr = testpkg::pvrOf(page);
  packbuilder::Bytes inflated(pvr.size());
  uLongf size = inflated.size();
  ASSERT_EQ(uncompress(inflated.data(), &size, file.data() + 84, file.size() - 84), Z_OK);
  EXPECT_EQ(inflated, pvr);
  // The name field has 4 bytes, so five characters are refused, and a text of 65 characters is one
  // too long for the field after it.
  EXPECT_FALSE(packbuilder::buildMapChunk(page, "12345", "m", file, error));
  EXPECT_FALSE(packbuilder::buildMapChunk(page, "0_0", std::string(65, 'm'), file, error));
  EXPECT_TRUE(packbuilder::buildMapChunk(page, "0_0", std::string(64, 'm'), file, error))
      << "the field holds 64 bytes; the reader stops at its end";
}

TEST(PackBuilder, Md5ValueIsTheDigestOfEverythingAfterTheHead) {
  TempFolder folder;
  packbuilder::Package package;
  package.folder = 1;
  package.pages = {testpkg::page(0, 8, 8)};
  packbuilder::Report report = testpkg::write(package, folder.path() + "1.zpk");
  // tail counts from 1, so +33 skips exactly the 32 bytes of the head. The digest cannot cover the
  // head, since the head holds the value itself.
  std::string out = run("tail -c +33 '" + folder.path() + "1.zpk' | md5sum");
  ASSERT_GE(out.size(), 16u) << out;
  uint64_t value = 0;
  // The value is made of the first 8 of the digest's 16 bytes, the first one lowest. A digest that
  // begins 0123456789abcdef gives 0xefcdab8967452301.
  for (int i = 7; i >= 0; --i)
    value = value << 8 | std::stoul(out.substr(size_t(2) * i, 2), nullptr, 16);
  EXPECT_EQ(int64_t(value), report.md5);
}

void writePng(const std::string& path, uint32_t width, uint32_t height, const Bytes& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr))
      << image.message;
}

class Tools : public ::testing::Test {
 protected:
  static std::string tool(const char* name) {
    return std::string(build_settings::kBinaryDir) + "/tools/" + name + "/" + name;
  }
  void SetUp() override {
    // The writable path and the data key belong to the whole process, so both are saved here and
    // put back in TearDown. Otherwise later tests would go on with this test's folder and key.
    m_oldWritable = engine::FileUtils::getInstance()->getWritablePath();
    engine::FileUtils::getInstance()->setWritablePath(m_folder.path());
    m_oldKey = getSqliteKey();
    setSqliteKey(build_settings::kDataKey);
  }
  void TearDown() override {
    engine::FileUtils::getInstance()->setWritablePath(m_oldWritable);
    setSqliteKey(m_oldKey);
  }

  TempFolder m_folder;
  std::string m_oldWritable;
  std::string m_oldKey;
};

// Runs the whole chain: the list becomes a package and three CSV files, the data builder turns
// those into an enciphered index, and the game's own classes then read both. The tools run as
// separate processes, so only files and the environment pass between them and the test.
TEST_F(Tools, BuildPackagesAndAnIndexTheGameReads) {
  writePng(m_folder.path() + "src/atlas.png", 16, 8, testpkg::patternPixels(16, 8, 3));
  m_folder.write("src/tiles.etc2", std::string(16, '\x33'));
  m_folder.write("src/hero.txt",
                 "# the hero's pictures\n"
                 "package 12 3001\n"
                 "page 0 rgba8888 cczp atlas.png\n"
                 "frame 3001000 0 0 8 8 0.5 -0.5 10 10\n"
                 "polygon 0,1,2 0,0,8,0,0,8 0,0,8,0,0,8\n"
                 "frame 3001001 8 0 8 8 0 0 8 8\n"
                 "page 1 etc2-rgb ccz tiles.etc2 8 4\n"
                 "frame 3001002 0 0 8 4 0 0 8 4\n");
  std::string out = run(tool("packbuilder") + " -o '" + m_folder.path() + "resource1' '" +
                        m_folder.path() + "src/hero.txt'");
  ASSERT_NE(out.find("exit 0"), std::string::npos) << out;
  EXPECT_NE(out.find("3001.zpk md5 "), std::string::npos) << out;
  EXPECT_NE(out.find("frame 3001000 page 0 record 47 polygon 93 30"), std::string::npos) << out;

  std::string csv = m_folder.path() + "resource1/";
  std::filesystem::create_directories(m_folder.path() + "DB");
  setenv("GAME_DATA_KEY", build_settings::kDataKey, 1);  // the tool reads its key from there
  out = run(tool("databuilder") + " -o '" + m_folder.path() + "DB/resourcep.db' '" + csv +
            "folders.csv' '" + csv + "texture.csv' '" + csv + "resource.csv'");
  ASSERT_NE(out.find("exit 0"), std::string::npos) << out;

  unsetenv("GAME_DATA_KEY");
  ASSERT_TRUE(isSqliteEncrypt(m_folder.path() + "DB/resourcep.db"));

  CDBResource index;
  ASSERT_TRUE(index.open());
  stuZPKFramesData* entry = index.searchFramesData(3001002);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->metadata->framedata->idx, 1);
  EXPECT_EQ(entry->metadata->framedata->sizeW, 8);
  EXPECT_EQ(entry->metadata->DBResMD5->pMD5->llFolder, 3001);
  EXPECT_TRUE(entry->metadata->DBResMD5->pMD5->tick) << "a package with a CCZp page";

  packbuilder::Page atlas;
  std::string error;
  // The picture is read again through the builder's own PNG reader, so the page is compared with
  // what the tool made of the same file.
  ASSERT_TRUE(packbuilder::readPng(m_folder.path() + "src/atlas.png", atlas, error)) << error;
  CTPLoad reader;
  ASSERT_TRUE(reader.readFile(csv + "3001.zpk"));
  reader.readHead();
  EXPECT_EQ(reader.md5(), entry->metadata->DBResMD5->pMD5->llMD5);
  reader.setKey(packageKeyText(3001, reader.md5()));
  reader.initPolygonCCZ();
  reader.initInflateCCZ();
  EXPECT_EQ(reader.getlist().at(3001000)->verticesUV.size(), 6u);
  // Page 0 is the enciphered one, so its data also shows that the key text made from the folder
  // and the MD5 value matches the tool's.
  ccZipMemory* page = reader.searhZipMemory(0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Bytes(page->_pszData, page->_pszData + page->_zipSize), testpkg::pvrOf(atlas));
}

TEST_F(Tools, RefuseABadListNamingTheLine) {
  m_folder.write("bad.txt", "package 1 2\nframe 1 2 3\n");
  std::string out = run(tool("packbuilder") + " -o '" + m_folder.path() + "out' '" +
                        m_folder.path() + "bad.txt'");
  EXPECT_NE(out.find("bad.txt:2: expected, after a page: frame"), std::string::npos) << out;
  EXPECT_NE(out.find("exit 256"), std::string::npos) << out;
}

// The index's page offsets only inform; the reader goes by the file.
TEST_F(Tools, TheFilesPageRecordsWinOverTheIndex) {
  packbuilder::Package package;
  package.key = 5;
  package.folder = 501;
  package.pages = {testpkg::page(0, 8, 8), testpkg::page(1, 8, 4)};
  package.pages[0].frames = {testpkg::frame(501000, 0, 0, 8, 8)};
  package.pages[1].frames = {testpkg::frame(501001, 0, 0, 8, 4)};
  packbuilder::Report report = testpkg::write(package, m_folder.path() + "resource1/501.zpk");
  packbuilder::Report lying = report;
  // The index gets the block positions of the two pages exchanged and a length of 3 for page 0,
  // while the file itself stays as built. A reader that went by the index would give page 0 the
  // wrong bytes or none.
  std::swap(lying.pages[0], lying.pages[1]);
  lying.pages[0].blockSize = 3;
  packbuilder::IndexCsv csv;
  csv.add(package, lying);
  std::filesystem::create_directories(m_folder.path() + "DB");
  databuilder::DataBuilder builder;
  ASSERT_TRUE(builder.addCsv("folders", csv.folders()) &&
              builder.addCsv("texture", csv.texture()) &&
              builder.addCsv("resource", csv.resource()) &&
              builder.write(m_folder.path() + "DB/resourcep.db", ""))
      << builder.error();

  CDBResource index;
  ASSERT_TRUE(index.open());
  stuZPKFramesData* entry = index.searchFramesData("501000");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(uint32_t(entry->metadata->framedata->off), report.pages[1].blockOffset);
  EXPECT_EQ(entry->metadata->framedata->size, 3);

  CTPLoad reader;
  ASSERT_TRUE(reader.readFile(m_folder.path() + "resource1/501.zpk"));
  // readHead and setKey are left out because both pages are plain, so neither the MD5 value nor a
  // key is needed to inflate them.
  reader.initPolygonCCZ();
  reader.initInflateCCZ();
  for (uint32_t p = 0; p < 2; ++p) {
    ccZipMemory* page = reader.searhZipMemory(p);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Bytes(page->_pszData, page->_pszData + page->_zipSize),
              testpkg::pvrOf(package.pages[p]));
  }
}

}  // namespace
