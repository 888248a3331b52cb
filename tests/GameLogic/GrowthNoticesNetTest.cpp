// The growth manager's messages over 127.0.0.1, as the test server's world
// writes them: the upgrade results' notices per code, the growth report,
// the common error codes with their texts, the error and switch texts in
// GBK, the bottom-left lines and the extend data; and every binding gone
// after the world's close.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GameLogic/ExternMgr.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "support/GrowthTables.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "support/TableReads.h"
#include "testserver/WorldGrowth.h"

namespace {

using testserver::Bytes;

// The local player's id. SetUp gives it to the faces, and growthLine passes it on as the role that
// a line means when it names no other.
constexpr uint32_t kRole = 77;
// Several lines below spell this id out as 9001, so the constant and those texts have to change
// together.
constexpr uint32_t kOther = 9001;
// U+FFFD in UTF-8, the character expected wherever bytes could not be decoded.
constexpr const char* kReplacement = "\xEF\xBF\xBD";

// The static local makes one folder serve all the tests of a process, while SetUp builds the
// tables into it again for each test.
TempFolder& tables() {
  static TempFolder folder("growth-notices");
  return folder;
}

// Splits at spaces, and a run of spaces gives no empty word. In "error 7" the first word ends at
// 5; for the second, find returns npos, substr takes the rest, and the search from npos ends the
// loop. UTF-8 text stays whole, since no byte of a multi-byte character equals a space.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  size_t at = 0;
  while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
    const size_t end = line.find(' ', at);
    out.push_back(line.substr(at, end - at));
    at = end;
  }
  return out;
}

// The world's message of a growth line.
Bytes growthLine(const std::string& line) {
  // A line must make exactly one message. The check is an EXPECT because ASSERT cannot be used in
  // a function that returns a value, so the return below has to cope with an empty list itself.
  testserver::Sent sent;
  std::vector<std::string> lines;
  testserver::actOnGrowth(words(line), kRole, sent, lines);
  EXPECT_EQ(sent.size(), 1u) << line;
  return sent.empty() ? Bytes{} : sent[0].second;
}

// A message of that name and size: the body's bytes, then zeros.
Bytes messageWith(const char* name, size_t size, Bytes body) {
  // The size counts the whole message, with the 8 header bytes for id and length. A size of 520
  // therefore leaves a body of 512, and a shorter text is followed by zeros. A body longer than
  // that would be cut here.
  body.resize(size - 8, 0);
  return testserver::message(message_id_crc(name), body);
}

// The manager is a singleton that outlives each test, so SetUp opens its world and TearDown closes
// it. The faces record what the manager shows, and the tests compare those records after a
// delivery.
class GrowthNoticesNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A failed ASSERT leaves SetUp at once and the test's body is skipped, but TearDown still
    // runs.
    ASSERT_TRUE(testgrowth::buildTables(tables().path(), error)) << error;
    engine::FileUtils::getInstance()->setSearchPaths({tables().path()});
    faces.localId = kRole;
    // The attribute that holds the player's class. The sums expected from the reports are those of
    // class 1, so another value here would change them.
    faces.attributes[10006] = 1;
    faces.registerAll();
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    growth()->Init();
  }
  void TearDown() override {
    growth()->Destroy();
    // Destroy leaves this flag as it is, so it is put back by hand. Otherwise a test that stops
    // while the flag is off would silence the switch texts of the tests after it.
    growth()->SetShowSwitchMsg(true);
    testfaces::RecordedFaces::unregisterAll();
    engine::FileUtils::getInstance()->setSearchPaths({});
  }

  static ExternMgr* growth() { return ExternMgr::getInstance(); }
  // Builds all the messages first and hands them over in one delivery, in the order of the lines.
  // Tests that follow a message with a second one for another role depend on that order.
  bool send(const std::vector<std::string>& lines) {
    std::vector<Bytes> msgs;
    for (const std::string& line : lines) msgs.push_back(growthLine(line));
    return link.deliver(msgs);
  }
  // The vector is named in full on purpose: send({line}) would choose this same overload again and
  // never end.
  bool send(const char* line) { return send(std::vector<std::string>{line}); }
  std::vector<std::string> noticeTexts() const {
    std::vector<std::string> out;
    // Each notice's duration is checked here, so a test that compares texts through this helper
    // also checks the 2 seconds. A wrong duration is reported, but the text is still returned.
    for (const auto& [text, seconds] : faces.notices) {
      EXPECT_EQ(seconds, 2) << text;
      out.push_back(text);
    }
    return out;
  }
  std::vector<std::string> appendedTexts() const {
    std::vector<std::string> out;
    for (const s_receive_chat_info& line : faces.appended) out.push_back(line.chat_text);
    return out;
  }

  // Members are built in this order and destroyed in reverse, so the link goes before the faces
  // and the key goes last.
  testdb::DataKeyScope key;
  testfaces::RecordedFaces faces;
  testnet::ServerLink link;
};

