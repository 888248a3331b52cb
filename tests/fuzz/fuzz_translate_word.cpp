// The chat input's translation (TranslateWord) with random translate
// entries on a real edit box and random typed text, against a plain
// reading of the rule written here: the text is cut at each "[" and the
// next "]" after it, a piece the box maps becomes its markup, and every
// "[", "]", "<" and ">" of the other pieces becomes "*"; without entries
// the text stays as typed.
//
// Input: a count byte (modulo 21 entries), then for each entry a length
// byte and that many bytes for the shown token, and the same for its
// markup; the rest is the typed text. Each input meets a new director and
// script host (FreshStart.h).
#include <map>
#include <string>

#include "FreshStart.h"
#include "Script/Bindings/TranslateWord.h"
#include "Script/CppLua.h"
#include "ZrExtend/ZrEditBox.h"

namespace {

std::string reference(const std::string& text, const std::map<std::string, std::string>& map) {
  if (text.empty() || map.empty()) return text;
  std::string out;
  size_t at = 0;
  auto add = [&](const std::string& piece) {
    const auto found = map.find(piece);
    if (found != map.end()) {
      out += found->second;
      return;
    }
    for (char c : piece) out += (c == '[' || c == ']' || c == '<' || c == '>') ? '*' : c;
  };
  while (at < text.size()) {
    const size_t open = text.find('[', at);
    if (open == std::string::npos) {
      add(text.substr(at));
      break;
    }
    if (open > at) add(text.substr(at, open - at));
    const size_t close = text.find(']', open);
    if (close == std::string::npos) {
      add(text.substr(open));
      break;
    }
    add(text.substr(open, close - open + 1));
    at = close + 1;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::freshEngine();
  CppLua::destroyInstance();
  CppLua* host = CppLua::getInstance();
  size_t at = 0;
  auto byte = [&]() -> size_t { return at < size ? data[at++] : 0; };
  auto bytes = [&](size_t n) {
    std::string out;
    for (; n > 0 && at < size; --n) out.push_back(static_cast<char>(data[at++]));
    return out;
  };
  ZrEditBox* box = ZrEditBox::create();
  FUZZ_CHECK(box != nullptr);
  box->retain();
  std::map<std::string, std::string> entries;
  for (size_t n = byte() % 21; n > 0; --n) {
    const std::string shown = bytes(byte());
    const std::string code = bytes(byte());
    host->AddEditBoxEntry(box, shown, code);
    entries[shown] = code;
  }
  const std::string typed = bytes(size);
  std::string sent = typed;
  TranslateWord(sent, box);
  FUZZ_CHECK(sent == reference(typed, entries));
  box->release();
  engine::Director::getInstance()->reset();
  CppLua::destroyInstance();
  fuzz::quietLog().endInput();
  return 0;
}
