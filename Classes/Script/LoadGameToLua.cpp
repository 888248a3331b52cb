/*
 * Takes layout data from Lua calls and keeps it in one store that the native screens read. Init
 * binds each global name to a C function, which reads its arguments or a table and hands a record
 * or plain values to a setter or an add method that copies them. The live-box functions differ:
 * they change an open message box directly and leave the store alone. Table texts are stored
 * undecoded, except for message box records, which are parsed here into numbers, sizes and
 * colours. The store is built by the first getInstance call, and its constructor makes it the
 * layout source, so the overlays cannot find it before then.
 */
#include "Script/LoadGameToLua.h"

#include <string>
#include <utility>
#include <vector>

#include "Base/StringHelpers.h"
#include "Base/TextEncoding.h"
#include "GameUI/MessageBoxUi.h"
#include "Script/DecodeStringData.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/MarkupNumbers.h"

namespace {

// A table field's text, as LuaGetString reads an argument.
std::string fieldText(lua_State* L, int table, const char* key) {
  // Pushes the field's value on top of the stack. The callers pass a positive table index, so it
  // still names the table after the push.
  lua_getfield(L, table, key);
  // The text is held in a std::string before the pop, because Lua may free the value once it has
  // left the stack.
  std::string text = LuaGetString(L, -1);
  lua_pop(L, 1);
  return text;
}

// The comma-separated values of a field, when there are exactly `count`.
bool fieldValues(lua_State* L, int table, const char* key, size_t count,
                 std::vector<std::string>& values) {
  // An empty or missing field returns false before values is touched. After any false result
  // values may hold an earlier field's parts or the rejected ones, so callers read it only on
  // true.
  const std::string text = fieldText(L, table, key);
  if (text.empty()) return false;
  // The caller reuses one vector for all its fields, so the parts of the field before must go
  // before the split.
  values.clear();
  SplitString(text, values, ",");
  // The match is exact: with a count of 5, both four and six values are refused, and the whole
  // field falls back to its default instead of being used in part.
  return values.size() == count;
}

// Goes through an integer, so sizes and positions read from a record's text are whole numbers.
float number(const std::string& text) { return static_cast<float>(markupInt(text)); }

// Record colours are "(r|g|b)"; a part not scanned keeps what the scratch
// held, the colour scanned before it in the same call.
engine::Color3B scanColour(const std::string& text, engine::Color3B& scratch) {
  // The scratch is both the fallback and the output, so each call also sets what the next call
  // falls back to.
  DecodeStringData::toColour(text, scratch);
  return scratch;
}

// A button's or the check box's "picture,font size,colour,x,y".
void readControl(const std::vector<std::string>& v, engine::Color3B& scratch, std::string& picture,
                 int& fontSize, engine::Color3B& colour, engine::Vec2& position) {
  // Indexes v without a check, so v must hold five values, which fieldValues with a count of 5
  // ensures. The colour uses bars inside its brackets, so the comma split keeps it as one value:
  // "p,18,(255|0|0),40,60" gives picture p, font size 18, red, and position 40, 60.
  picture = v[0];
  fontSize = markupInt(v[1]);
  colour = scanColour(v[2], scratch);
  position = {number(v[3]), number(v[4])};
}

// The table a table function reads is its last argument; without one the
// call is a script error and the record stays as it was.
int tableArgument(lua_State* L, const char* function) {
  // Taking the last argument lets scripts pass others before the table; those are not read. The
  // zero check comes first because 0 is not a valid stack index. luaL_error does not return and
  // may jump past destructors, so the callers use this before they create any C++ object that owns
  // memory.
  const int top = lua_gettop(L);
  if (top == 0 || !lua_istable(L, top))
    luaL_error(L, "%s: the last argument must be a table", function);
  return top;
}

// Pairs a Lua key with a pointer to the string member it fills, so one loop can serve records of
// different types. A flag such as bSet is not a string and cannot be listed.
template <class Record>
using TextFields = std::vector<std::pair<const char*, std::string Record::*>>;

// Every field from its key, in the record's order; a missing key, or a
// value neither text nor number, leaves the field empty.
template <class Record>
Record recordFromTable(lua_State* L, int table, const TextFields<Record>& fields) {
  // Strings not listed in fields, and bSet, keep the struct's own initial values. The flag is
  // turned on later, by the store's setter.
  Record record;
  for (const auto& [key, member] : fields) record.*member = fieldText(L, table, key);
  return record;
}

// UI_SetMessageBoxInfo(index, table): the whole record from the table;
// a part that is missing or has the wrong count of values gets its default.
int cc_LuaSetMessageBoxInfo(lua_State* L) {
  // A bad index or a last argument that is not a table ends the call quietly and leaves the stored
  // record alone, where the functions using tableArgument raise a script error.
  const int index = LuaGetInt(L, 1);
  if (index < 0 || index >= LoadGameToLua::kMsgBoxRecords) return 0;
  const int table = lua_gettop(L);
  if (!lua_istable(L, table)) return 0;
  // Starts from the struct's defaults, not from the stored record, so a second call for the same
  // index does not keep parts that only the first call gave.
  sMsgBoxPicData r;
  // The fallback colour starts white and is carried through the OK, Cancel, Check and Title fields
  // in that order. Reordering these blocks can change a colour that is only partly given.
  engine::Color3B scratch{255, 255, 255};
  std::vector<std::string> v;
  // "a,300,200" gives picture a and a frame of 300 by 200; "a,300" has only two values, so picture
  // and size both keep their defaults.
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
  // The title has a style where the controls have a picture, and its font size comes first, so
  // readControl does not fit this layout.
  if (fieldValues(L, table, "TitleData", 5, v)) {
    r.iTitleFontSize = markupInt(v[0]);
    r.iTitleStyle = markupInt(v[1]);
    r.c3TitleColor = scanColour(v[2], scratch);
    r.ptTitlePos = {number(v[3]), number(v[4])};
  }
  // Six values: length, two styles, x, y, and the font size last. There is no colour here, so the
  // scratch is not involved.
  if (fieldValues(L, table, "InfoData", 6, v)) {
    r.iInfoLenth = markupInt(v[0]);
    r.iInfoStyleX = markupInt(v[1]);
    r.iInfoStyleY = markupInt(v[2]);
    r.ptInfoPos = {number(v[3]), number(v[4])};
    r.iInfoFountSize = markupInt(v[5]);
  }
  // The setter copies the record, so passing the address of a local is enough.
  LoadGameToLua::getInstance()->SetMessageBoxUIPicData(&r, index);
  return 0;
}

// The live-box functions act only on a live message box.
MessageBoxUi* liveBox(lua_State* L) { return lua_get_objcet_as<MessageBoxUi>(L, 1); }

// Raises small values to the floor and has no upper limit: atLeast(40, 100) gives 100,
// atLeast(250, 100) gives 250.
int atLeast(int value, int floor) { return value <= floor ? floor : value; }
// A style outside 0 to 2 becomes 0 rather than the nearest valid one, so 3 gives 0 and not 2.
int styleOf(int style) { return style >= 0 && style <= 2 ? style : 0; }
// Live colours go through colorOfText after conversion from GBK to UTF-8, not through the
// "(r|g|b)" scan of the stored records, so no colour carries over from an earlier call.
engine::Color3B liveColour(lua_State* L, int index) {
  return colorOfText(GBKToUTF8(LuaGetString(L, index)));
}
// Takes y from the argument right after x, so the two must stay adjacent in each function's
// argument list.
engine::Vec2 livePosition(lua_State* L, int x) {
  return {static_cast<float>(LuaGetInt(L, x)), static_cast<float>(LuaGetInt(L, x + 1))};
}

// Arguments after the box are picture, width and height. Both sides are raised to at least 100, so
// 60 by 240 becomes 100 by 240.
int cc_LuaSetMessageBoxFrameInfo(lua_State* L) {
  MessageBoxUi* box = liveBox(L);
  if (!box) return 0;
  const float width = static_cast<float>(atLeast(LuaGetInt(L, 3), 100));
  const float height = static_cast<float>(atLeast(LuaGetInt(L, 4), 100));
  box->SetFrameInfo(LuaGetString(L, 2), {width, height});
  return 0;
}

// Argument 2 selects the button and is passed on as given. The rest are picture, a size of at
// least 10, colour, x and y, which is not the order SetBtnInfo takes them in.
int cc_LuaSetMessageBoxBtnInfo(lua_State* L) {
  MessageBoxUi* box = liveBox(L);
  if (!box) return 0;
  box->SetBtnInfo(LuaGetInt(L, 2), LuaGetString(L, 3), livePosition(L, 6),
                  atLeast(LuaGetInt(L, 4), 10), liveColour(L, 5));
  return 0;
}

// Has the layout of the button call without the selector, so each argument sits one place earlier
// and the position starts at 5.
int cc_LuaSetMessageBoxCheckInfo(lua_State* L) {
  MessageBoxUi* box = liveBox(L);
  if (!box) return 0;
  box->SetCheckInfo(LuaGetString(L, 2), livePosition(L, 5), atLeast(LuaGetInt(L, 3), 10),
                    liveColour(L, 4));
  return 0;
}

// Arguments after the box are a size of at least 10, a style, a colour, then x and y.
int cc_LuaSetMessageBoxTitleInfo(lua_State* L) {
  MessageBoxUi* box = liveBox(L);
  if (!box) return 0;
  box->SetTitleInfo(livePosition(L, 5), atLeast(LuaGetInt(L, 2), 10), styleOf(LuaGetInt(L, 3)),
                    liveColour(L, 4));
  return 0;
}

int cc_LuaSetMessageBoxTextInfo(lua_State* L) {
  MessageBoxUi* box = liveBox(L);
  if (!box) return 0;
  // The Size carries the two styles in its width and height; it is not a dimension. Each one is
  // checked on its own, so 1 and 7 give 1 and 0.
  const engine::Size styles(static_cast<float>(styleOf(LuaGetInt(L, 3))),
                            static_cast<float>(styleOf(LuaGetInt(L, 4))));
  // The lower limit here is 50, not the 10 used for the buttons, the check box and the title.
  box->SetMessageInfo(livePosition(L, 5), atLeast(LuaGetInt(L, 2), 50), styles);
  return 0;
}

int cc_LuaSetRegisterInfo(lua_State* L) {
  const int table = tableArgument(L, "UI_SetRegisterInfo");
  // Built once, on the first call that passes the table check. It holds only keys and member
  // pointers, nothing from a call, so sharing it between calls is fine.
  static const TextFields<RegisterPicData> fields = {
      {"strFrameInfo", &RegisterPicData::strFrameInfo},
      {"strEditAcountInfo", &RegisterPicData::strEditAcountInfo},
      {"strEditPassWordInfo", &RegisterPicData::strEditPassWordInfo},
      {"strBtnRegistInfo", &RegisterPicData::strBtnRegistInfo},
      {"strBtnCloseInfo", &RegisterPicData::strBtnCloseInfo},
      {"strBtnRandInfo", &RegisterPicData::strBtnRandInfo}};
  const RegisterPicData record = recordFromTable(L, table, fields);
  // Replaces the whole stored record, so a key left out of this table clears any text an earlier
  // call stored for it.
  LoadGameToLua::getInstance()->SetRegisterUIPicData(&record);
  return 0;
}

int cc_LuaSetLoginUiInfo(lua_State* L) {
  const int table = tableArgument(L, "UI_SetLoginUiInfo");
  using R = LoginUIPicData;
  // Each key must match the script's spelling exactly. A new text needs both a member in the
  // struct and a line here, or it stays empty whatever the script sends.
  static const TextFields<R> fields = {{"strMainPicAndTime", &R::strMainPicAndTime},
                                       {"strBoxPicData", &R::strBoxPicData},
                                       {"strAccountPicData", &R::strAccountPicData},
                                       {"strPassWordPicData", &R::strPassWordPicData},
                                       {"strLoginBtnPicData", &R::strLoginBtnPicData},
                                       {"strRegisterPicData", &R::strRegisterPicData},
                                       {"strChangeWordPicData", &R::strChangeWordPicData},
                                       {"strSaveUserPicData", &R::strSaveUserPicData},
                                       {"strAutoLoginPicData", &R::strAutoLoginPicData},
                                       {"strAutoLoginWelconeData", &R::strAutoLoginWelconeData},
                                       {"strAutoLoginLoginUserData", &R::strAutoLoginLoginUserData},
                                       {"strAutoLoginInfoData", &R::strAutoLoginInfoData},
                                       {"strAutoLoginBackData", &R::strAutoLoginBackData},
                                       {"strCheckPKPicData", &R::strCheckPKPicData},
                                       {"strNoticeHealth", &R::strNoticeHealth},
                                       {"strNoticeHealthData", &R::strNoticeHealthData}};
  const R record = recordFromTable(L, table, fields);
  LoadGameToLua::getInstance()->SetLoginUIPicData(&record);
  return 0;
}

int cc_LuaLoginCreateEffect(lua_State* L) {
  // Argument 1 is not read; the values start at 2. Each call appends one effect, so a script that
  // runs twice adds its effects twice.
  LoadGameToLua::getInstance()->AddLoginEffectData(LuaGetString(L, 2), LuaGetInt(L, 3),
                                                   LuaGetInt(L, 4));
  return 0;
}

// Arguments from 2 on are the closed picture, the open picture, x, y and the play time. The store
// has a single door, so a later call replaces the earlier one.
int cc_LuaLoginCreateDoor(lua_State* L) {
  const engine::Vec2 position(static_cast<float>(LuaGetInt(L, 4)),
                              static_cast<float>(LuaGetInt(L, 5)));
  LoadGameToLua::getInstance()->AddLoginDoorData(LuaGetString(L, 2), LuaGetString(L, 3), position,
                                                 LuaGetInt(L, 6));
  return 0;
}

// The real-name record starts empty here, not from the form's defaults: a
// key the table lacks leaves its text empty.
int cc_LuaSetRealNameUIInfo(lua_State* L) {
  const int table = tableArgument(L, "UI_SetRealNameInfo");
  RealNameUIData record;
  record.strMainPic = fieldText(L, table, "strMainPic");
  record.strCloseBtn = fieldText(L, table, "strCloseBtn");
  record.strSendBtn = fieldText(L, table, "strSendBtn");
  record.strNameEditBox = fieldText(L, table, "strNameEditBox");
  record.strSFZEditBox = fieldText(L, table, "strSFZEditBox");
  // All five texts are replaced together. The form's built-in layout is then gone from the store
  // until ResetForTests brings it back.
  LoadGameToLua::getInstance()->SetRealNameUIData(&record);
  return 0;
}

// Array fields have one key per element: "name_i" ("name__i" for the body
// plays, as the scripts spell them).
template <size_t N>
void arrayFromTable(lua_State* L, int table, const char* name, const char* separator,
                    std::array<std::string, N>& out) {
  // Element numbers start at 0: with N of 3 and separator "_", strNodeNameData is read from
  // strNodeNameData_0 to strNodeNameData_2. The temporary key string lives until the end of the
  // full statement, so its c_str stays valid during fieldText.
  for (size_t i = 0; i < N; ++i)
    out[i] = fieldText(L, table, (std::string(name) + separator + std::to_string(i)).c_str());
}

int cc_LuaSetSelectRoleUiInfo(lua_State* L) {
  const int table = tableArgument(L, "UI_SetSelectRoleUiInfo");
  using R = sSelectRoleLayerPicData;
  R record;
  record.strMainFramePicData = fieldText(L, table, "strMainFramePicData");
  // The number of keys read comes from the array's size in the struct, so enlarging an array there
  // also makes this read more keys.
  arrayFromTable(L, table, "strNodeFramePicData", "_", record.strNodeFramePicData);
  arrayFromTable(L, table, "strNodeNameData", "_", record.strNodeNameData);
  arrayFromTable(L, table, "strNodeLevelData", "_", record.strNodeLevelData);
  arrayFromTable(L, table, "strBodyPosData", "_", record.strBodyPosData);
  arrayFromTable(L, table, "strShadowPicData", "_", record.strShadowPicData);
  // Reads strBodyPlayPicData__0 to strBodyPlayPicData__5. With a single underscore the lookups
  // would miss and leave the texts empty.
  arrayFromTable(L, table, "strBodyPlayPicData", "__", record.strBodyPlayPicData);
  static const TextFields<R> fields = {{"strSelectUIFramePicData", &R::strSelectUIFramePicData},
                                       {"strEnterPicData", &R::strEnterPicData},
                                       {"strBtnRemoveRolePicData", &R::strBtnRemoveRolePicData},
                                       {"strBtnRegainRolePicData", &R::strBtnRegainRolePicData},
                                       {"strBtnCreateRolePicData", &R::strBtnCreateRolePicData},
                                       {"strBtnQuitPicData", &R::strBtnQuitPicData},
                                       {"strNewRoleActPosData", &R::strNewRoleActPosData},
                                       {"strCreateUIFramePicData", &R::strCreateUIFramePicData},
                                       {"strCreateWarriorPicData", &R::strCreateWarriorPicData},
                                       {"strCreateMagicPicData", &R::strCreateMagicPicData},
                                       {"strCreateTaoistPicData", &R::strCreateTaoistPicData},
                                       {"strCreateBoyPicData", &R::strCreateBoyPicData},
                                       {"strCreateGirlPicData", &R::strCreateGirlPicData},
                                       {"strEditNameSizeData", &R::strEditNameSizeData},
                                       {"strCreateOKPicData", &R::strCreateOKPicData},
                                       {"strCreateCancelPicData", &R::strCreateCancelPicData},
                                       {"strCreateRandNameData", &R::strCreateRandNameData}};
  // Fills the record in place. recordFromTable would return a fresh one and lose the arrays read
  // above.
  for (const auto& [key, member] : fields) record.*member = fieldText(L, table, key);
  LoadGameToLua::getInstance()->SetSelectRolePlayerUIPicData(&record);
  return 0;
}

int cc_LuaSelectRoleCreateEffect(lua_State* L) {
  // Same arguments as the login effect, but added to the role selection screen's own list.
  LoadGameToLua::getInstance()->AddSelectRoleEffectData(LuaGetString(L, 2), LuaGetInt(L, 3),
                                                        LuaGetInt(L, 4));
  return 0;
}

int cc_LuaSelectRoleCreateClickEffect(lua_State* L) {
  // Arguments from 2 on are picture, x, y, z order and speed. The last two are plain integers side
  // by side, so swapping them would compile without complaint.
  LoadGameToLua::getInstance()->AddTouchRoleEffectData(
      LuaGetString(L, 2), LuaGetInt(L, 3), LuaGetInt(L, 4), LuaGetInt(L, 5), LuaGetInt(L, 6));
  return 0;
}

int cc_LuaSelectRoleCreateJobTag(lua_State* L) {
  sTouchRoleFlagData record;
  record.iDir = LuaGetInt(L, 2);
  record.iOffsetX = LuaGetInt(L, 3);
  record.iOffsetY = LuaGetInt(L, 4);
  // Read as a Lua number, not through LuaGetInt, so a fraction survives: 0.25 stays 0.25.
  record.fChangeWait = static_cast<float>(lua_tonumber(L, 5));
  // Arguments 6 to 8 are the first marks and 9 to 11 the second, each set in the order warrior,
  // master, taoist.
  record.strWarriorFlag_1 = LuaGetString(L, 6);
  record.strMasterFlag_1 = LuaGetString(L, 7);
  record.strTaoistFlag_1 = LuaGetString(L, 8);
  record.strWarriorFlag_2 = LuaGetString(L, 9);
  record.strMasterFlag_2 = LuaGetString(L, 10);
  record.strTaoistFlag_2 = LuaGetString(L, 11);
  LoadGameToLua::getInstance()->SetTouchRoleFlagUIPicData(&record);
  return 0;
}

int cc_LuaSetCreateJobState(lua_State* L) {
  // With any other number of arguments the call does nothing, so the five states change together
  // or not at all.
  if (lua_gettop(L) != 6) return 0;
  JobStates states;
  // Argument 2 goes to state 0 and argument 6 to state 4; argument 1 is not read. In Lua only
  // false and nil count as false, so passing the number 0 turns a state on.
  for (int i = 0; i < 5; ++i) states[static_cast<size_t>(i)] = lua_toboolean(L, i + 2) != 0;
  LoadGameToLua::getInstance()->SetJobState(states);
  return 0;
}

// Kept for the scripts that call them; their screens take nothing yet.
int cc_LuaSetGameLoadingUiInfo(lua_State* L) {
  // The text is read and dropped; nothing reaches the store.
  LuaGetString(L, 1);
  return 0;
}

int cc_LuaSetGameBarUiInfo(lua_State* L) {
  LuaGetString(L, 1);
  return 0;
}

// Reads no argument and stores nothing. The server list's record is filled by the Public function
// that follows.
int cc_LuaSetSelectServerUIInfo(lua_State*) { return 0; }

int cc_LuaSetSelectServerUIInfoPublic(lua_State* L) {
  const int table = tableArgument(L, "UI_SetSelectServerUIInfoPublic");
  using R = SelectServerUIPicData;
  // Lua keys are case-sensitive: strbtnClassification has a small b, unlike the other button keys.
  static const TextFields<R> fields = {{"strMainPic", &R::strMainPic},
                                       {"strBtnOKPicData", &R::strBtnOKPicData},
                                       {"strBtnBackPicData", &R::strBtnBackPicData},
                                       {"strGameListData", &R::strGameListData},
                                       {"strGameItemData", &R::strGameItemData},
                                       {"strServerListData", &R::strServerListData},
                                       {"strServerItemData", &R::strServerItemData},
                                       {"strServerState_1_Data", &R::strServerState_1_Data},
                                       {"strServerState_2_Data", &R::strServerState_2_Data},
                                       {"strbtnClassification", &R::strbtnClassification},
                                       {"strBtnUserAgreement", &R::strBtnUserAgreement}};
  const R record = recordFromTable(L, table, fields);
  LoadGameToLua::getInstance()->SetSelectServerUIPicData(&record);
  return 0;
}

int cc_LuaSetClassificationInfo(lua_State* L) {
  const int table = tableArgument(L, "UI_SetClassificationInfo");
  using R = ClassificationData;
  // strWord is not listed, so it stays empty in the stored record.
  static const TextFields<R> fields = {{"strMainPic", &R::strMainPic},
                                       {"strBtnClose", &R::strBtnClose},
                                       {"strScrollView", &R::strScrollView}};
  const R record = recordFromTable(L, table, fields);
  LoadGameToLua::getInstance()->SetClassificationData(&record);
  return 0;
}

int cc_LuaSetUserAgreementInfo(lua_State* L) {
  const int table = tableArgument(L, "UI_SetUserAgreementInfo");
  using R = UserAgreementData;
  // These are the same three keys as for the classification window, but they go to a separate
  // record, so the two windows are laid out independently.
  static const TextFields<R> fields = {{"strMainPic", &R::strMainPic},
                                       {"strBtnClose", &R::strBtnClose},
                                       {"strScrollView", &R::strScrollView}};
  const R record = recordFromTable(L, table, fields);
  LoadGameToLua::getInstance()->SetUserAgreementData(&record);
  return 0;
}

// UI_SetToolTipUiInfo(table): the notice's record, set even when empty.
int cc_LuaSetToolTipUiInfo(lua_State* L) {
  sToolTipPicData r;
  // Looks at argument 1 only, and anything but a table leaves the text empty without a script
  // error. The setter still marks the record as set.
  if (lua_istable(L, 1)) r.strPicData = fieldText(L, 1, "strPicData");
  LoadGameToLua::getInstance()->SetToolTipUIPicData(&r);
  return 0;
}

}  // namespace