TEST_F(GrowthNoticesNetTest, UpgradeResultsShowTheirCodesText) {
  struct Case {
    const char* kind;
    uint32_t code;
    int text;  // 0: no notice
  };
  // Within a kind the texts mostly follow the code: wings 0 is 13572 and wings 4 is 13576. The
  // exceptions need their own rows: strengthen 5 is 13611 but 6 is 13617, and xf jumps from 4 to
  // 100. Code 0 of xf shows no notice and has its own test below.
  const Case cases[] = {
      {"xf", 1, 13568},
      {"xf", 4, 13571},
      {"xf", 100, 13644},
      {"xf", 101, 13066},
      {"xf", 5, 0},
      {"wings", 0, 13572},
      {"wings", 4, 13576},
      {"wings", 5, 0},
      {"sw", 0, 13578},
      {"sw", 3, 13581},
      {"sw", 4, 0},
      {"qh", 0, 13606},
      {"qh", 3, 13609},
      {"qh", 4, 0},
      {"strengthen", 0, 13606},
      {"strengthen", 4, 13610},
      {"strengthen", 5, 13611},
      {"strengthen", 6, 13617},
      {"strengthen", 7, 0},
      {"lingbao", 2, 13608},
      {"lingbao", 4, 0},
  };
  for (const Case& c : cases) {
    // The faces gather notices over the whole test, so without this each case would also see those
    // of the cases before it.
    faces.clear();
    const std::string line = std::string("result ") + c.kind + " " + std::to_string(c.code);
    // The same result goes out twice, the second time for another role. If the manager ignored the
    // role, the text would be recorded twice and the comparison below would fail.
    ASSERT_TRUE(send({line, line + " for " + std::to_string(kOther)})) << line;
    const std::vector<std::string> expected =
        c.text ? std::vector<std::string>{testgrowth::resultText(c.text)}
               : std::vector<std::string>{};
    EXPECT_EQ(noticeTexts(), expected) << line << ": another role's result shows nothing";
  }
}

TEST_F(GrowthNoticesNetTest, ALearnedHeartMethodIsKeptWithoutANotice) {
  // The other role's 13 comes second, so a manager that took it would end with 13. Sent first, it
  // would be overwritten by 12 and the test would prove nothing.
  ASSERT_TRUE(send({"result xf 0 value 12", "result xf 0 value 13 for 9001"}));
  EXPECT_EQ(growth()->GetCurMethodID(), 12);
  EXPECT_TRUE(faces.notices.empty());
}

