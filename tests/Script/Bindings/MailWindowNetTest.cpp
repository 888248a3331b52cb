// The mail globals in real Lua over a real connection: the send-mail
// request in the layout each server version asks for, as bytes at the
// test server; its refusals and its serial table; taking attachments;
// the getters' table of rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Framework/World.h"
#include "SocialWindows.h"
#include "ZrExtend/ItemNode.h"

namespace {

using namespace socialwin;

// The low half goes first: 4294967296 is written as 0 and then 1.
Expected& u64(Expected& e, uint64_t v) {
  return e.u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32));
}

// Plain has 32-bit money and one serial, Wide has 64-bit money and one serial, Ten has 64-bit
// money and ten serials.
enum class Layout { Plain, Wide, Ten };

// The message as DT_SendEmail(9001, "", name, body, 1, money, serials)
// fills it, with both times zero.
Bytes mailTo(Layout layout, const std::u16string& name, const std::u16string& body, uint64_t money,
             const std::vector<uint64_t>& serials) {
  Expected e(layout == Layout::Plain ? "NET_SIC_send_mail" : "NET_SIC_send_mail_ex");
  // Name and body are fields of fixed width, 19 and 128 UTF-16 units, so the size of the message
  // does not depend on its texts.
  e.u32(0).utf16(name, 19).utf16(body, 128).u32(0);
  e.u32(0).u32(kMe).u32(9001).u32(1).u32(1).u32(0).u32(0);
  if (layout == Layout::Plain) {
    // Only the low 32 bits of the money fit here, so 4294967296 goes out as 0.
    e.u32(0).u32(static_cast<uint32_t>(money));
  } else {
    // The zero before the money widens along with it. These two fields make Wide 8 bytes longer
    // than Plain.
    u64(e, 0);
    u64(e, money);
  }
  e.u8(1).u32(0);
  const size_t slots = layout == Layout::Ten ? 10 : 1;
  // Slots without a serial are still written, as zeros.
  for (size_t i = 0; i < slots; ++i) u64(e, i < serials.size() ? serials[i] : 0);
  // Send time, receive time and safe code; clearTimes zeroes the first two in the received bytes
  // to match.
  e.u32(0).u32(0).u32(0);
  Bytes bytes = e.done();
  if (layout == Layout::Ten) {  // the ten-serial layout goes under the wide one's id
    const Bytes wide = Expected("NET_SIC_send_mail_ex").done();
    std::copy(wide.begin(), wide.begin() + 4, bytes.begin());
  }
  return bytes;
}

// The send and receive times, at the end before the safe code: both the
// same and set; zeroed here so that the rest compares.
void clearTimes(Bytes& sent) {
  // Keeps the subtraction below from wrapping round on a short message. A failed ASSERT leaves
  // only this helper, and the caller goes on.
  ASSERT_GE(sent.size(), 12u);
  const size_t at = sent.size() - 12;
  EXPECT_EQ(std::memcmp(&sent[at], &sent[at + 4], 4), 0) << "send and receive times";
  EXPECT_NE(sent[at] | sent[at + 1] | sent[at + 2] | sent[at + 3], 0) << "the time is now";
  // Clears 8 of the last 12 bytes, so the safe code still takes part in the comparison.
  std::fill(sent.begin() + static_cast<long>(at), sent.begin() + static_cast<long>(at + 8), 0);
}

// World and EmailMgr are singletons: the version, the 64-bit flag and the mails a test sets would
// otherwise reach the next one, so TearDown puts them back. The sent() helper runs a call, checks
// its result and returns the requests with their times cleared, ready to compare with mailTo.
class MailWindowNetTest : public SocialWindowsTest {
 protected:
  void TearDown() override {
    World::getInstance()->setServerVersion(0);
    World::getInstance()->set64BitServer(false);
    EmailMgr::getInstance()->m_MyEmailData.clear();
    SocialWindowsTest::TearDown();
  }
  std::vector<Bytes> sent(const std::string& call, const char* result = "true") {
    EXPECT_EQ(eval(call), result) << call;
    std::vector<Bytes> out = requests();
    for (Bytes& m : out) clearTimes(m);
    return out;
  }
};

