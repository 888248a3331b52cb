// The folder table is fixed at build time; only the map loader and the
// audio player ask it, for a scene or a sound folder.
#include "Base/CFGReader.h"

#include <initializer_list>

CFGReader* CFGReader::instance() {
  // Built on the first call, and only once even when threads race for it. The table stays owned
  // here, so the pointer must not be deleted.
  static CFGReader table;
  return &table;
}

CFGReader::CFGReader() {
  for (const char* kind : {"Effect", "Monster", "Gather", "Role", "Scene", "UI", "NPC", "ICON",
                           "Weapon", "Show", "Rider"})
    m_sc_map["Art"][kind] = std::string("Art/") + kind + "/";
  m_sc_map["Audio"]["Background"] = "Audio/Background/";
  m_sc_map["Audio"]["SoundEft"] = "Audio/SoundEft/";
  m_sc_map["Scheme"]["Script"] = "Script/";
}

std::string CFGReader::get_profile_string(const std::string& section, const std::string& key,
                                          const std::string& def) const {
  return lookup(m_sc_map, section, key, def);
}

std::string CFGReader::get_profile_custom_string(const std::string& section, const std::string& key,
                                                 const std::string& def) const {
  // The prefix goes on the default as well: a missing key with def "x/" gives "custom/x/".
  return "custom/" + get_profile_string(section, key, def);
}

void CFGReader::tokenize(const std::string& text, const std::string& delimiters,
                         std::vector<std::string>& out) {
  // start is the first byte of a field, end the delimiter after it: "a==b=" cut at "=" gives "a"
  // and "b". Empty text, or delimiters alone, leave start at npos and add nothing.
  size_t start = text.find_first_not_of(delimiters);
  while (start != std::string::npos) {
    size_t end = text.find_first_of(delimiters, start);
    out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
  }
}

std::string CFGReader::lookup(const ProfileSections& sections, const std::string& section,
                              const std::string& key, const std::string& def) {
  // find, unlike operator[], adds no entry for an unknown section and works on a const map. A
  // stored empty value is returned as it is; def answers absence only.
  auto s = sections.find(section);
  if (s == sections.end()) return def;
  auto k = s->second.find(key);
  return k == s->second.end() ? def : k->second;
}