TEST_F(GrowthNoticesNetTest, TheGrowthReportKeepsTheLatestLevelsAndSumsAfresh) {
  ASSERT_TRUE(
      send("report xf 5 xfvalue 120 shenwei 2 gongxun 50 soul 12 jinghua 1 2 3 4 5 "
           "slot 0 1 1 slot 3 2 0"));
  EXPECT_EQ(growth()->GetCurMethodID(), 5);
  EXPECT_EQ(growth()->GetCurMethodValue(), 120);
  EXPECT_EQ(growth()->GetCurShenWeiLevel(), 2);
  EXPECT_EQ(growth()->GetGurGongXunValue(), 50);
  EXPECT_EQ(growth()->GetSoulValue(), 12);
  for (int type = 0; type < 5; ++type) EXPECT_EQ(growth()->GetJinHua(type), type + 1);
  EXPECT_EQ(growth()->GetJinHua(5), 0);
  // Slot 0 at soul level 1 gives 100 of attribute 8; slot 3 at level 2 gives another 200 and the
  // 30 of attribute 9.
  EXPECT_EQ(growth()->qiHunTotals(), (std::map<int, int>{{8, 300}, {9, 30}}));
  EXPECT_EQ(growth()->strengthenTotals(), (std::map<int, int>{{10, 5}}));

  // Slot 3's levels of 0 leave it as it was; slot 0's latest stand.
  ASSERT_TRUE(send("report soul 13 slot 0 3 0 slot 3 0 0"));
  const tagRoleEquipPosInfo* first = growth()->GetQiHunData(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->equip_soul, 3u);
  EXPECT_EQ(first->equip_Strengthen, 0u);
  EXPECT_EQ(growth()->GetQiHunData(3)->equip_soul, 2u);
  // Slot 0 now gives 333 of attribute 8 and 4 of attribute 12, and slot 3 still gives its 200 and
  // 30, so attribute 8 is 333 + 200 = 533. Adding to the old sums instead would have left slot 0's
  // earlier 100 in.
  EXPECT_EQ(growth()->qiHunTotals(), (std::map<int, int>{{8, 533}, {9, 30}, {12, 4}}));
  // Slot 0 was reported with soul level 3 and strengthening 0, and that 0 replaced its 1. A slot
  // keeps its old levels when both reported ones are 0, not when just one is.
  EXPECT_TRUE(growth()->strengthenTotals().empty());
  EXPECT_EQ(growth()->GetJinHua(0), 0) << "the report's amounts, 0 among them";

  ASSERT_TRUE(send("report soul 99 slot 0 1 1 for 9001"));
  EXPECT_EQ(growth()->GetSoulValue(), 13) << "another role's report";
  EXPECT_EQ(growth()->GetQiHunData(0)->equip_soul, 3u);
  EXPECT_EQ(growth()->GetQiHunData(ExternMgr::kSlots), nullptr) << "20 slots prefilled";
}

TEST_F(GrowthNoticesNetTest, AnErrorCodeShowsItsTextReadOnce) {
  // Counts the reads of this one table. take() returns the count and starts it again, which is why
  // the later check can expect 0.
  testdb::TableReads reads("StringErr");
  ASSERT_TRUE(reads.attached());
  ASSERT_TRUE(send({"error 7", "error 7", "error 99", "error 99", "error 8"}));
  EXPECT_EQ(noticeTexts(),
            (std::vector<std::string>{"背包已满", "背包已满", "error", "error", ""}));
  EXPECT_EQ(reads.take(), 3) << "each code once, a missing one too";
  growth()->Destroy();
  growth()->Init();
  ASSERT_TRUE(send("error 7"));
  EXPECT_EQ(reads.take(), 0) << "the texts outlive the world";
}

TEST_F(GrowthNoticesNetTest, ServerTextsReachTheChatFromGbk) {
  ASSERT_TRUE(send("errortext 系统维护中"));
  ASSERT_EQ(faces.appended.size(), 1u);
  const s_receive_chat_info& line = faces.appended[0];
  EXPECT_EQ(line.chat_text, "系统维护中");
  // The line belongs to no role: both ids have all bits set and both names are empty.
  EXPECT_EQ(line.send_role_id, 0xFFFFFFFFu);
  EXPECT_EQ(line.receive_role_id, 0xFFFFFFFFu);
  EXPECT_EQ(line.send_channel, ESCC_System);
  EXPECT_EQ(line.receive_Time, 0xFFFFFFFFu);
  EXPECT_EQ(line.iJob, -1);
  EXPECT_TRUE(line.send_role_name.empty() && line.receive_role_name.empty());
  faces.clear();

  // Bytes that start no GBK character, and one cut at the end, are
  // replaced; a text filling the field ends with it.
  const Bytes invalid = {'o', 'k', 0xFF, '!', 0x81, ' ', 'e', 'n', 'd', 0x81};
  // 0xFF cannot start a character. The first 0x81 can, but a space cannot follow it, so the 0x81
  // alone is replaced and the space is kept. The last 0x81 meets the padding zeros. The second
  // message fills its 512 bytes without a zero, so reading has to stop at the field's end.
  ASSERT_TRUE(link.deliver({messageWith("NET_SIS_common_error_string", 520, invalid),
                            messageWith("NET_SIS_common_error_string", 520, Bytes(512, 'a'))}));
  EXPECT_EQ(appendedTexts(), (std::vector<std::string>{std::string("ok") + kReplacement + "!" +
                                                           kReplacement + " end" + kReplacement,
                                                       std::string(512, 'a')}));
}

