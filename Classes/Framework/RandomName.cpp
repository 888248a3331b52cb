/*
 * Fills three parallel lists from a tab-separated text file when the singleton is made, and builds
 * each proposal by joining two independent draws from them, using the two free helpers that split
 * text and pick an entry.
 */
#include "Framework/RandomName.h"

#include <cstdint>
#include <cstdlib>

#include "platform/engine/FileUtils.h"
#include "platform/engine/base/Clock.h"

namespace {

RandomName* m_pRandomName = nullptr;

}  // namespace

RandomName* RandomName::getInstance() {
  if (!m_pRandomName) m_pRandomName = new RandomName;
  return m_pRandomName;
}

void RandomName::destroyInstance() {
  delete m_pRandomName;
  m_pRandomName = nullptr;
}

RandomName::RandomName() {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string path = files->fullPathForFilename("namelist.txt");
  const std::string text = path.empty() ? "" : files->getStringFromFile(path);
  for (const std::string& line : splitString(text, "\r\n")) {
    const StrVector fields = splitString(line, "\t");
    // splitString drops empty pieces, so a line whose middle field alone is blank yields two
    // fields and is skipped whole. All three lists grow together here and so keep the same length.
    if (fields.size() != 3) continue;
    _firstName.push_back(fields[0]);
    _manName.push_back(fields[1]);
    _womenName.push_back(fields[2]);
  }
  std::srand(static_cast<unsigned>(static_cast<uint32_t>(engine::Clock::wallMillis())));
}

std::string RandomName::GetName(bool male) {
  const std::string surname = GetRandom(_firstName);
  return surname + GetRandom(male ? _manName : _womenName);
}

StrVector splitString(const std::string& text, const std::string& delimiters) {
  StrVector pieces;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find_first_of(delimiters, from);
    if (at == std::string::npos) {
      if (from < text.size()) pieces.push_back(text.substr(from));
      return pieces;
    }
    // Adjacent delimiters give no piece: in "a\r\nb" the first hit at 1 pushes "a", the second at
    // 2 equals from and pushes nothing, and "b" is left as the tail.
    if (at > from) pieces.push_back(text.substr(from, at - from));
    from = at + 1;
  }
}

std::string GetRandom(const StrVector& list) {
  if (list.empty()) return "";
  // NOLINTNEXTLINE(cert-msc50-cpp): the draws follow srand's seed of the wall clock
  return list[static_cast<size_t>(std::rand()) % list.size()];
}
