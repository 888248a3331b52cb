// The layout store's records as real Lua fills them through its globals.
#include <gtest/gtest.h>

#include "Script/LoadGameToLua.h"
#include "support/LuaTest.h"

namespace {

class LoadGameToLuaTest : public LuaTest {
 protected:
  void SetUp() override {
    LuaTest::SetUp();
    store()->Init();
  }
  void TearDown() override {
    const sMsgBoxPicData defaults;
    for (int i = 0; i < 3; ++i) store()->SetMessageBoxUIPicData(&defaults, i);
    LuaTest::TearDown();
  }
  static LoadGameToLua* store() { return LoadGameToLua::getInstance(); }
  static const sMsgBoxPicData& record(int index) { return *store()->GetMessageBoxUIPicData(index); }
};

TEST_F(LoadGameToLuaTest, OnlyIndicesZeroToTwoHoldRecords) {
  for (int index : {-1, 3, 100})
    EXPECT_EQ(store()->GetMessageBoxUIPicData(index), nullptr) << index;
  run("UI_SetMessageBoxInfo(3, {FramePicData = '1,2,3'})");
  run("UI_SetMessageBoxInfo(-1, {FramePicData = '1,2,3'})");
  for (int index : {0, 1, 2}) EXPECT_EQ(record(index).strFramePic, "200200010004010") << index;
  EXPECT_EQ(&layoutRecords(), store()) << "the store is the overlays' source";
}

TEST_F(LoadGameToLuaTest, ACallFillsTheWholeRecordPartByPart) {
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
  EXPECT_EQ(r.c3CancelColor, engine::Color3B(10, 20, 3)) << "the unscanned part keeps the last";
  EXPECT_EQ(r.ptCancelPos, engine::Vec2(-7, 8));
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

  run("UI_SetMessageBoxInfo(1, {OKPicData = '301,30,(10|20),5'})");
  EXPECT_EQ(record(1).strFramePic, "200200010004010") << "each call replaces the whole record";
  EXPECT_EQ(record(1).strOKBtnPic, "200200010004064") << "four values: the defaults";
  run("UI_SetMessageBoxInfo(2, {OKPicData = '301,30,(10|20),5,6'})");
  EXPECT_EQ(record(2).c3OKColor, engine::Color3B(10, 20, 255)) << "the first colour of a call";
  run("UI_SetMessageBoxInfo({FramePicData = '9,100,100'})");
  EXPECT_EQ(record(0).strFramePic, "9") << "without an index, record 0";
}

TEST_F(LoadGameToLuaTest, TheNoticeRecordIsSetEvenWhenEmpty) {
  run("UI_SetToolTipUiInfo({strPicData = '200100010001064,10,5'})");
  EXPECT_TRUE(store()->GetToolTipUIPicData()->bSet);
  EXPECT_EQ(store()->GetToolTipUIPicData()->strPicData, "200100010001064,10,5");
  run("UI_SetToolTipUiInfo({})");
  EXPECT_TRUE(store()->GetToolTipUIPicData()->bSet);
  EXPECT_EQ(store()->GetToolTipUIPicData()->strPicData, "");
}

}  // namespace