TEST_F(MailWindowNetTest, TheLayoutFollowsTheServerVersionAndTheMoneyItsWidth) {
  struct Case {
    int version;
    bool wide;
    Layout layout;
    size_t size;
  };
  // At 57423 the 64-bit flag chooses between the two one-serial layouts; from 57424 on there are
  // ten serials whatever the flag says. The sizes follow: 371 + 8 for the wider fields = 379, and
  // 379 + 9 * 8 for nine more serials = 451.
  const Case cases[] = {{57423, false, Layout::Plain, 371},
                        {57423, true, Layout::Wide, 379},
                        {57424, false, Layout::Ten, 451},
                        {57425, true, Layout::Ten, 451}};
  for (const Case& c : cases) {
    World::getInstance()->setServerVersion(c.version);
    World::getInstance()->set64BitServer(c.wide);
    // The spaces around the name are trimmed and the second argument does not reach the message.
    // The money is 2^32, whose low half is 0, so a layout of the wrong width cannot match.
    const std::vector<Bytes> got =
        sent("DT_SendEmail(9001, 'unused', '  Wolfie ', 'hi there', 1, '4294967296', '77')");
    ASSERT_EQ(got.size(), 1u) << c.version;
    EXPECT_EQ(got[0].size(), c.size) << c.version;
    EXPECT_EQ(got[0], mailTo(c.layout, u"Wolfie", u"hi there", 4294967296ULL, {77}))
        << c.version << (c.wide ? " 64-bit" : "");
  }
}

TEST_F(MailWindowNetTest, SerialTablesAreReadByTheirKeysWholeIntoTheSlotsThereAre) {
  World::getInstance()->setServerVersion(57424);
  // The serials are the keys 1 and 2; the values 'a' and 'b' do not matter.
  EXPECT_EQ(sent("DT_SendEmail(9001, '', 'Wolfie', '', 1, '0', {'a', 'b'})"),
            (std::vector<Bytes>{mailTo(Layout::Ten, u"Wolfie", u"", 0, {1, 2})}));
  // A key above 32 bits must arrive whole: its low half alone would be 5.
  EXPECT_EQ(sent("DT_SendEmail(9001, '', 'Wolfie', '', 1, '0', {[2^40 + 5] = true})"),
            (std::vector<Bytes>{mailTo(Layout::Ten, u"Wolfie", u"", 0, {(1ULL << 40) + 5})}));
  run("Eleven = {} for i = 1, 11 do Eleven[i] = true end");
  const std::vector<Bytes> eleven = sent("DT_SendEmail(9001, '', 'Wolfie', '', 1, '0', Eleven)");
  ASSERT_EQ(eleven.size(), 1u);
  EXPECT_EQ(eleven[0], mailTo(Layout::Ten, u"Wolfie", u"", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}))
      << "ten slots hold the first ten of the eleven";
  World::getInstance()->setServerVersion(57423);
  // Lua does not fix the order in which a table is walked, so only the number of messages is
  // checked and not which of 3 and 4 went along.
  EXPECT_EQ(sent("DT_SendEmail(9001, '', 'Wolfie', '', 1, '0', {[3] = 1, [4] = 1})").size(), 1u)
      << "one slot takes one";
}

TEST_F(MailWindowNetTest, FieldsAreCutOnWholeCharactersAndTextThatIsNoUtf8LeavesItsFieldEmpty) {
  World::getInstance()->setServerVersion(57423);
  const std::u16string eighteen(18, u'a');
  // The four escaped bytes are one character that takes two UTF-16 units. After 18 letters only
  // one unit of the 19 is left, so cutting by units would send half a pair. The byte 255 cannot
  // occur in UTF-8, and the whole body is dropped, not just that byte.
  EXPECT_EQ(sent("DT_SendEmail(9001, '', string.rep('a', 18) .. '\\240\\159\\152\\128', "
                 "'\\255bad', 1, '0', '0')"),
            (std::vector<Bytes>{mailTo(Layout::Plain, eighteen, u"", 0, {})}))
      << "the pair that would not fit is left out whole";
}

TEST_F(MailWindowNetTest, ANameOfSpacesIsRefusedAndNothingIsSent) {
  // Trimming leaves nothing of the three spaces, so this counts as the empty name tried below: the
  // call gives false and the server receives nothing.
  EXPECT_EQ(sent("DT_SendEmail(9001, '', '   ', 'hi', 1, '5', '0')", "false"),
            std::vector<Bytes>{});
  EXPECT_EQ(sent("DT_SendEmail(9001, '', '', 'hi', 1, '5', '0')", "false"), std::vector<Bytes>{});
}

TEST_F(MailWindowNetTest, AttachmentsOfMail0AreTakenOnlyWithMoney) {
  EmailData zero;
  zero.dwID = 0;
  EmailData paid;
  paid.dwID = 31;
  EmailMgr::getInstance()->m_MyEmailData = {zero, paid};
  // Mail 0 exists but has no money, and mail 77 does not exist; neither may send a request. Mail
  // 31 below has no money either and is still asked for.
  run("DT_ReceiveEmail(0) DT_ReceiveEmail(77)");
  EXPECT_TRUE(requests().empty());
  run("DT_ReceiveEmail(31)");
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{Expected("NET_SIC_accept_accessory_mail").u32(31).u32(0).done()}));
  // The list holds copies, so the money has to be set on the stored mail; changing the local one
  // would do nothing.
  EmailMgr::getInstance()->m_MyEmailData[0].dwGiveMoney = 500;
  run("DT_ReceiveEmail(0)");
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{Expected("NET_SIC_accept_accessory_mail").u32(0).u32(0).done()}));
}

