// The world's word filter on arbitrary keyword files and texts: a new world
// reads "gamekey.dat" and "gamekey_custom.dat" from a folder of its own as
// the loader job does, then filters each text; the outcome must be the one
// a plain model of the filter gives (the main list inflated within its
// stated length or taken as the file's bytes, its pieces after the first,
// then the custom entries; the text's distinct characters in byte order,
// each one's keywords in the order they were read, each replaced by "*").
//
// Input: records (FuzzSupport.h); type % 4: 0 the bytes of "gamekey.dat",
// 1 the bytes of "gamekey_custom.dat", 2 a text to filter, 3 a text packed
// here into "gamekey.dat" (length, then zlib). A file without a record is
// missing; the last record of a file wins.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Utils/CUtils.h"
#include "platform/engine/FileUtils.h"
#include "support/FreshWorld.h"

namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The characters of the text: a lead with the continuation bytes after it;
// a continuation byte with no lead before it alone.
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t at = 0; at < text.size();) {
    size_t end = at + 1;
    if (!isContinuation(text[at]))
      while (end < text.size() && isContinuation(text[end])) ++end;
    out.push_back(text.substr(at, end - at));
    at = end;
  }
  return out;
}

std::string upToNul(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

// The zlib stream inflated, when it ends within `limit` bytes.
std::optional<std::string> inflateWithin(const std::string& stream, size_t limit) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  std::string out;
  char chunk[4096];
  int rc = Z_OK;
  while (rc == Z_OK && out.size() <= limit) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - z.avail_out);
  }
  inflateEnd(&z);
  if (rc != Z_STREAM_END || out.size() > limit) return std::nullopt;
  return out;
}

std::string mainText(const std::string& file) {
  if (file.size() >= 4) {
    int32_t stated;
    std::memcpy(&stated, file.data(), sizeof stated);
    if (stated >= 0 && static_cast<uint32_t>(stated) <= CUtils::kMaxUnzipSize)
      if (auto text = inflateWithin(file.substr(4), static_cast<size_t>(stated)))
        return upToNul(*text);
  }
  return upToNul(file);
}

std::vector<std::string> pieces(const std::string& text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string::npos;
       at = text.find(separator, start)) {
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  out.push_back(text.substr(start));
  return out;
}

// Every keyword in the order it was read.
std::vector<std::string> modelList(const std::optional<std::string>& main,
                                   const std::optional<std::string>& custom) {
  std::vector<std::string> words;
  if (!main) return words;
  const std::vector<std::string> mainPieces = pieces(mainText(*main), '|');
  for (size_t i = 1; i < mainPieces.size(); ++i)
    if (!mainPieces[i].empty()) words.push_back(mainPieces[i]);
  if (custom)
    for (const std::string& piece : pieces(*custom, ','))
      if (!piece.empty()) words.push_back(piece);
  return words;
}

bool modelFilter(const std::vector<std::string>& words, std::string& text) {
  if (text.empty()) return false;
  if (words.empty()) return true;
  const std::string original = text;
  std::vector<std::string> keys = characters(text);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  for (const std::string& key : keys)
    for (const std::string& word : words) {
      if (characters(word).front() != key) continue;
      for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        text.replace(at, word.size(), "*");
    }
  return text != original;
}

std::string packed(const std::string& text) {
  uLongf size = compressBound(text.size());
  std::string out(4 + size, '\0');
  const auto length = static_cast<uint32_t>(text.size());
  std::memcpy(out.data(), &length, 4);
  FUZZ_CHECK(compress(reinterpret_cast<Bytef*>(out.data() + 4), &size,
                      reinterpret_cast<const Bytef*>(text.data()), text.size()) == Z_OK);
  out.resize(4 + size);
  return out;
}

// The folder the world's search path is, for the whole run.
const std::filesystem::path& folder() {
  static const std::filesystem::path* made = [] {
    char pattern[] = "/tmp/fuzz-word-filter-XXXXXX";
    FUZZ_CHECK(mkdtemp(pattern) != nullptr);
    auto* path = new std::filesystem::path(pattern);
    engine::FileUtils::getInstance()->setSearchPaths({path->string() + "/"});
    return path;
  }();
  return *made;
}

void lay(const char* name, const std::optional<std::string>& bytes) {
  const std::filesystem::path path = folder() / name;
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (bytes) std::ofstream(path, std::ios::binary).write(bytes->data(), bytes->size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<std::string> main, custom;
  std::vector<std::string> texts;
  for (const fuzz::Record& record : fuzz::readRecords(data, size)) {
    std::string bytes(record.bytes.begin(), record.bytes.end());
    switch (record.type % 4) {
      case 0:
        main = std::move(bytes);
        break;
      case 1:
        custom = std::move(bytes);
        break;
      case 2:
        texts.push_back(std::move(bytes));
        break;
      default:
        main = packed(bytes);
    }
  }
  lay("gamekey.dat", main);
  lay("gamekey_custom.dat", custom);
  World* world = WorldTestAccess::renew();
  FUZZ_CHECK(world->doThreadWork());
  const std::vector<std::string> words = modelList(main, custom);
  FUZZ_CHECK(world->getKeyWordCount() == words.size());
  for (const std::string& text : texts) {
    std::string filtered = text;
    std::string expected = text;
    const bool changed = world->FilterText(filtered);
    FUZZ_CHECK(changed == modelFilter(words, expected));
    FUZZ_CHECK(filtered == expected);
  }
  fuzz::quietLog().endInput();
  return 0;
}
