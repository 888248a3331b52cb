// The front-end screens' texts in "ClientConfig.cfg". Its format cuts a
// line at "[", "]" and "=" and holds one line per key, so a text with any
// of them or a line break cannot come back whole: it is not stored, one
// line is logged, and the caller goes on.
#pragma once

#include <string>

// True when stored.
bool storeGeneralText(const std::string& key, const std::string& value);
bool isStorableConfigText(const std::string& text);
