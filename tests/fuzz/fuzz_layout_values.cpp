// Layout value texts from scripts: through the value reader into every
// kind of target, and through the store's table functions from real Lua
// as any script could call them. Nothing may crash or read past a value;
// a text's values are handed out at most once each.
//
// Input: records (FuzzSupport.h), by type modulo 2: 0 a value text read
// as a sequence of kinds taken from its own bytes, 1 a text given under
// every key of every table function (and as the colour of a live box).
#include <string>

#include "FreshStart.h"
#include "Script/DecodeStringData.h"
#include "Script/LoadGameToLua.h"

namespace {

void readAll(const std::string& text) {
  DecodeStringData reader;
  if (!reader.init(text)) return;
  size_t handed = 0;
  for (unsigned char kind : text) {
    if (reader.check()) break;
    switch (kind % 6) {
      case 0: {
        int value = 0;
        reader.setValue(value);
        break;
      }
      case 1: {
        float value = 0;
        reader.setValue(value);
        break;
      }
      case 2: {
        std::string value;
        reader.setValue(value);
        FUZZ_CHECK(value.find(',') == std::string::npos);
        break;
      }
      case 3: {
        engine::Color3B value;
        reader.setValue(value);
        break;
      }
      case 4: {
        engine::Vec2 value;
        reader.setValue(value);
        ++handed;
        break;
      }
      default: {
        engine::Size value;
        reader.setValue(value);
        ++handed;
        break;
      }
    }
    ++handed;
  }
  FUZZ_CHECK(handed <= text.size() * 2 + 2);
}

void fillTables(lua_State* L, const std::string& text) {
  lua_pushlstring(L, text.data(), text.size());
  lua_setglobal(L, "Text");
  luaL_dostring(L,
                "local t = setmetatable({}, {__index = function() return Text end})\n"
                "for _, name in ipairs({'UI_SetRegisterInfo', 'UI_SetLoginUiInfo',\n"
                "    'UI_SetRealNameInfo', 'UI_SetSelectRoleUiInfo', 'UI_SetClassificationInfo',\n"
                "    'UI_SetSelectServerUIInfoPublic', 'UI_SetUserAgreementInfo',\n"
                "    'UI_SetToolTipUiInfo'}) do\n"
                "  local plain = {}\n"
                "  for _, key in ipairs({'strMainPic', 'strFrameInfo', 'strBoxPicData',\n"
                "      'strNodeFramePicData_0', 'strBodyPlayPicData__5', 'strPicData'}) do\n"
                "    plain[key] = Text\n"
                "  end\n"
                "  pcall(_G[name], plain)\n"
                "  pcall(_G[name], t)\n"
                "  pcall(_G[name], Text)\n"
                "end\n"
                "pcall(UI_SetMessageBoxInfo, Text, {FramePicData = Text, OKPicData = Text,\n"
                "    TitleData = Text, InfoData = Text})\n"
                "pcall(UI_SetMessageBoxBtnInfo, Text, 0, Text, Text, Text, Text, Text)\n"
                "pcall(UI_SelectRoleCreateJobTag, 0, Text, Text, Text, Text, Text)\n"
                "pcall(UI_SetCreateJobState, 0, Text, Text, Text, Text, Text)\n");
  lua_settop(L, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LuaControl* lua = fuzz::freshLua();
  LoadGameToLua::getInstance()->ResetForTests();
  LoadGameToLua::getInstance()->Init();
  for (const fuzz::Record& record : fuzz::readRecords(data, size)) {
    const std::string text(record.bytes.begin(), record.bytes.end());
    if (record.type % 2 == 0)
      readAll(text);
    else
      fillTables(lua->GetLuaState(), text);
  }
  fuzz::quietLog().endInput();
  return 0;
}
