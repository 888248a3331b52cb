// The built-in table of resource folders by category and kind ("Art",
// "Scene" -> "Art/Scene/"), with the tokenizer every settings parse is
// built on and the lookup every settings store shares. No file stands
// behind it.
#pragma once

#include <map>
#include <string>
#include <vector>

// Sections of keys and values, each map in byte order.
using ProfileSections = std::map<std::string, std::map<std::string, std::string>>;

class CFGReader {
 public:
  static CFGReader* instance();

  std::string get_profile_string(const std::string& section, const std::string& key,
                                 const std::string& def) const;
  // The same value with "custom/" in front.
  std::string get_profile_custom_string(const std::string& section, const std::string& key,
                                        const std::string& def) const;

  // Cuts text at any of the delimiter bytes; runs of delimiters count as one
  // and empty fields are dropped. Appends to out without clearing it.
  static void tokenize(const std::string& text, const std::string& delimiters,
                       std::vector<std::string>& out);
  // A copy of the value under section and key, or def when either is absent.
  static std::string lookup(const ProfileSections& sections, const std::string& section,
                            const std::string& key, const std::string& def);

 private:
  CFGReader();

  ProfileSections m_sc_map;
};