LoadGameToLua* LoadGameToLua::getInstance() {
  // Built on the first call and destroyed at process exit, so the returned pointer is never null.
  static LoadGameToLua instance;
  return &instance;
}

LoadGameToLua::LoadGameToLua() { setLayoutRecordSource(this); }

// Withdraws the pointer given in the constructor, so that the layout source does not go on naming
// a destroyed store.
LoadGameToLua::~LoadGameToLua() { setLayoutRecordSource(nullptr); }

void LoadGameToLua::Init() {
  // The loop below walks the array by its size, so there is no null end entry as luaL_Reg lists
  // often have; adding one would pass a null name to RegFunc.
  static const luaL_Reg functions[] = {
      {"UI_SetMessageBoxInfo", cc_LuaSetMessageBoxInfo},
      {"UI_SetMessageBoxFrameInfo", cc_LuaSetMessageBoxFrameInfo},
      {"UI_SetMessageBoxBtnInfo", cc_LuaSetMessageBoxBtnInfo},
      {"UI_SetMessageBoxCheckInfo", cc_LuaSetMessageBoxCheckInfo},
      {"UI_SetMessageBoxTitleInfo", cc_LuaSetMessageBoxTitleInfo},
      {"UI_SetMessageBoxTextInfo", cc_LuaSetMessageBoxTextInfo},
      {"UI_SetRegisterInfo", cc_LuaSetRegisterInfo},
      {"UI_SetLoginUiInfo", cc_LuaSetLoginUiInfo},
      {"UI_LoginCreateEffect", cc_LuaLoginCreateEffect},
      {"UI_LoginCreateDoor", cc_LuaLoginCreateDoor},
      {"UI_SetRealNameInfo", cc_LuaSetRealNameUIInfo},
      {"UI_SetSelectRoleUiInfo", cc_LuaSetSelectRoleUiInfo},
      {"UI_SelectRoleCreateEffect", cc_LuaSelectRoleCreateEffect},
      {"UI_SelectRoleCreateClickEffect", cc_LuaSelectRoleCreateClickEffect},
      {"UI_SelectRoleCreateJobTag", cc_LuaSelectRoleCreateJobTag},
      {"UI_SetCreateJobState", cc_LuaSetCreateJobState},
      {"UI_SetGameLoadingUiInfo", cc_LuaSetGameLoadingUiInfo},
      {"UI_SetGameBarUiInfo", cc_LuaSetGameBarUiInfo},
      {"UI_SetSelectServerUIInfo", cc_LuaSetSelectServerUIInfo},
      {"UI_SetSelectServerUIInfoPublic", cc_LuaSetSelectServerUIInfoPublic},
      {"UI_SetClassificationInfo", cc_LuaSetClassificationInfo},
      {"UI_SetUserAgreementInfo", cc_LuaSetUserAgreementInfo},
      {"UI_SetToolTipUiInfo", cc_LuaSetToolTipUiInfo},
  };
  LuaControl* lua = LuaControl::GetInstance();
  for (const luaL_Reg& function : functions) lua->RegFunc(function.name, function.func);
}