TEST_F(MailWindowNetTest, AttachmentsAreShownInItemSlots) {
  EmailData welcome;
  welcome.dwID = 31;
  welcome.dwType = 1;
  welcome.EmailItemInfo.resize(2);
  welcome.EmailItemInfo[0].typeID = 1001;
  welcome.EmailItemInfo[0].goodsNum = 3;
  welcome.EmailItemInfo[1].typeID = 1002;  // an empty record: no goods
  EmailMgr::getInstance()->m_MyEmailData = {welcome};
  // The slot is expected to point at the records inside the manager's own list and not at the
  // local copy. Changing the list from here on could move them and leave these pointers dangling.
  EmailData& box = EmailMgr::getInstance()->m_MyEmailData[0];
  ItemNode* slot = kept(ItemNode::create(nullptr, nullptr));
  run("Slot = " + handle(slot));
  struct Case {
    const char* lua;
    const tagStallGoodsInfo* shown;
  };
  const tagStallGoodsInfo* first = &box.EmailItemInfo[0];
  // The order matters, as all rows use the same slot. Calls that must change nothing follow one
  // that shows the first attachment, and so does each call that must empty the slot, so a call
  // that did nothing is told from one that cleared it. Indexes 2 and -1 lie just outside the two
  // attachments.
  const Case cases[] = {
      {"UI_InitEMailItemBox(Slot, 31, 0)", first},
      {"UI_InitEMailItemBox(Slot, 0, 1)", first},   // mail 0: nothing changes
      {"UI_InitEMailItemBox(Slot, 77, 1)", first},  // no such mail
      {"UI_InitEMailItemBox(0, 31, 1)", first},     // no slot
      {"UI_InitEMailItemBox(Slot, 31, 1)", nullptr},
      {"UI_InitEMailItemBox(Slot, 31, 0)", first},
      {"UI_InitEMailItemBox(Slot, 31, 2)", nullptr},
      {"UI_InitEMailItemBox(Slot, 31, 0)", first},
      {"UI_InitEMailItemBox(Slot, 31, -1)", nullptr},
  };
  for (const Case& c : cases) {
    run(c.lua);
    EXPECT_EQ(slot->GetCurItemData(), c.shown) << c.lua;
  }
  // The last row left the slot empty, and a mail of type -1 must not fill it again, although its
  // first attachment is still in the list.
  box.dwType = -1;  // taken already
  run("UI_InitEMailItemBox(Slot, 31, 0)");
  EXPECT_EQ(slot->GetCurItemData(), nullptr);
}

TEST_F(MailWindowNetTest, EveryRowOfTheMailTable) {
  // select('#') counts the returned values, so it tells no value at all from a single nil.
  EXPECT_EQ(eval("select('#', DT_GetEmailInfo())"), "0")
      << "no mails: no value, not an empty table";
  EmailData welcome;
  welcome.dwID = 31;
  welcome.dwSendRoleID = 9001;
  welcome.bReed = 1;
  // Serial and money are both beyond 32 bits, so a getter that cut either would give a different
  // number.
  welcome.n64ItemSerial = (1LL << 40) + 3;
  welcome.dwLeftTime = 3600;
  welcome.dwGiveMoney = 4294967296LL;
  welcome.byMoneyType = 2;
  welcome.strName = "狼王";
  welcome.strTitle = "Welcome";
  welcome.strInfo = "Hello there";
  welcome.dwType = 1;
  welcome.EmailItemInfo.resize(2);
  EmailData other;
  other.dwID = 32;
  EmailMgr::getInstance()->m_MyEmailData = {welcome, other};
  SocialMgr* social = SocialMgr::getInstance();
  tagFriendInfo_ a, b, c;
  a.uFriendID = 9001;
  // The lengths are in bytes: two UTF-16 units make 4, and the three of the other name make 6.
  std::memcpy(a.friendName, u"狼王", 4);
  b.uFriendID = 9002;  // no name yet
  c.uFriendID = 9003;
  std::memcpy(c.friendName, u"Mei", 6);
  social->m_friend_vector = {a, b, c};
  EmailMgr::getInstance()->m_bHasNoreadMail = true;
  // The expected rows are in the script, which reads the mails and friends set up above.
  runRows("Script/RegisterLuaEmail.lua");
  // TearDown above clears the mails but not this list.
  social->m_friend_vector.clear();
}

}  // namespace
