// The tokens "tb" and "ud" of the old format have no value defined for
// them and nothing uses them; they are refused like any unknown token.
#include "Script/CallFormat.h"

#include <cstring>
#include <utility>

namespace {

const std::pair<const char*, CallToken> kTokens[] = {
    {"b", CallToken::b},   {"c", CallToken::c},   {"s", CallToken::s},     {"i", CallToken::i},
    {"bt", CallToken::bt}, {"si", CallToken::si}, {"usi", CallToken::usi}, {"ui", CallToken::ui},
    {"l", CallToken::l},   {"ll", CallToken::ll}, {"ul", CallToken::ul},   {"ull", CallToken::ull},
    {"d", CallToken::d},   {"f", CallToken::f},
};

bool lookUp(const std::string& text, CallToken* token) {
  for (const auto& [name, value] : kTokens) {
    if (text == name) {
      *token = value;
      return true;
    }
  }
  return false;
}

bool isTokenChar(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool parseCallFormat(const char* format, std::vector<CallToken>* tokens, std::string* refused) {
  tokens->clear();
  std::string current;
  bool afterPercent = false;
  for (const char* p = format ? format : "";; ++p) {
    if (*p != '%' && *p != '\0') {
      if (isTokenChar(*p)) current += *p;
      continue;
    }
    // Text before the first "%" may be empty; a "%" must bring a token.
    if (afterPercent || !current.empty()) {
      CallToken token;
      if (!lookUp(current, &token)) {
        *refused = afterPercent ? "%" + current : current;
        return false;
      }
      tokens->push_back(token);
    }
    if (*p == '\0') return true;
    current.clear();
    afterPercent = true;
  }
}