const sMsgBoxPicData* LoadGameToLua::GetMessageBoxUIPicData(int index) const {
  // Null means only that the index is outside 0 to 2. A record no script has filled still gives a
  // pointer, to its default values.
  if (index < 0 || index >= kMsgBoxRecords) return nullptr;
  return &m_MsgBoxPicData[static_cast<size_t>(index)];
}

void LoadGameToLua::SetMessageBoxUIPicData(const sMsgBoxPicData* record, int index) {
  if (!record || index < 0 || index >= kMsgBoxRecords) return;
  // A plain copy that turns on no flag, unlike the setters that go through copySet.
  m_MsgBoxPicData[static_cast<size_t>(index)] = *record;
}

void LoadGameToLua::SetToolTipUIPicData(const sToolTipPicData* record) {
  if (!record) return;
  // Turned on even for an empty text, so a reader can tell an empty notice record from one never
  // given.
  m_ToolTipUIData.bSet = true;
  m_ToolTipUIData.strPicData = record->strPicData;
}

namespace {

template <class Record>
void copySet(Record& into, const Record* record) {
  // Given null, both the old record and its flag stay as they were.
  if (!record) return;
  into = *record;
  // Must come after the copy, which brings over the given record's own flag; that is still false
  // in the records built from Lua tables.
  into.bSet = true;
}

}  // namespace