TEST_F(GrowthNoticesNetTest, SwitchNoticesFollowTheirFlagForTheProcess) {
  growth()->SetShowSwitchMsg(false);
  ASSERT_TRUE(send({"switch 活动开启", "errortext 维护"}));
  EXPECT_EQ(appendedTexts(), std::vector<std::string>{"维护"}) << "an error text always shows";
  growth()->Destroy();
  growth()->Init();
  ASSERT_TRUE(send("switch 活动开启"));
  EXPECT_EQ(appendedTexts().size(), 1u) << "the flag outlives the world";
  growth()->SetShowSwitchMsg(true);
  ASSERT_TRUE(send("switch 活动开启"));
  // Three switch texts were sent and one is shown: those that came while the flag was off are
  // dropped, not held back for later.
  EXPECT_EQ(appendedTexts(), (std::vector<std::string>{"维护", "活动开启"}));
}

TEST_F(GrowthNoticesNetTest, BottomLinesAreKeptUnlessEmpty) {
  ASSERT_TRUE(send({"bottom 你获得了金币", "bottom"}));
  EXPECT_EQ(faces.takeInfo, std::vector<std::string>{"你获得了金币"});
  // 256 units without a zero: at most 255 bytes, cut after a whole character.
  Bytes full;
  testnet::appendUtf16(full, std::u16string(256, u'中'), 256);
  ASSERT_TRUE(link.deliver({messageWith("NET_SIS_left_bottom_string", 520, full)}));
  ASSERT_EQ(faces.takeInfo.size(), 2u);
  std::string expected;
  // The character takes 3 bytes in UTF-8, so 85 of them make exactly 255 and an 86th would not
  // fit.
  for (int i = 0; i < 85; ++i) expected += "中";
  EXPECT_EQ(faces.takeInfo[1], expected);
}

TEST_F(GrowthNoticesNetTest, ExtendDataAppendsPerRoleUntilTheReset) {
  ASSERT_TRUE(
      send({"extend role 等级 5 名望 0 称号 7", "extend role 再来 1", "extend 9001 他的 2"}));
  // This pointer is used again after a later message for the same role, so the test relies on the
  // manager adding to that same vector. It must not be used after the reset at the end.
  const std::vector<ExtendData>* own = growth()->GetRoleStrdwExternData(kRole);
  ASSERT_NE(own, nullptr);
  std::vector<std::pair<int64_t, std::string>> seen;
  for (const ExtendData& e : *own) seen.emplace_back(e.value, e.strValue);
  EXPECT_EQ(seen,
            (std::vector<std::pair<int64_t, std::string>>{{5, "等级"}, {7, "称号"}, {1, "再来"}}))
      << "value 0 skipped";
  ASSERT_NE(growth()->GetRoleStrdwExternData(kOther), nullptr);
  EXPECT_EQ(growth()->GetRoleStrdwExternData(kOther)->at(0).strValue, "他的");

  // A text filling its 32 units, and the largest value.
  Bytes body;
  // The body is the role id, then entries of 32 UTF-16 units and a 32-bit value, 68 bytes each.
  // After the id 6800 bytes remain, room for 100 entries. Only the first is filled; the zeros
  // after it are entries of value 0, which are skipped.
  testnet::appendU32(body, kRole);
  testnet::appendUtf16(body, std::u16string(32, u'A'), 32);
  testnet::appendU32(body, 0xFFFFFFFF);
  ASSERT_TRUE(link.deliver({messageWith("NET_SIS_role_strdw_extern_data", 6812, body)}));
  ASSERT_EQ(own->size(), 4u);
  EXPECT_EQ(own->back().strValue, std::string(32, 'A'));
  // The value is read as unsigned and then widened; read as signed it would be -1.
  EXPECT_EQ(own->back().value, 4294967295);

  growth()->initData();
  EXPECT_EQ(growth()->GetRoleStrdwExternData(kRole), nullptr);
}

