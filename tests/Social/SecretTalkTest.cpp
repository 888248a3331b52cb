// The private-talk history on a real "SecretTalkInfo.cfg" in the test's own
// writable folder, read back as a file. The roles are a recording face: the
// local player and the roles in view are set here; UI events are kept with
// their arguments.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Base/SecretTalkCfg.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/NameMgr2.h"
#include "Social/SecretMgr.h"
#include "platform/engine/FileUtils.h"
#include "support/ManagerFaces.h"
#include "support/TempFolder.h"

namespace {

using Names = std::vector<std::string>;

// Same number as in the section name [Secret_1] of the expected and hand-written files below, so
// the two have to be changed together.
constexpr uint32_t kMe = 1;
// Also written out as 9001 in the expected event lines and file texts, which do not follow this
// constant.
constexpr uint32_t kLin = 9001;

// The Role pointers handed out here are really pointers to the RoleFacts in inView. They only make
// sense as a token that goes from findRole back into roleFacts; read as a Role, one would show
// memory of another type.
class TalkFaces : public testfaces::RecordedFaces {
 public:
  std::map<uint32_t, RoleFacts> inView;
  // An empty answer of the base is passed on, so a test can still run without a local player.
  // Otherwise only the name is replaced, by the "Host" that the test of the player's own line
  // expects.
  std::optional<LocalPlayerFacts> localPlayer() const override {
    auto facts = RecordedFaces::localPlayer();
    if (facts) facts->name = "Host";
    return facts;
  }
  // A role not in inView is nullptr, which roleFacts turns into an empty answer. Map nodes do not
  // move when others are added, so a pointer stays good until its own entry is erased.
  Role* findRole(unsigned id) const override {
    const auto at = inView.find(id);
    return at == inView.end() ? nullptr
                              : reinterpret_cast<Role*>(const_cast<RoleFacts*>(&at->second));
  }
  // Undoes the cast of findRole and returns a copy. A pointer from anywhere else must not be
  // passed in.
  std::optional<RoleFacts> roleFacts(const Role* role) const override {
    if (!role) return std::nullopt;
    return *reinterpret_cast<const RoleFacts*>(role);
  }
};

// receive_role_name is left unset, so a test of the player's own line fills it in itself. With an
// empty fromName the line carries no sender name.
s_receive_chat_info privateLine(uint32_t from, uint32_t to, const std::string& text,
                                const std::string& fromName = "Lin") {
  s_receive_chat_info r;
  r.send_role_id = from;
  r.receive_role_id = to;
  r.send_channel = ESCC_SiLiao;
  r.send_role_name = fromName;
  r.chat_text = text;
  return r;
}

SecretMgr* talk() { return SecretMgr::getInstance(); }

// SecretMgr, NameMgr2 and FileUtils are singletons that outlive a test, so the fixture cleans them
// before and after each one and puts the writable path back.
class SecretTalkTest : public ::testing::Test {
 protected:
  // The path is redirected before the store is opened, so that the store works in the test's
  // folder. The faces are cleared last, so that events raised by the resets do not appear in the
  // first told().
  void SetUp() override {
    m_writable = files()->getWritablePath();
    files()->setWritablePath(folder.path());
    openStore();
    faces.localId = kMe;
    faces.registerAll();
    NameMgr2::getInstance()->clear();
    talk()->Reset();
    faces.clear();
  }
  // Reset comes first because it writes the talk so far, which needs the store and the folder
  // still in place. The manager then lets go of the store before the store is destroyed, or it
  // would keep a dangling pointer into the next test.
  void TearDown() override {
    talk()->Reset();
    talk()->useStore(nullptr);
    store.reset();
    NameMgr2::getInstance()->clear();
    testfaces::RecordedFaces::unregisterAll();
    files()->setWritablePath(m_writable);
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
  // The store as a new start reads it from the file.
  void openStore() {
    // The assignment below destroys the previous store, so the manager must have dropped its raw
    // pointer by then.
    talk()->useStore(nullptr);
    store = std::make_unique<SecretTalkCfg>();
    talk()->useStore(store.get());
  }
  // Read from disk on every call, so it shows what was really written and not what the store holds
  // in memory.
  std::string file() const { return readFile(folder.file("SecretTalkInfo.cfg")); }
  // Hands out the record and leaves it empty, so each call returns only the events since the last
  // one. A bare told() throws away what the preparation of a test caused.
  Names told() { return std::exchange(faces.told, {}); }
  // A copy of the order, the latest conversation first; it does not follow later changes.
  static std::deque<uint32_t> partners() { return talk()->getTalkIndex(); }
  // A reference into the manager's own data, so it has to be taken again after the store is
  // reopened or the talk is reset. An id without an entry throws, which fails the test.
  static const SecretTalkDataList& partner(uint32_t id) {
    return talk()->getTalkData()->m_mapSecretTalkData.at(id);
  }

  // Members are destroyed in reverse order, so the folder, declared first, outlives the store that
  // works in it.
  TempFolder folder{"secret-talk"};
  std::unique_ptr<SecretTalkCfg> store;
  TalkFaces faces;
  // The writable path found at the start, put back in TearDown so that later tests do not go on
  // using this folder.
  std::string m_writable;
};

// Only 9001 is in view, so its level and job can come from the role facts; the messages themselves
// carry neither.
TEST_F(SecretTalkTest, APartnersLineMakesANewUnreadPartnerFirst) {
  RoleFacts lin;
  lin.level = 30;
  lin.roleType = 2;
  lin.name = "Lin";
  faces.inView[kLin] = lin;
  talk()->AddData(privateLine(7, kMe, "older"));
  talk()->AddData(privateLine(kLin, kMe, "hello"));
  EXPECT_EQ(partners(), (std::deque<uint32_t>{kLin, 7}));
  const SecretTalkDataList& p = partner(kLin);
  EXPECT_EQ(p.iNewTip, 1);
  EXPECT_EQ(p.iLevel, 30);
  EXPECT_EQ(p.iJob, 2);
  ASSERT_EQ(p.vecTalkList.size(), 1u);
  EXPECT_EQ(p.vecTalkList[0].strName, "Lin");
  EXPECT_EQ(p.vecTalkList[0].iIsITalk, 0);
  EXPECT_GT(p.vecTalkList[0].TalkTime, 0);
  // Each line of a partner raises two events in this order: the red point, ending in 1 for lit,
  // and then the message event with the partner's id.
  EXPECT_EQ(told(),
            (Names{"event UPDATE_RED_POINT_TIP 10 1", "event UPDATE_SECRET_TALK_MSG 7",
                   "event UPDATE_RED_POINT_TIP 10 1", "event UPDATE_SECRET_TALK_MSG 9001"}));
  // Partner 7 is already listed, so the id moves from the back to the front and is not entered a
  // second time.
  talk()->AddData(privateLine(7, kMe, "again"));
  EXPECT_EQ(partners(), (std::deque<uint32_t>{7, kLin})) << "the latest conversation first";
}

// A line sent by the player is filed under its receiver, so the partner here is 9001 although the
// sender is role 1.
TEST_F(SecretTalkTest, TheOwnEchoedLineIsThePlayersAndRaisesNoRedPoint) {
  // The automatic answer is switched on with a text, and still the message event is the only one
  // expected for the player's own line. Both settings live in a singleton and are taken back at
  // the end of the test.
  AutoGameSetMgr::getInstance()->m_mapFunEvent[EAutoGame_TalkAutoBack] = 1;
  AutoGameSetMgr::getInstance()->m_Talk_BackStrInfo = "away";
  s_receive_chat_info mine = privateLine(kMe, kLin, "hi", "");
  mine.receive_role_name = "Lin";
  talk()->AddData(mine);
  const SecretTalkDataList& p = partner(kLin);
  // The partner's name comes from receive_role_name here. The line itself gets the local player's
  // name, "Host", because the message came with an empty sender name.
  EXPECT_EQ(p.strName, "Lin");
  // The unread mark is set for the own line too; what is left out is the red point event.
  EXPECT_EQ(p.iNewTip, 1);
  ASSERT_EQ(p.vecTalkList.size(), 1u);
  EXPECT_EQ(p.vecTalkList[0].strName, "Host");
  EXPECT_EQ(p.vecTalkList[0].iIsITalk, 1);
  EXPECT_EQ(told(), (Names{"event UPDATE_SECRET_TALK_MSG 9001"}));
  // Sender and receiver are those of an accepted line, so it is the channel alone that keeps this
  // one out.
  s_receive_chat_info other = privateLine(kLin, kMe, "x");
  other.send_channel = ESCC_Near;
  talk()->AddData(other);
  EXPECT_EQ(partner(kLin).vecTalkList.size(), 1u) << "only private lines";
  AutoGameSetMgr::getInstance()->m_mapFunEvent[EAutoGame_TalkAutoBack] = 0;
  AutoGameSetMgr::getInstance()->m_Talk_BackStrInfo.clear();
}

TEST_F(SecretTalkTest, TheFileHoldsEveryLineWholeAndReadsBack) {
  talk()->AddData(privateLine(kLin, kMe, "see <Image=12> [here]=there\nnext"));
  talk()->AddData(privateLine(9002, kMe, "ok", "Mei=May"));
  // The time is stamped when the line arrives, so the expected text has to take it from the list.
  const std::string linTime = std::to_string(partner(kLin).vecTalkList.at(0).TalkTime);
  const std::string meiTime = std::to_string(partner(9002).vecTalkList.at(0).TalkTime);
  talk()->Destroy();
  // Keys stand in sorted order, and partner index 0 is the latest one, 9002. Inside the <Image=12>
  // tag the equals sign becomes a bar. Elsewhere a 0xFF byte and a letter stand for a character
  // the file format needs: L and R for the brackets, E for the equals sign, N for the newline. The
  // literals are split after \xFF before an E, because E is a hex digit and would be read as part
  // of the escape. A partner never seen in view is written with job -1 and level 0.
  EXPECT_EQ(file(),
            "[Secret_1]\n"
            "Secret_Talk_0_RoleID=9002\n"
            "Secret_Talk_1_RoleID=9001\n"
            "Secret_Talk_Count=2\n"
            "TalkPlayer_9001_Info_Job=-1\n"
            "TalkPlayer_9001_Info_Level=0\n"
            "TalkPlayer_9001_Info_Name=Lin\n"
            "TalkPlayer_9001_TalkCount=1\n"
            "TalkPlayer_9001_Talk_0_Info=see <Image|12> \xFFLhere\xFFR\xFF"
            "Ethere\xFFNnext\n"
            "TalkPlayer_9001_Talk_0_Mine=0\n"
            "TalkPlayer_9001_Talk_0_Name=Lin\n"
            "TalkPlayer_9001_Talk_0_Time=" +
                linTime +
                "\n"
                "TalkPlayer_9001_Talk_New=1\n"
                "TalkPlayer_9002_Info_Job=-1\n"
                "TalkPlayer_9002_Info_Level=0\n"
                "TalkPlayer_9002_Info_Name=Mei\xFF"
                "EMay\n"
                "TalkPlayer_9002_TalkCount=1\n"
                "TalkPlayer_9002_Talk_0_Info=ok\n"
                "TalkPlayer_9002_Talk_0_Mine=0\n"
                "TalkPlayer_9002_Talk_0_Name=Mei\xFF"
                "EMay\n"
                "TalkPlayer_9002_Talk_0_Time=" +
                meiTime +
                "\n"
                "TalkPlayer_9002_Talk_New=1\n");
  // A fresh store has nothing in memory, so what follows can only come from the file.
  openStore();
  EXPECT_EQ(partners(), (std::deque<uint32_t>{9002, kLin}));
  EXPECT_EQ(partner(kLin).vecTalkList.at(0).strTalkInfo, "see <Image=12> [here]=there\nnext");
  EXPECT_EQ(partner(9002).strName, "Mei=May");
  EXPECT_EQ(partner(9002).vecTalkList.at(0).strName, "Mei=May");
}

TEST_F(SecretTalkTest, AFileWrittenWithoutEscapesReadsAsBefore) {
  // The text holds a backslash and an n as two characters, and a percent sign; both must come back
  // untouched, while the bar in the tag still turns into an equals sign. The time 5000000000 does
  // not fit in 32 bits. There is no job key, which reads as -1.
  writeFile(folder.file("SecretTalkInfo.cfg"),
            "[Secret_1]\nSecret_Talk_Count=1\nSecret_Talk_0_RoleID=9001\n"
            "TalkPlayer_9001_TalkCount=1\nTalkPlayer_9001_Talk_0_Info=100% \\n <Image|3>\n"
            "TalkPlayer_9001_Talk_0_Mine=1\nTalkPlayer_9001_Talk_0_Time=5000000000\n"
            "TalkPlayer_9001_Info_Name=Lin\nTalkPlayer_9001_Info_Level=7\n");
  // SetUp opened its store before this file existed, so the store is opened again to read it.
  openStore();
  const SecretTalkDataList& p = partner(kLin);
  EXPECT_EQ(p.strName, "Lin");
  EXPECT_EQ(p.iLevel, 7);
  EXPECT_EQ(p.iJob, -1);
  ASSERT_EQ(p.vecTalkList.size(), 1u);
  EXPECT_EQ(p.vecTalkList[0].strTalkInfo, "100% \\n <Image=3>");
  EXPECT_EQ(p.vecTalkList[0].TalkTime, 5000000000);
  EXPECT_EQ(p.vecTalkList[0].iIsITalk, 1);
}

TEST_F(SecretTalkTest, ADamagedFileLoadsWhatIsPresent) {
  // Both counts claim 2147483647 entries, far more than the file has. Partner id 0 is skipped
  // without ending the list, as 9002 behind it is still loaded. 9002 has no keys of its own and is
  // kept with an empty talk list.
  writeFile(folder.file("SecretTalkInfo.cfg"),
            "[Secret_1]\nSecret_Talk_Count=2147483647\nSecret_Talk_0_RoleID=9001\n"
            "Secret_Talk_1_RoleID=0\nSecret_Talk_2_RoleID=9002\n"
            "TalkPlayer_9001_TalkCount=2147483647\nTalkPlayer_9001_Talk_0_Info=a\n");
  openStore();
  EXPECT_EQ(partners(), (std::deque<uint32_t>{kLin, 9002})) << "a partner id 0 is skipped";
  EXPECT_EQ(partner(kLin).vecTalkList.size(), 1u);
  EXPECT_TRUE(partner(9002).vecTalkList.empty());
}

TEST_F(SecretTalkTest, AHundredPartnersAreSavedTheLeastRecentLost) {
  // The ids 2000 to 2100 are 101 partners. The last to write stands first, so 2000 is at the back
  // and is the one cut, leaving 2100 at the front and 2001 at the back.
  for (uint32_t id = 2000; id <= 2100; ++id) talk()->AddData(privateLine(id, kMe, "x"));
  talk()->Destroy();
  openStore();
  const std::deque<uint32_t> kept = partners();
  ASSERT_EQ(kept.size(), 100u);
  EXPECT_EQ(kept.front(), 2100u);
  EXPECT_EQ(kept.back(), 2001u);
  EXPECT_NE(file().find("Secret_Talk_Count=100\n"), std::string::npos);
}

// The file still names 9001 when it is deleted. An empty list must not be taken for one not yet
// loaded, or the next line would bring the deleted partner back.
TEST_F(SecretTalkTest, DeletedPartnersStayDeletedUntilTheRoleIsLoadedAgain) {
  talk()->AddData(privateLine(kLin, kMe, "a"));
  talk()->Destroy();
  openStore();
  EXPECT_EQ(partners(), std::deque<uint32_t>{kLin});
  talk()->DelTalkPlayer(kLin);
  EXPECT_TRUE(partners().empty());
  talk()->AddData(privateLine(9002, kMe, "b", "Mei"));
  EXPECT_EQ(partners(), std::deque<uint32_t>{9002}) << "the file is not read again";
}

// The line after the reset has to be added to what the reset wrote. If the list began empty again,
// Destroy would write "after" alone and the earlier line would be lost.
TEST_F(SecretTalkTest, AResetWritesThePlaySoFar) {
  talk()->AddData(privateLine(kLin, kMe, "before"));
  talk()->Reset();  // the world's reset after a reconnection
  talk()->AddData(privateLine(kLin, kMe, "after"));
  talk()->Destroy();
  openStore();
  const auto& lines = partner(kLin).vecTalkList;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].strTalkInfo, "before");
  EXPECT_EQ(lines[1].strTalkInfo, "after");
}