void LoadGameToLua::SetLoginUIPicData(const LoginUIPicData* record) {
  copySet(m_LoginUIPicData, record);
}

void LoadGameToLua::SetRealNameUIData(const RealNameUIData* record) {
  // This record has no bSet member, so copySet would not compile for it.
  if (record) m_RealNameUIData = *record;
}

void LoadGameToLua::SetRegisterUIPicData(const RegisterPicData* record) {
  copySet(m_RegisterPicData, record);
}

void LoadGameToLua::SetSelectServerUIPicData(const SelectServerUIPicData* record) {
  copySet(m_SelectServerUIPicData, record);
}

void LoadGameToLua::SetClassificationData(const ClassificationData* record) {
  copySet(_ClassificationData, record);
}

void LoadGameToLua::SetUserAgreementData(const UserAgreementData* record) {
  copySet(_UserAgreementData, record);
}

void LoadGameToLua::SetSelectRolePlayerUIPicData(const sSelectRoleLayerPicData* record) {
  copySet(m_SelectRoleLayerPicData, record);
}

void LoadGameToLua::SetTouchRoleFlagUIPicData(const sTouchRoleFlagData* record) {
  copySet(m_TouchRoleFlagData, record);
}

void LoadGameToLua::AddLoginEffectData(const std::string& picture, int x, int y) {
  // Growing the list may move its elements. The vector pointer from the getter stays valid, but a
  // pointer or iterator to an element may not survive an add.
  m_vecLoginUIEffect.push_back(
      {picture, engine::Vec2(static_cast<float>(x), static_cast<float>(y))});
}

