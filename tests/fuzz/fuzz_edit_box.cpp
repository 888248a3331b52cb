// The edit box over any typed bytes: keyboard deliveries, texts set from
// code and maximum lengths in any order, and presses that tell a Lua
// function the text. The box must always hold well-formed UTF-8 of at
// most its maximum length in characters, its label must show that text,
// and each press must call the function once with it (up to a U+0000,
// where the script host's text argument ends).
//
// Input: records (FuzzSupport.h), by type modulo 4: 0 the bytes typed in
// one delivery, 1 the bytes set as the text, 2 the first byte minus one as
// the maximum length (-1 for an empty record), 3 a press on the box.
// Each input meets a new director, Lua state and script host (FreshStart.h).
#include <string>

#include "FreshStart.h"
#include "ZrExtend/ZrEditBox.h"
#include "ZrExtend/ZrScale9Sprite.h"
#include "platform/engine/Utf.h"
#include "platform/engine/label/Label.h"

namespace {

const char* kScript = "function Enter(box, text) Got = text; Heard = (Heard or 0) + 1 end";

int heard(lua_State* L) {
  lua_getglobal(L, "Heard");
  const int n = static_cast<int>(lua_tointeger(L, -1));
  lua_pop(L, 1);
  return n;
}

std::string got(lua_State* L) {
  lua_getglobal(L, "Got");
  size_t length = 0;
  const char* text = lua_tolstring(L, -1, &length);
  std::string out = text ? std::string(text, length) : std::string();
  lua_pop(L, 1);
  return out;
}

void checkHeld(const ZrEditBox* box) {
  const std::string& text = box->getText();
  std::u32string letters;
  FUZZ_CHECK(engine::utf8ToUtf32(text, letters));
  FUZZ_CHECK(box->getMaxLength() <= 0 || letters.size() <= size_t(box->getMaxLength()));
  FUZZ_CHECK(box->getTextRenderer()->getString() == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Scene* scene = fuzz::freshEngine();
  LuaControl* lua = fuzz::freshLua();
  CppLua::getInstance();
  lua_State* L = lua->GetLuaState();
  FUZZ_CHECK(luaL_dostring(L, kScript) == 0);
  ZrEditBox* box = ZrEditBox::create(engine::Size(200, 40), ZrScale9Sprite::create(),
                                     ZrScale9Sprite::create(), ZrScale9Sprite::create());
  FUZZ_CHECK(box != nullptr);
  box->setPosition(engine::Vec2(300, 300));
  box->SetLuaClickEvent("Enter");
  scene->addChild(box);
  box->openKeyboard();
  for (const fuzz::Record& r : fuzz::readRecords(data, size)) {
    const std::string bytes(r.bytes.begin(), r.bytes.end());
    switch (r.type % 4) {
      case 0:
        FUZZ_CHECK(engine::ui::EditBox::typeText(bytes));
        break;
      case 1:
        box->setText(bytes);
        break;
      case 2:
        box->setMaxLength(bytes.empty() ? -1 : static_cast<int>(r.bytes[0]) - 1);
        break;
      default: {
        const int before = heard(L);
        const std::string text = box->getText();
        engine::Director::getInstance()->getTouchInput()->tap(1, engine::Vec2(300, 300));
        FUZZ_CHECK(heard(L) == before + 1);
        FUZZ_CHECK(got(L) == text.substr(0, text.find('\0')));
        FUZZ_CHECK(box->isKeyboardOpen());
      }
    }
    checkHeld(box);
  }
  engine::Director::getInstance()->reset();
  fuzz::quietLog().endInput();
  return 0;
}
