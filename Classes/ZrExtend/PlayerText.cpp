// Tags are cut as the rich text cuts them: from a "<" to the first ">"
// after it; a "<" without one opens no tag.
#include "ZrExtend/PlayerText.h"

#include <algorithm>
#include <vector>

#include "Base/StringHelpers.h"

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool buildsLink(const std::string& tag) {
  return startsWith(tag, "<*TouchText;") || startsWith(tag, "<*2TouchText;") ||
         startsWith(tag, "<*E");
}

}  // namespace

bool linkCallsLua(const std::string& code) {
  std::vector<std::string> pieces;
  SplitString(code, pieces, ";");
  // The first piece is the tag's own name and is passed over; the test for no pieces keeps begin()
  // + 1 from running past the end.
  return std::any_of(pieces.begin() + (pieces.empty() ? 0 : 1), pieces.end(),
                     [](const std::string& p) { return startsWith(p, "LuaEvent="); });
}

std::string plainPlayerLinks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('<', at);
    const size_t close = open == std::string::npos ? open : text.find('>', open);
    // Without a "<", close takes npos from open, so this one test covers both a missing "<" and a
    // missing ">".
    if (close == std::string::npos) {
      out.append(text, at, std::string::npos);
      break;
    }
    out.append(text, at, open - at);
    std::string tag = text.substr(open, close - open + 1);
    // The tag runs to the first ">", so it may hold further "<" characters; those are replaced
    // too, or one would open a tag with a later ">".
    if (buildsLink(tag) && linkCallsLua(tag))
      std::replace_if(
          tag.begin(), tag.end(), [](char c) { return c == '<' || c == '>'; }, '*');
    out += tag;
    at = close + 1;
  }
  return out;
}