void LoadGameToLua::AddSelectRoleEffectData(const std::string& picture, int x, int y) {
  m_vecSelectRoleLayerUIEffect.push_back(
      {picture, engine::Vec2(static_cast<float>(x), static_cast<float>(y))});
}

void LoadGameToLua::AddTouchRoleEffectData(const std::string& picture, int x, int y, int zOrder,
                                           int speed) {
  m_vecTouchRoleEffect.push_back(
      {picture, engine::Vec2(static_cast<float>(x), static_cast<float>(y)), zOrder, speed});
}

void LoadGameToLua::AddLoginDoorData(const std::string& closed, const std::string& open,
                                     const engine::Vec2& position, int playTime) {
  // The values follow the member order of sLoginDoorData. The two pictures are both strings, so
  // reordering the struct would swap them without a compile error.
  m_LoginDoorData = {true, closed, open, position, playTime};
}

// Clears the stored data only; the Lua globals and the layout source registration stay in place. A
// new data member needs a line here, or its value leaks from one test to the next.
void LoadGameToLua::ResetForTests() {
  m_LoginUIPicData = {};
  // Empty braces run the struct's own initialisers, so this brings back the built-in layout texts,
  // not empty ones.
  m_RealNameUIData = {};
  m_vecLoginUIEffect.clear();
  m_LoginDoorData = {};
  _UserAgreementData = {};
  _ClassificationData = {};
  m_RegisterPicData = {};
  m_SelectServerUIPicData = {};
  m_SelectRoleLayerPicData = {};
  m_vecSelectRoleLayerUIEffect.clear();
  m_vecTouchRoleEffect.clear();
  m_TouchRoleFlagData = {};
  m_ToolTipUIData = {};
  m_MsgBoxPicData = {};
  // Written out because empty braces would set all five states to false, while a fresh store has
  // them true.
  JobState = {true, true, true, true, true};
}
