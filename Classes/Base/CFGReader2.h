// One settings file in memory: sections of keys and values, read whole when
// built and written whole on request. The format is INI-like:
//
//   [Section]
//   key=value
//
// Nothing is trimmed and there are no comments; sections and keys are kept,
// and written, in byte order. Parse rules are at _prase.
#pragma once

#include <string>

#include "Base/CFGReader.h"

class CFGReader2 {
 public:
  // A null path or a file that cannot be read gives an empty store.
  explicit CFGReader2(const char* path);

  // Parses a zero-terminated text into the store.
  void _prase(const char* text);

  // A copy of the stored value, or def (which is not stored).
  std::string get_profile_string(const std::string& section, const std::string& key,
                                 const std::string& def) const;
  // In memory only. A section, key or value holding a line feed, a carriage
  // return or a NUL is refused with one log line: written out, it would
  // read back as other settings or cut off the rest of the file.
  void set_profile_string(const std::string& section, const std::string& key,
                          const std::string& value);

  // Replaces the file with the whole store through the file utilities'
  // replaceFile, so a failed or interrupted write leaves the old file
  // whole. A failure is logged and gives false.
  bool write(const std::string& path) const;

 private:
  using Section = ProfileSections::mapped_type;

  void parseSection(const std::string& piece);
  std::string text() const;

  ProfileSections m_sc_map;
};
