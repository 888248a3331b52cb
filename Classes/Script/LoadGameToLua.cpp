#include "Script/LoadGameToLua.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Base/StringHelpers.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/MarkupNumbers.h"

namespace {

// A table field's text, as LuaGetString reads an argument.
std::string fieldText(lua_State* L, int table, const char* key) {
  lua_getfield(L, table, key);
  std::string text = LuaGetString(L, -1);
  lua_pop(L, 1);
  return text;
}

// The comma-separated values of a field, when there are exactly `count`.
bool fieldValues(lua_State* L, int table, const char* key, size_t count,
                 std::vector<std::string>& values) {
  const std::string text = fieldText(L, table, key);
  if (text.empty()) return false;
  values.clear();
  SplitString(text, values, ",");
  return values.size() == count;
}

float number(const std::string& text) { return static_cast<float>(markupInt(text)); }

// Record colours are "(r|g|b)"; a part not scanned keeps what the scratch
// held, the colour scanned before it in the same call.
engine::Color3B scanColour(const std::string& text, int scratch[3]) {
  std::sscanf(text.c_str(), "(%d|%d|%d)", &scratch[0], &scratch[1], &scratch[2]);
  return {static_cast<uint8_t>(scratch[0]), static_cast<uint8_t>(scratch[1]),
          static_cast<uint8_t>(scratch[2])};
}

// A button's or the check box's "picture,font size,colour,x,y".
void readControl(const std::vector<std::string>& v, int scratch[3], std::string& picture,
                 int& fontSize, engine::Color3B& colour, engine::Vec2& position) {
  picture = v[0];
  fontSize = markupInt(v[1]);
  colour = scanColour(v[2], scratch);
  position = {number(v[3]), number(v[4])};
}

// UI_SetMessageBoxInfo(index, table): the whole record from the table;
// a part that is missing or has the wrong count of values gets its default.
int cc_LuaSetMessageBoxInfo(lua_State* L) {
  const int index = LuaGetInt(L, 1);
  if (index < 0 || index >= LoadGameToLua::kMsgBoxRecords) return 0;
  const int table = lua_gettop(L);
  if (!lua_istable(L, table)) return 0;
  sMsgBoxPicData r;
  int scratch[3] = {255, 255, 255};
  std::vector<std::string> v;
  if (fieldValues(L, table, "FramePicData", 3, v)) {
    r.strFramePic = v[0];
    r.szFrameSize = {number(v[1]), number(v[2])};
  }
  if (fieldValues(L, table, "OKPicData", 5, v))
    readControl(v, scratch, r.strOKBtnPic, r.iOKFontSize, r.c3OKColor, r.ptOKPos);
  if (fieldValues(L, table, "CancelPicData", 5, v))
    readControl(v, scratch, r.strCancelBtnPic, r.iCancelFontSize, r.c3CancelColor, r.ptCancelPos);
  if (fieldValues(L, table, "CheckPicData", 5, v))
    readControl(v, scratch, r.strCheckPic, r.iCheckFontSize, r.c3CheckColor, r.ptCheckPos);
  if (fieldValues(L, table, "TitleData", 5, v)) {
    r.iTitleFontSize = markupInt(v[0]);
    r.iTitleStyle = markupInt(v[1]);
    r.c3TitleColor = scanColour(v[2], scratch);
    r.ptTitlePos = {number(v[3]), number(v[4])};
  }
  if (fieldValues(L, table, "InfoData", 6, v)) {
    r.iInfoLenth = markupInt(v[0]);
    r.iInfoStyleX = markupInt(v[1]);
    r.iInfoStyleY = markupInt(v[2]);
    r.ptInfoPos = {number(v[3]), number(v[4])};
    r.iInfoFountSize = markupInt(v[5]);
  }
  LoadGameToLua::getInstance()->SetMessageBoxUIPicData(&r, index);
  return 0;
}

// UI_SetToolTipUiInfo(table): the notice's record, set even when empty.
int cc_LuaSetToolTipUiInfo(lua_State* L) {
  sToolTipPicData r;
  if (lua_istable(L, 1)) r.strPicData = fieldText(L, 1, "strPicData");
  LoadGameToLua::getInstance()->SetToolTipUIPicData(&r);
  return 0;
}

}  // namespace

LoadGameToLua* LoadGameToLua::getInstance() {
  static LoadGameToLua instance;
  return &instance;
}

LoadGameToLua::LoadGameToLua() { setLayoutRecordSource(this); }

LoadGameToLua::~LoadGameToLua() { setLayoutRecordSource(nullptr); }

void LoadGameToLua::Init() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("UI_SetMessageBoxInfo", cc_LuaSetMessageBoxInfo);
  lua->RegFunc("UI_SetToolTipUiInfo", cc_LuaSetToolTipUiInfo);
}

const sMsgBoxPicData* LoadGameToLua::GetMessageBoxUIPicData(int index) const {
  if (index < 0 || index >= kMsgBoxRecords) return nullptr;
  return &m_MsgBoxPicData[static_cast<size_t>(index)];
}

void LoadGameToLua::SetMessageBoxUIPicData(const sMsgBoxPicData* record, int index) {
  if (!record || index < 0 || index >= kMsgBoxRecords) return;
  m_MsgBoxPicData[static_cast<size_t>(index)] = *record;
}

void LoadGameToLua::SetToolTipUIPicData(const sToolTipPicData* record) {
  if (!record) return;
  m_ToolTipUIData.bSet = true;
  m_ToolTipUIData.strPicData = record->strPicData;
}