TEST_F(GrowthNoticesNetTest, AfterTheWorldClosesNothingIsHandledAndReopenedOnce) {
  // One line for each message the manager handles, with result codes that each show a notice, so a
  // binding left over or missing changes a record below.
  const std::vector<std::string> each = {"result xf 1",
                                         "result wings 0",
                                         "result sw 0",
                                         "result qh 0",
                                         "result strengthen 0",
                                         "result lingbao 0",
                                         "report soul 4 slot 1 1 0",
                                         "error 7",
                                         "errortext a",
                                         "switch b",
                                         "bottom c",
                                         "extend role d 1"};
  growth()->Destroy();
  // The delivery itself still succeeds with the world closed; only the handling is gone.
  ASSERT_TRUE(send(each));
  EXPECT_TRUE(faces.notices.empty());
  EXPECT_TRUE(faces.appended.empty());
  EXPECT_TRUE(faces.takeInfo.empty());
  EXPECT_EQ(growth()->GetSoulValue(), 0);
  EXPECT_EQ(growth()->GetRoleStrdwExternData(kRole), nullptr);

  // The second Init must not bind again, or the seven notices below would be fourteen.
  growth()->Init();
  growth()->Init();
  ASSERT_TRUE(send(each));
  EXPECT_EQ(faces.notices.size(), 7u) << "six results and an error, once each";
  EXPECT_EQ(appendedTexts(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(faces.takeInfo, std::vector<std::string>{"c"});
  // Extend data appends, so a message handled twice would leave two entries here. The soul value
  // below could not show that, since it is simply overwritten.
  EXPECT_EQ(growth()->GetRoleStrdwExternData(kRole)->size(), 1u);
  EXPECT_EQ(growth()->GetSoulValue(), 4);
}

TEST_F(GrowthNoticesNetTest, AShortMessageIsRefusedWithOneLine) {
  const char* const names[] = {
      "NET_SIS_role_xf_levelup",           "NET_SIS_wings_add_value",
      "NET_SIS_role_sw_levelup",           "NET_SIS_role_qh_levelup",
      "NET_SIS_role_EqStrengthen_levelup", "NET_SIS_lingbao_level_up",
      "NET_SIS_role_extern_value",         "NET_SIS_common_error",
      "NET_SIS_common_error_string",       "NET_SIS_common_switch_string",
      "NET_SIS_left_bottom_string",        "NET_SIS_role_strdw_extern_data"};
  std::vector<Bytes> shorts;
  for (const char* name : names) {
    Bytes msg = growthLine("result xf 1");  // 20 bytes: short for the larger ones
    // Only the id is exchanged, so the bytes of one result message pass as each of the twelve
    // kinds in turn.
    const uint32_t id = message_id_crc(name);
    std::memcpy(msg.data(), &id, sizeof id);
    // The results with a third value lack it; every other one is cut early.
    const uint32_t size = std::string_view(name).ends_with("_levelup") ? 16 : 11;
    // 16 bytes hold the header and two 32-bit values, where the full result has three and 20
    // bytes. 11 bytes leave 3 after the header, less than a single value.
    msg.resize(size);
    // The length at offset 4 must match the cut size, so that the header agrees with the bytes
    // that really follow it.
    std::memcpy(msg.data() + 4, &size, sizeof size);
    shorts.push_back(msg);
  }
  android::LogCapture log;
  ASSERT_TRUE(link.deliver(shorts));
  // All twelve went out in one delivery, so a line for each name also shows that a refused message
  // does not stop the ones after it.
  for (const char* name : names) EXPECT_EQ(log.count(std::string(name) + ": "), 1u) << name;
  EXPECT_TRUE(faces.notices.empty());
  EXPECT_TRUE(faces.appended.empty());
  EXPECT_TRUE(faces.takeInfo.empty());
}

}  // namespace
