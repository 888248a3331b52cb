// The world's word filter: the banned-word lists, read once per process on
// a loader thread, and the filter that replaces each listed word in a text
// by "*".
//
// "gamekey.dat" is a 4-byte little-endian length and a zlib stream of UTF-8
// text; a file that does not inflate (a plain text, say) is read as its own
// bytes. The text ends at the stated length or its first NUL, and its pieces
// between "|" after the first are the keywords. "gamekey_custom.dat" is plain
// text cut at ",". Every keyword is filed under its first character, so that
// a text is only tried against the keywords whose first character it holds.
//
// The loader job is the map's only writer; it publishes the map by storing
// _bReadKeyWords with release, and the main thread reads the map only after
// loading it true with acquire.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Base/StringHelpers.h"
#include "Framework/World.h"
#include "GameLogic/ZrAnimationCache.h"
#include "Utils/CUtils.h"
#include "platform/engine/FileUtils.h"

namespace {

constexpr const char* kKeyWordFile = "gamekey.dat";
constexpr const char* kCustomKeyWordFile = "gamekey_custom.dat";
constexpr size_t kPieceRoom = 32768;
constexpr size_t kCharacterRoom = 128;
constexpr size_t kCandidateRoom = 512;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// ChangeToWord over a text of known length, which may hold NUL bytes.
void splitCharacters(std::string_view text, std::vector<std::string>& out) {
  out.clear();
  out.reserve(kCharacterRoom);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = at + 1;
    if (!isContinuation(static_cast<unsigned char>(text[at])))
      while (end < text.size() && isContinuation(static_cast<unsigned char>(text[end]))) ++end;
    out.emplace_back(text.substr(at, end - at));
    at = end;
  }
}

// The whole file through the search paths; false when there is none.
bool readKeyWordFile(const char* name, engine::Bytes& bytes) {
  const engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string path = files->fullPathForFilename(name);
  if (path.empty() || !files->isFileExist(path)) return false;
  bytes = files->getDataFromFile(path);
  return true;
}

// Up to the first NUL of the bytes.
std::string textUpToNul(const char* data, size_t size) {
  return size == 0 ? std::string() : std::string(data, strnlen(data, size));
}

}  // namespace

void World::doReadKeyWords() {
  // One job: a second would write the map under the main thread's reads.
  if (_bKeyWordsQueued.exchange(true)) return;
  ZrAnimationCache::getInstance()->addThreadInstance("_World_ReadKeyWords_", this);
}

bool World::doThreadWork() {
  ReadKeyWords();
  _bReadKeyWords.store(true, std::memory_order_release);
  return true;
}

bool World::isReadKeyWords() const { return _bReadKeyWords.load(std::memory_order_acquire); }

void World::ReadKeyWords() {
  if (!m_mapKeyWords.empty()) return;
  engine::Bytes bytes;
  if (!readKeyWordFile(kKeyWordFile, bytes)) return;
  const char* data = reinterpret_cast<const char*>(bytes.data());
  const auto zip = CUtils::hInstance()->uncompressZip(data, static_cast<uint32_t>(bytes.size()));
  const std::string text =
      zip ? textUpToNul(zip->_pszData, zip->_nSize) : textUpToNul(data, bytes.size());
  std::vector<std::string> pieces;
  pieces.reserve(kPieceRoom);
  SplitString(text, pieces, "|");
  std::vector<std::string> characters;
  for (size_t i = 1; i < pieces.size(); ++i) {
    if (pieces[i].empty()) continue;
    splitCharacters(pieces[i], characters);
    m_mapKeyWords[characters.front()].vecString.push_back(std::move(pieces[i]));
  }
  ReadCustomKeyWord();
}

// Custom entries are filed under their first character like the main
// list's, so that entries longer than one character take effect too.
void World::ReadCustomKeyWord() {
  engine::Bytes bytes;
  if (!readKeyWordFile(kCustomKeyWordFile, bytes)) return;
  const std::string text(bytes.begin(), bytes.end());
  std::vector<std::string> pieces;
  SplitString(text, pieces, ",");
  std::vector<std::string> characters;
  for (std::string& piece : pieces) {
    if (piece.empty()) continue;
    splitCharacters(piece, characters);
    m_mapKeyWords[characters.front()].vecString.push_back(std::move(piece));
  }
}

void World::ChangeToWord(const char* text, std::vector<std::string>& WordVector) {
  splitCharacters(text ? std::string_view(text) : std::string_view(), WordVector);
}

bool World::FilterText(std::string& text) const {
  const std::string original = text;
  if (text.empty()) return false;
  if (!isReadKeyWords() || m_mapKeyWords.empty()) return true;
  std::vector<std::string> characters;
  splitCharacters(text, characters);
  std::sort(characters.begin(), characters.end());
  characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
  std::vector<const std::string*> candidates;
  candidates.reserve(kCandidateRoom);
  for (const std::string& character : characters) {
    const auto found = m_mapKeyWords.find(character);
    if (found == m_mapKeyWords.end()) continue;
    for (const std::string& word : found->second.vecString) candidates.push_back(&word);
  }
  for (const std::string* word : candidates) replace_str(text, *word, "*");
  return text != original;
}

size_t World::getKeyWordCount() const {
  if (!isReadKeyWords()) return 0;
  size_t count = 0;
  for (const auto& [key, words] : m_mapKeyWords) count += words.vecString.size();
  return count;
}