TEST_F(SecretTalkTest, ReadingTheOnlyUnreadPartnerLowersTheRedPoint) {
  talk()->AddData(privateLine(kLin, kMe, "a"));
  talk()->AddData(privateLine(9002, kMe, "b", "Mei"));
  told();
  // The argument is the partner's id, not a position. The call returns the number of lines and
  // marks the partner as read; the red point event with 0 comes only once no unread partner is
  // left, so the first call raises nothing.
  EXPECT_EQ(talk()->GetTalkNumByIndex(kLin), 1u);
  EXPECT_TRUE(told().empty()) << "another partner is still unread";
  EXPECT_EQ(talk()->GetTalkNumByIndex(9002), 1u);
  EXPECT_EQ(told(), (Names{"event UPDATE_RED_POINT_TIP 10 0"}));
  // An unknown id is answered with 0 lines.
  EXPECT_EQ(talk()->GetTalkNumByIndex(4444), 0u);
}

TEST_F(SecretTalkTest, APartnersNameArrivesIntoTheList) {
  // The empty sender name leaves the partner nameless until the name signal arrives.
  talk()->AddData(privateLine(kLin, kMe, "a", ""));
  told();
  NameMgr2::getInstance()->_sigGetName.emit(kLin, "Lin");
  // A name for a role that is not a partner raises no event, so the one event expected below
  // belongs to 9001.
  NameMgr2::getInstance()->_sigGetName.emit(4444, "Nobody");
  EXPECT_EQ(partner(kLin).strName, "Lin");
  EXPECT_EQ(told(), (Names{"event UPDATE_SECRET_TALK_MSG 9001"}));
}

TEST_F(SecretTalkTest, WithoutALocalPlayerALineIsDropped) {
  // Taken away after SetUp, which needs the player for its own preparation. Without a player it
  // cannot be told which side of a line is the partner, and neither data nor events may result.
  faces.localId.reset();
  talk()->AddData(privateLine(kLin, kMe, "a"));
  EXPECT_TRUE(talk()->m_mapSecretTalkData.empty());
  EXPECT_TRUE(told().empty());
}

}  // namespace
