// Reading follows the file format the game has always written; writing
// replaces the file whole, so a crash or a full disk in the middle of a
// flush never costs the settings already saved.
#include "Base/CFGReader2.h"

#include <string_view>
#include <vector>

#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace {

// Bytes that would end a line of the file, or the whole text, early.
bool breaksTheFile(std::string_view text) {
  return text.find_first_of(std::string_view("\n\r\0", 3)) != std::string_view::npos;
}

// For the log line: the text with those bytes shown as '?'.
std::string shown(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r' || c == '\0') c = '?';
  return text;
}

}  // namespace

// A missing file reads as empty; the file utilities log any other failure.
CFGReader2::CFGReader2(const char* path) {
  if (path) _prase(engine::FileUtils::getInstance()->getStringFromFile(path).c_str());
}

// 1. Cut at every "[": each piece is one section.
// 2. Cut a piece at every "]": the name, then the body; more parts are
//    ignored, and a piece without both is skipped.
// 3. Cut the body at every line feed; lines shorter than 3 bytes are ignored.
// 4. Cut a line at every "=": the key, then the value; more parts are
//    dropped, and a line without both is ignored.
// Runs of a cut byte count as one and empty parts vanish. A later key
// replaces an earlier one; a later section of the same name replaces the
// earlier section wholesale.
void CFGReader2::_prase(const char* text) {
  std::vector<std::string> pieces;
  CFGReader::tokenize(text ? text : "", "[", pieces);
  for (const auto& piece : pieces) parseSection(piece);
}

void CFGReader2::parseSection(const std::string& piece) {
  std::vector<std::string> parts;
  CFGReader::tokenize(piece, "]", parts);
  if (parts.size() < 2) return;
  std::vector<std::string> lines;
  CFGReader::tokenize(parts[1], "\n", lines);
  Section section;
  for (const auto& line : lines) {
    if (line.size() < 3) continue;
    std::vector<std::string> pair;
    CFGReader::tokenize(line, "=", pair);
    if (pair.size() >= 2) section[pair[0]] = pair[1];
  }
  m_sc_map[parts[0]] = std::move(section);
}

std::string CFGReader2::get_profile_string(const std::string& section, const std::string& key,
                                           const std::string& def) const {
  return CFGReader::lookup(m_sc_map, section, key, def);
}

// The value itself is never logged: settings hold private talk too.
void CFGReader2::set_profile_string(const std::string& section, const std::string& key,
                                    const std::string& value) {
  const char* field = breaksTheFile(section) ? "section"
                      : breaksTheFile(key)   ? "key"
                      : breaksTheFile(value) ? "value"
                                             : nullptr;
  if (field) {
    std::string where = "[";
    where.append(shown(section)).append("] ").append(shown(key));
    android::log_failure("CFGReader2", "refused setting", where,
                         std::string("a line feed, carriage return or NUL in its ") + field);
    return;
  }
  m_sc_map[section][key] = value;
}

std::string CFGReader2::text() const {
  std::string out;
  for (const auto& [name, section] : m_sc_map) {
    out += "[" + name + "]\n";
    for (const auto& [key, value] : section) out.append(key).append("=").append(value).append("\n");
  }
  return out;
}

bool CFGReader2::write(const std::string& path) const {
  return engine::FileUtils::getInstance()->writeStringToFile(text(), path);
}
