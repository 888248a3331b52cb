// The layout store's records as real Lua fills them through its globals.
#include <gtest/gtest.h>

#include "Script/LoadGameToLua.h"
#include "Script/LuaControl.h"
#include "support/LuaTest.h"

namespace {

// Each test starts from a freshly initialised store and resets it afterwards. The store is one
// object shared by the whole process, so without the reset the records one test fills would show
// up in the next. Tests write through Lua globals and read the result straight from the C++
// getters.
class LoadGameToLuaTest : public LuaTest {
 protected:
  void SetUp() override {
    // The base comes up first and goes down last, so the Lua state exists for as long as the store
    // is in use by a test.
    LuaTest::SetUp();
    store()->Init();
  }
  void TearDown() override {
    store()->ResetForTests();
    LuaTest::TearDown();
  }
  // Runs a chunk that should fail; the message, or "" when it ran.
  std::string fails(const std::string& code) {
    // luaL_dostring gives 0 on success and otherwise leaves the error value on top of the stack.
    // The text is copied before the pop, because the pointer from lua_tostring is only good while
    // the value stays on the stack.
    if (luaL_dostring(L, code.c_str()) == 0) return "";
    std::string message = lua_tostring(L, -1);
    lua_pop(L, 1);
    return message;
  }
  static LoadGameToLua* store() { return LoadGameToLua::getInstance(); }
  // Dereferences without a check, so the index must be 0, 1 or 2; other indices give a null
  // pointer.
  static const sMsgBoxPicData& record(int index) { return *store()->GetMessageBoxUIPicData(index); }
};

TEST_F(LoadGameToLuaTest, OnlyIndicesZeroToTwoHoldRecords) {
  // Values on both sides of the range, plus one far outside it, must give null rather than a
  // neighbouring record.
  for (int index : {-1, 3, 100})
    EXPECT_EQ(store()->GetMessageBoxUIPicData(index), nullptr) << index;
  // Calls with an index out of range are ignored: afterwards the three real records still hold the
  // default frame picture, so nothing was clamped to 0 or 2.
  run("UI_SetMessageBoxInfo(3, {FramePicData = '1,2,3'})");
  run("UI_SetMessageBoxInfo(-1, {FramePicData = '1,2,3'})");
  for (int index : {0, 1, 2}) EXPECT_EQ(record(index).strFramePic, "200200010004010") << index;
  EXPECT_EQ(&layoutRecords(), store()) << "the store is the overlays' source";
}

TEST_F(LoadGameToLuaTest, ACallFillsTheWholeRecordPartByPart) {
  // Each key holds one comma-separated text whose parts go to fields by position. FramePicData
  // '300,500,400' is picture 300 and size 500 by 400; OKPicData is picture, font size, colour, x
  // and y; TitleData is font size, style, colour, x and y; InfoData is length, two styles, x, y
  // and font size.
  run("UI_SetMessageBoxInfo(1, {FramePicData = '300,500,400', OKPicData = '301,30,(1|2|3),5,6',"
      " CancelPicData = '302,20,(10|20),-7,8', CheckPicData = '303,16', "
      " TitleData = '30,2,(255|0|0),0,150', InfoData = '200,0,2,1,-2,20'})");
  const sMsgBoxPicData& r = record(1);
  EXPECT_EQ(r.strFramePic, "300");
  EXPECT_EQ(r.szFrameSize, engine::Size(500, 400));
  EXPECT_EQ(r.strOKBtnPic, "301");
  EXPECT_EQ(r.iOKFontSize, 30);
  EXPECT_EQ(r.c3OKColor, engine::Color3B(1, 2, 3));
  EXPECT_EQ(r.ptOKPos, engine::Vec2(5, 6));
  // The cancel colour '(10|20)' names only red and green. Blue stays 3, left over from the OK
  // colour '(1|2|3)' read earlier in the same call, so the order in which the keys are read
  // matters.
  EXPECT_EQ(r.c3CancelColor, engine::Color3B(10, 20, 3)) << "the unscanned part keeps the last";
  EXPECT_EQ(r.ptCancelPos, engine::Vec2(-7, 8));
  // A text with too few parts is dropped as a whole: even the picture 303, which was given, is not
  // taken.
  EXPECT_EQ(r.strCheckPic, "200100010001001") << "two values: the defaults";
  EXPECT_EQ(r.iTitleFontSize, 30);
  EXPECT_EQ(r.iTitleStyle, 2);
  EXPECT_EQ(r.c3TitleColor, engine::Color3B(255, 0, 0));
  EXPECT_EQ(r.ptTitlePos, engine::Vec2(0, 150));
  EXPECT_EQ(r.iInfoLenth, 200);
  EXPECT_EQ(r.iInfoStyleX, 0);
  EXPECT_EQ(r.iInfoStyleY, 2);
  EXPECT_EQ(r.ptInfoPos, engine::Vec2(1, -2));
  EXPECT_EQ(r.iInfoFountSize, 20);

  // This second call for record 1 has no FramePicData and an OK text one part short, so both
  // pictures fall back to their defaults instead of keeping 300 and 301 from the call before.
  run("UI_SetMessageBoxInfo(1, {OKPicData = '301,30,(10|20),5'})");
  EXPECT_EQ(record(1).strFramePic, "200200010004010") << "each call replaces the whole record";
  EXPECT_EQ(record(1).strOKBtnPic, "200200010004064") << "four values: the defaults";
  // With five parts the text is accepted, and no earlier colour in this call can supply blue, so
  // it stays at 255. The 3 seen in the first call does not carry over between calls.
  run("UI_SetMessageBoxInfo(2, {OKPicData = '301,30,(10|20),5,6'})");
  EXPECT_EQ(record(2).c3OKColor, engine::Color3B(10, 20, 255)) << "the first colour of a call";
  run("UI_SetMessageBoxInfo({FramePicData = '9,100,100'})");
  EXPECT_EQ(record(0).strFramePic, "9") << "without an index, record 0";
}

TEST_F(LoadGameToLuaTest, TheNoticeRecordIsSetEvenWhenEmpty) {
  // The notice text is stored uncut, commas included, unlike the message box texts, which are
  // split when they are set.
  run("UI_SetToolTipUiInfo({strPicData = '200100010001064,10,5'})");
  EXPECT_TRUE(store()->GetToolTipUIPicData()->bSet);
  EXPECT_EQ(store()->GetToolTipUIPicData()->strPicData, "200100010001064,10,5");
  // An empty table clears the text but leaves bSet true: the flag tells that the function was
  // called, not that there is something to show.
  run("UI_SetToolTipUiInfo({})");
  EXPECT_TRUE(store()->GetToolTipUIPicData()->bSet);
  EXPECT_EQ(store()->GetToolTipUIPicData()->strPicData, "");
}

TEST_F(LoadGameToLuaTest, TheFixtureScriptFillsEveryRecord) {
  // The expectations below are the values this script passes in, so the two must be changed
  // together. The assertion ends the test if the script does not load.
  ASSERT_EQ(lua->ToExeFile("Script/LayoutRecords.lua"), 1);
  run("LayoutRecords.fill()");
  const LoginUIPicData& login = *store()->GetLoginUIPicData();
  EXPECT_TRUE(login.bSet);
  EXPECT_EQ(login.strMainPicAndTime, "200200990001001,4,100,200,1.5");
  EXPECT_EQ(login.strAutoLoginInfoData, "3") << "a number as its text";
  EXPECT_EQ(login.strNoticeHealth, "a|b");
  EXPECT_EQ(login.strBoxPicData, "");
  const RealNameUIData& realName = *store()->GetRealNameUIData();
  EXPECT_EQ(realName.strMainPic, "1");
  EXPECT_EQ(realName.strSFZEditBox, "") << "a missing key is empty, not the default";
  EXPECT_TRUE(store()->GetRegisterUIPicData()->bSet);
  EXPECT_EQ(store()->GetRegisterUIPicData()->strBtnRandInfo, "8,9");
  EXPECT_EQ(store()->GetSelectServerUIPicData()->strBtnUserAgreement,
            "12,100,50,(255|0|0),20,agree");
  EXPECT_EQ(store()->GetClassificationData()->strWord, "") << "no key fills it";
  EXPECT_EQ(store()->GetClassificationData()->strScrollView, "14,100,200,3,4");
  EXPECT_TRUE(store()->GetUserAgreementData()->bSet);
  const sSelectRoleLayerPicData& role = *store()->GetSelectRolePlayerUIPicData();
  EXPECT_EQ(role.strMainFramePicData, "18");
  // Slots 0 and 2 are filled and slot 1 stays empty, so a key's number picks its slot and gaps are
  // not closed up.
  EXPECT_EQ(role.strNodeFramePicData[0], "19,1,2");
  EXPECT_EQ(role.strNodeFramePicData[1], "");
  EXPECT_EQ(role.strNodeFramePicData[2], "20,3,4");
  EXPECT_EQ(role.strBodyPlayPicData[5], "a,b,c,1,d,2,3,4") << "two underscores";
  EXPECT_EQ(role.strCreateRandNameData, "21,5,6");

  // The effects are a list that grows with each call, not a record that is replaced. The size is
  // asserted before indexing, since reading past the end of a vector is undefined.
  const auto& effects = *store()->GetLoginEffectData();
  ASSERT_EQ(effects.size(), 2u) << "the same picture twice gives two effects";
  EXPECT_EQ(effects[0].ptPos, engine::Vec2(1, -2)) << "cut toward zero";
  const sLoginDoorData& door = *store()->GetLoginDoorData();
  EXPECT_TRUE(door.bSet);
  EXPECT_EQ(door.strNorPic, "31");
  EXPECT_EQ(door.strOpenPic, "32");
  EXPECT_EQ(door.ptPos, engine::Vec2(10, 20));
  EXPECT_EQ(door.iPlayTime, 250);
  ASSERT_EQ(store()->GetSelectRoleEffectData()->size(), 1u);
  // Asserted because front() on an empty vector is undefined.
  ASSERT_EQ(store()->GetTouchRoleEffectData()->size(), 1u);
  const sTouchRoleEffectData& touch = store()->GetTouchRoleEffectData()->front();
  EXPECT_EQ(touch.strPic, "34");
  EXPECT_EQ(touch.ptPos, engine::Vec2(5, 6));
  EXPECT_EQ(touch.iZorder, 7);
  EXPECT_EQ(touch.iSpeed, 8);
  const sTouchRoleFlagData& marks = *store()->GetTouchRoleFlagUIPicData();
  EXPECT_TRUE(marks.bSet);
  EXPECT_EQ(marks.iDir, 2);
  EXPECT_EQ(marks.iOffsetX, -3);
  EXPECT_EQ(marks.iOffsetY, 4);
  EXPECT_FLOAT_EQ(marks.fChangeWait, 0.25f);
  // Joining the six texts checks them in one comparison; two swapped fields would change the order
  // of the result.
  EXPECT_EQ(marks.strWarriorFlag_1 + marks.strMasterFlag_1 + marks.strTaoistFlag_1 +
                marks.strWarriorFlag_2 + marks.strMasterFlag_2 + marks.strTaoistFlag_2,
            "w1m1t1w2m2t2");
  EXPECT_EQ(*store()->GetJobState(), (JobStates{false, false, true, true, true}))
      << "false only for nil and false";
  EXPECT_EQ(store()->GetToolTipUIPicData()->strPicData, "35,10,5");
  EXPECT_EQ(record(1).strFramePic, "36");
}

TEST_F(LoadGameToLuaTest, ATableFunctionReplacesEveryTextOfItsRecord) {
  // Two texts are filled first, so the empty table that follows has something to wipe. Keys
  // missing from a call are cleared, not kept, and a script must therefore pass the whole record
  // each time.
  run("UI_SetLoginUiInfo({strBoxPicData = '1,2,3,4', strLoginBtnPicData = '5,6,7'})");
  run("UI_SetLoginUiInfo({})");
  EXPECT_TRUE(store()->GetLoginUIPicData()->bSet);
  EXPECT_EQ(store()->GetLoginUIPicData()->strBoxPicData, "");
  EXPECT_EQ(store()->GetLoginUIPicData()->strLoginBtnPicData, "");
  // A table and a boolean cannot be read as text, so both fields end up empty, and the call itself
  // still succeeds.
  run("UI_SetRegisterInfo({strFrameInfo = {}, strBtnRandInfo = true})");
  EXPECT_EQ(store()->GetRegisterUIPicData()->strFrameInfo, "") << "neither text nor number";
  EXPECT_EQ(store()->GetRegisterUIPicData()->strBtnRandInfo, "");
}

TEST_F(LoadGameToLuaTest, ATableFunctionWithoutItsTableIsAScriptErrorAndChangesNothing) {
  // A known value goes in first, so that a failed call which still wrote something would be
  // noticed below.
  run("UI_SetSelectServerUIInfoPublic({strMainPic = '1,4,0,0'})");
  // None of these calls has a table as its last argument. The second one does pass a table, but a
  // 3 follows it, so it fails like the rest.
  for (const char* call :
       {"UI_SetSelectServerUIInfoPublic()", "UI_SetSelectServerUIInfoPublic({}, 3)",
        "UI_SetRegisterInfo('x')", "UI_SetLoginUiInfo()", "UI_SetRealNameInfo(1)",
        "UI_SetSelectRoleUiInfo()", "UI_SetClassificationInfo()", "UI_SetUserAgreementInfo(nil)"})
    EXPECT_NE(fails(call), "") << call;
  EXPECT_EQ(store()->GetSelectServerUIPicData()->strMainPic, "1,4,0,0");
  EXPECT_FALSE(store()->GetRegisterUIPicData()->bSet);
  EXPECT_FALSE(store()->GetLoginUIPicData()->bSet);
  // The default picture from Init still stands, which shows that the failed call did not clear the
  // record before raising its error.
  EXPECT_EQ(store()->GetRealNameUIData()->strMainPic, "200200990003001");
  run("UI_SetUserAgreementInfo(0, {strMainPic = '2,0,0'})");
  EXPECT_EQ(store()->GetUserAgreementData()->strMainPic, "2,0,0") << "the last argument";
}

TEST_F(LoadGameToLuaTest, JobFlagsChangeOnlyWithSixArguments) {
  // Five arguments are one too few and the next call's seven are one too many; both leave the five
  // flags at their initial true.
  run("UI_SetCreateJobState(0, false, false, false, false)");
  EXPECT_EQ(*store()->GetJobState(), (JobStates{true, true, true, true, true}));
  run("UI_SetCreateJobState(0, false, false, false, false, false, false)");
  EXPECT_EQ(*store()->GetJobState(), (JobStates{true, true, true, true, true}));
  // The first argument is not a flag; the other five are. Lua counts 0 as true, so false, 1,
  // false, 0, nil become false, true, false, true, false. The trailing nil still counts as the
  // sixth argument.
  run("UI_SetCreateJobState(0, false, 1, false, 0, nil)");
  EXPECT_EQ(*store()->GetJobState(), (JobStates{false, true, false, true, false}));
}

TEST_F(LoadGameToLuaTest, SettersWithoutARecordChangeNothing) {
  // A null record must be ignored rather than read, and must not mark the stored record as set.
  store()->SetLoginUIPicData(nullptr);
  store()->SetSelectServerUIPicData(nullptr);
  store()->SetRealNameUIData(nullptr);
  store()->SetTouchRoleFlagUIPicData(nullptr);
  EXPECT_FALSE(store()->GetLoginUIPicData()->bSet);
  EXPECT_FALSE(store()->GetSelectServerUIPicData()->bSet);
  EXPECT_FALSE(store()->GetTouchRoleFlagUIPicData()->bSet);
  // bSet is deliberately not touched here: the setter itself marks the stored record as set.
  SelectServerUIPicData unset;
  unset.strMainPic = "1";
  store()->SetSelectServerUIPicData(&unset);
  EXPECT_TRUE(store()->GetSelectServerUIPicData()->bSet) << "whatever the given flag says";
}

}  // namespace
