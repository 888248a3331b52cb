/*
 * Checks the packing and unpacking of data blobs against zlib itself, then the cutting of image
 * suffixes from a name. A blob is a 4-byte length, lowest byte first, followed by a zlib stream.
 * blobOf builds one with a declared length that may differ from the real one, and unzip hands it
 * to the shared CUtils object. Bad input is thus made by a wrong length or by damaging a good
 * blob's bytes. The result is an owned buffer, or null when the blob is refused.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

#include "Utils/CUtils.h"
#include "platform/android/Log.h"

namespace {

std::string lengthField(int32_t v) {
  std::string out(4, '\0');
  // 5000 is 0x1388 and gives the bytes 88 13 00 00. The cast to unsigned makes -1 four FF bytes.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(uint32_t(v) >> (8 * i) & 0xFF);
  return out;
}

// A blob as the game's data builders make it, straight from zlib.
std::string blobOf(const std::string& plain, int32_t declared) {
  // compressBound gives the worst case; compress then lowers size to the length really used, and
  // the unused tail is cut off below.
  uLongf size = compressBound(plain.size());
  std::string packed(size, '\0');
  EXPECT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                     reinterpret_cast<const Bytef*>(plain.data()), plain.size()),
            Z_OK);
  packed.resize(size);
  return lengthField(declared) + packed;
}

std::string blobOf(const std::string& plain) { return blobOf(plain, int32_t(plain.size())); }

std::string someBytes(size_t n) {
  std::mt19937 rng(5);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(rng() % 7);  // compressible, with zero bytes
  return s;
}

std::unique_ptr<ccDataZip> unzip(const std::string& blob) {
  return CUtils::hInstance()->uncompressZip(blob.data(), uint32_t(blob.size()));
}

}  // namespace

TEST(ZipBlob, UnpacksABlobMadeByZlibAndEndsItWithAZero) {
  std::string plain = someBytes(100000);
  auto zip = unzip(blobOf(plain));
  ASSERT_TRUE(zip);
  ASSERT_EQ(zip->_nSize, plain.size());
  EXPECT_EQ(std::string(zip->_pszData, zip->_nSize), plain);
  // The zero lies one past _nSize and is not counted in it, so text can be read as a C string.
  EXPECT_EQ(zip->_pszData[zip->_nSize], '\0');
}

TEST(ZipBlob, PackedBlobHasTheLengthFieldAndAZlibStream) {
  std::string plain = "<plist><dict><key>HideMonster</key><string>1</string></dict></plist>";
  auto zip = CUtils::hInstance()->compressZip(plain.data(), uint32_t(plain.size()));
  ASSERT_TRUE(zip);
  std::string blob(zip->_pszData, zip->_nSize);
  EXPECT_EQ(blob.substr(0, 4), lengthField(int32_t(plain.size())));
  std::string back(plain.size(), '\0');
  uLongf size = back.size();
  // zlib unpacks the part after the length field directly, so an error shared by both CUtils
  // methods cannot hide here.
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(back.data()), &size,
                       reinterpret_cast<const Bytef*>(blob.data() + 4), blob.size() - 4),
            Z_OK);
  EXPECT_EQ(back, plain);
  auto again = unzip(blob);
  ASSERT_TRUE(again);
  EXPECT_STREQ(again->_pszData, plain.c_str());
}

TEST(ZipBlob, EmptyBufferRoundTripsToOneZeroByte) {
  // A null pointer is allowed with size 0 and still gives a blob, not a null result.
  auto zip = CUtils::hInstance()->compressZip(nullptr, 0);
  ASSERT_TRUE(zip);
  auto back = CUtils::hInstance()->uncompressZip(zip->_pszData, zip->_nSize);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->_nSize, 0u);
  EXPECT_EQ(back->_pszData[0], '\0');
}

// The cap itself is allowed; one byte more is among the refused cases below.
TEST(ZipBlob, BlobAtTheCapIsAccepted) {
  std::string plain(CUtils::kMaxUnzipSize, 'z');
  auto zip = unzip(blobOf(plain));
  ASSERT_TRUE(zip);
  EXPECT_EQ(zip->_nSize, CUtils::kMaxUnzipSize);
}

TEST(ZipBlob, BadBlobsAreRefusedAndLogged) {
  std::string plain = someBytes(5000);
  std::string corrupt = blobOf(plain);
  // Changes bits in the middle of the stream while the length field stays right.
  corrupt[corrupt.size() / 2] ^= 0x5A;
  const struct {
    const char* what;
    std::string blob;
  } cases[] = {
      {"shorter than its length field", std::string("\x10\x00\x00", 3)},
      {"negative declared length", blobOf(plain, -1)},
      {"declared length above the cap", blobOf(plain, int32_t(CUtils::kMaxUnzipSize + 1))},
      {"huge declared length", blobOf(plain, 0x7FFFFFFF)},
      {"stream longer than declared", blobOf(plain, int32_t(plain.size() - 1))},
      {"corrupt stream", corrupt},
      {"truncated stream", blobOf(plain).substr(0, 40)},
  };
  for (const auto& c : cases) {
    android::LogCapture log;
    EXPECT_FALSE(unzip(c.blob)) << c.what;
    // One line for each refusal, so a failure is neither silent nor reported twice.
    EXPECT_EQ(log.count("uncompressZip"), 1u) << c.what;
  }
  EXPECT_FALSE(CUtils::hInstance()->uncompressZip(nullptr, 8));
}

TEST(ZipBlob, StreamShorterThanDeclaredGivesWhatItHolds) {
  // The length says 10 but the stream holds 3 bytes. _nSize is what was unpacked, not what was
  // declared; the opposite case, a stream longer than declared, is refused.
  auto zip = unzip(blobOf("abc", 10));
  ASSERT_TRUE(zip);
  EXPECT_EQ(zip->_nSize, 3u);
  EXPECT_STREQ(zip->_pszData, "abc");
}

// .pvr.ccz is cut as one suffix, and just one cut is made: a.pvr.ccz.png keeps its .pvr.ccz. A
// name that is nothing but a suffix becomes empty.
TEST(CUtils, NameForFullPathCutsOnlyAFinalSuffix) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"icon/1001.png", "icon/1001"},
      {"icon/1001.pvr.ccz", "icon/1001"},
      {"icon/1001.png.bak", "icon/1001.png.bak"},
      {"a.pngx", "a.pngx"},
      {"a.pvr.ccz.png", "a.pvr.ccz"},
      {"1001", "1001"},
      {".png", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CUtils::hInstance()->getNameForFullPath(c.path), c.name);
}
