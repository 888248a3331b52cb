// The mailbox over a real connection to the test server, in real Lua: the
// list, one mail, its content and attachments in both layouts, reading,
// deleting and taking attachments, the error notices, the new-mail red
// point and the daily unread-mail tip; the bytes of every request; lying
// counts and texts read only within the message.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/ClientCfg.h"
#include "Email/EmailMgr.h"
#include "GameLogic/GoodsNameManager.h"
#include "Proto/MailMsg.h"
#include "Script/CppLua.h"
#include "Script/LuaEventManage.h"
#include "Socket/c_tcp_client.h"
#include "platform/android/Log.h"
#include "support/ExpectedBytes.h"
#include "support/FencedRequests.h"
#include "support/ItemCatalogue.h"
#include "support/LuaTest.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "testserver/ItemRecords.h"

namespace {

using testserver::Bytes;

constexpr uint32_t kMe = 7;
// As a sender it marks a system mail: once its attachments are taken, the manager asks for its
// deletion by itself, while a player's mail stays in the box.
constexpr uint32_t kSystem = 0xFFFFFFFF;
constexpr uint32_t kPotion = 1001;  // "Red Potion"
constexpr uint32_t kSword = 2002;   // equipment, "Iron Sword"
constexpr uint32_t kItem1 = 1;      // "Pebble"
constexpr uint32_t kItem12 = 12;    // "Twig"

// Error code n shows text 13124 + n: code 1 is 13125 and code 14 is 13138. Code 15 has no row
// here, which is what brings out the unknown-error notice.
std::string textsSql() {
  std::string sql = "CREATE TABLE String(ID INTEGER, str TEXT);\n";
  for (int id = 13125; id <= 13138; ++id)
    sql += "INSERT INTO String VALUES(" + std::to_string(id) + ", 'mail error " +
           std::to_string(id) + "');\n";
  return sql;
}

// Written as two halves, low half first: 5000000000 goes out as 0x2A05F200 and then 1. The value
// becomes unsigned before the shift, so a negative one keeps its bit pattern.
Expected& u64(Expected& e, int64_t v) {
  return e.u32(static_cast<uint32_t>(static_cast<uint64_t>(v)))
      .u32(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
}

struct Mail {
  uint32_t id;
  uint32_t sender;
  std::u16string title;
  int64_t money = 0;
  bool read = false;
  uint32_t type = 1;
  uint32_t freeTime = 3600;
};

// tagMailInfo (71 bytes) or tagMailInfoEx (79).
void mailInfo(Expected& e, const Mail& m, bool wide) {
  // The sizes add up field by field: 38 bytes of title and four 32-bit fields make 54. The narrow
  // form adds 8 bytes here and the wide form 16, then the last line adds 9, giving 71 and 79.
  e.utf16(m.title, 19).u32(m.id).u32(m.sender).u32(m.read ? 1 : 0).u32(0);
  if (wide) {
    u64(e, 0);
    u64(e, m.money);
  } else {
    // The narrow form keeps just the low 32 bits of the money, so amounts up to 4294967295 survive
    // when the reader widens them without sign.
    e.u32(0).u32(static_cast<uint32_t>(m.money));
  }
  // The leading 2 is the money type, which the list test expects back in byMoneyType.
  e.u8(2).u32(m.type).u32(m.freeTime);
}

// An announced count of -2 stands for the true number of mails. Other values go out as given, so a
// test can claim 9 entries, or -1, in front of two real ones.
Bytes mailList(const std::vector<Mail>& mails, bool wide, int32_t announced = -2) {
  Expected e(wide ? "NET_SIS_get_own_mail_ex" : "NET_SIS_get_own_mail");
  e.u32(static_cast<uint32_t>(announced == -2 ? static_cast<int32_t>(mails.size()) : announced));
  for (const Mail& m : mails) mailInfo(e, m, wide);
  return e.done();
}

Bytes oneMail(const Mail& m, bool wide) {
  Expected e(wide ? "NET_SIS_get_one_mail_ex" : "NET_SIS_get_one_mail");
  mailInfo(e, m, wide);
  return e.done();
}

// With terminated set, one more unit than the text is written, which holds the closing zero.
// Without it the message ends right after the last character, so only the message's size can stop
// the reader.
Bytes content(uint32_t id, const std::u16string& text, bool terminated = true) {
  Expected e("NET_SIS_get_mail_content");
  e.u32(id).utf16(text, text.size() + (terminated ? 1 : 0));
  return e.done();
}

// The parameters have neutral names because the order differs by message: the read and accept
// answers carry the mail's id and then the code, while NET_SIS_delete_mail_Ex carries the code and
// then the id.
Bytes idCode(const char* name, uint32_t a, uint32_t b) {
  return Expected(name).u32(a).u32(b).done();
}
// The single field is a mail id in the inform messages and a result code in the plain send and
// delete answers.
Bytes one(const char* name, uint32_t a) { return Expected(name).u32(a).done(); }

// Announced works as in mailList, and cut drops that many bytes from the end, so the last record
// can arrive incomplete. The money before the count is 64 bits in the wide form and 32 in the
// narrow one.
Bytes attachments(uint32_t id, const std::vector<testserver::ItemRecord>& records, bool wide,
                  int32_t announced = -2, size_t cut = 0) {
  Expected e(wide ? "NET_SIS_get_mail_item_ex" : "NET_SIS_get_mail_item");
  e.u32(id);
  if (wide)
    u64(e, 500);
  else
    e.u32(500);
  e.u32(static_cast<uint32_t>(announced == -2 ? static_cast<int32_t>(records.size()) : announced));
  Bytes out = e.done();
  for (const auto& r : records) {
    const Bytes b = testserver::itemRecord(r, wide);
    out.insert(out.end(), b.begin(), b.end());
  }
  // The cut must not exceed the bytes built so far, as the subtraction is unsigned.
  out.resize(out.size() - cut);
  const auto size = static_cast<uint32_t>(out.size());
  // The records were appended and cut after done() had finished the message, so its length, in
  // bytes 4 to 7 with the low byte first, is written again. A length of 300 becomes 2C 01 00 00.
  // With a stale length the message would not be framed as the test means it.
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(size >> (8 * i));
  return out;
}

testserver::ItemRecord item(uint32_t type, int64_t serial, int16_t count, bool equip = false) {
  testserver::ItemRecord r;
  r.typeId = type;
  r.serial = serial;
  r.count = count;
  r.equip = equip;
  return r;
}

// Each test drives the one EmailMgr through a real connection: link delivers server messages,
// fence collects the requests sent back, faces records the notices and the Lua functions record
// what the window is told. The heard, notices and requests helpers hand over what has gathered and
// start afresh, so a test also calls them just to drop what it does not check.
class EmailNetTest : public LuaTest {
 protected:
  void SetUp() override {
    LuaTest::SetUp();
    std::filesystem::create_directories(folder.file("DB"));
    ASSERT_TRUE(
        testdb::buildFromSql(folder.file("DB/String.db"), build_settings::kDataKey, textsSql()));
    CppLua::getInstance();
    faces.localId = kMe;
    faces.registerAll();
    testitems::addItemType(testitems::typeRow(kPotion, PIT_YaoPin, "Red Potion"));
    testitems::addItemType(testitems::typeRow(kSword, PIT_Equip, "Iron Sword"));
    testitems::addItemType(testitems::typeRow(kItem1, PIT_YaoPin, "Pebble"));
    testitems::addItemType(testitems::typeRow(kItem12, PIT_YaoPin, "Twig"));
    testitems::addItemType(testitems::typeRow(4001, PIT_YaoPin, "Ax"));  // shorter than its token
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    mail()->Destroy();
    // The clock is replaced before Init, because Init uses it to decide whether the unread-mail
    // tip is due. The Destroy before it clears what an earlier user of the singleton left.
    mail()->m_clock = [] { return clockNow; };
    mail()->Init();
    // note builds a function that writes its name and arguments as one line, so a call of OnRed
    // with 9 and 1 is kept as "red 9 1". The updateUI entry is called through the EmailUI table,
    // the other two through the events registered below.
    run(R"lua(
      heard = {}
      local function note(name) return function(...)
        local line = name
        for i = 1, select('#', ...) do line = line .. ' ' .. tostring(select(i, ...)) end
        heard[#heard + 1] = line
      end end
      EmailUI = { updateUI = note('updateUI') }
      OnMail, OnRed = note('mail'), note('red')
    )lua");
    LuaEventManage::getInstance()->Register("EmailWindow", "UPDATE_EmailUI_updateUI", "OnMail");
    LuaEventManage::getInstance()->Register("MainWindow", "UPDATE_RED_POINT_TIP", "OnRed");
    // Moves the fence past whatever the set-up sent, so a test's first call of requests() returns
    // only its own.
    fence.since(link.conn());
  }
  void TearDown() override {
    mail()->Destroy();
    // The manager outlives the fixture, so the real clock is put back for whoever uses it next.
    mail()->m_clock = &EmailMgr::wallSeconds;
    LuaEventManage::getInstance()->Unregister("EmailWindow");
    LuaEventManage::getInstance()->Unregister("MainWindow");
    testfaces::RecordedFaces::unregisterAll();
    testitems::clearCatalogue();
    link.client().close();
    CppLua::destroyInstance();
    LuaTest::TearDown();
  }

  static EmailMgr* mail() { return EmailMgr::getInstance(); }
  // Lua counts from 1, hence the loop bounds. The list is emptied after reading, so each call
  // returns the lines since the one before, in the order they were heard.
  std::vector<std::string> heard() {
    std::vector<std::string> out;
    const int n = std::stoi(eval("#heard"));
    for (int i = 1; i <= n; ++i) out.push_back(eval("heard[" + std::to_string(i) + "]"));
    run("heard = {}");
    return out;
  }
  // Checks in passing that each notice stays for 2 seconds, so the tests need to compare only the
  // texts.
  std::vector<std::string> notices() {
    std::vector<std::string> out;
    for (const auto& [text, seconds] : faces.notices) {
      EXPECT_EQ(seconds, 2) << text;
      out.push_back(text);
    }
    faces.notices.clear();
    return out;
  }
  // The ids come in the order of the box, so comparing them also checks where a new mail was put.
  std::vector<uint32_t> ids() const {
    std::vector<uint32_t> out;
    for (const EmailData& m : mail()->m_MyEmailData) out.push_back(m.dwID);
    return out;
  }
  std::vector<Bytes> requests() { return fence.since(link.conn()); }

  // Static, so that the clock's lambda needs no capture. For the same reason the value carries
  // over from one test to the next within a run.
  static inline int64_t clockNow = 0;
  testfaces::RecordedFaces faces;
  testnet::ServerLink link;
  testnet::FencedRequests fence;
};

// tm counts years from 1900 and months from 0, and -1 leaves daylight saving to mktime. Noon keeps
// the result on the wanted local day even if the clocks change that night.
int64_t localDate(int year, int month, int day) {
  tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return static_cast<int64_t>(mktime(&t));
}

TEST_F(EmailNetTest, TheListReplacesTheBoxInBothLayoutsAndTranslatesEachTitle) {
  for (bool wide : {false, true}) {
    // One older mail goes in first, so the next list has something to replace. It also accounts
    // for the first of the two updateUI lines expected below.
    ASSERT_TRUE(link.deliver({mailList({{1, 90, u"old"}}, wide)}));
    const std::vector<Mail> box = {
        {11, kSystem, u"Gift <1001>", 500},
        {12, 91, u"<4001><1><12>", 4000000000LL, true},
        {13, 92, u"<12a> <1a2> <>"},
    };
    ASSERT_TRUE(link.deliver({mailList(box, wide)}));
    EXPECT_EQ(ids(), (std::vector<uint32_t>{11, 12, 13})) << wide;
    const auto& m = mail()->m_MyEmailData;
    EXPECT_EQ(m[0].strTitle, "Gift Red Potion") << wide;
    // The name "Ax" is four characters shorter than "<4001>", so the later tokens no longer stand
    // in the shown title where they stood in the original. Both must still be found.
    EXPECT_EQ(m[1].strTitle, "AxPebbleTwig") << "each token of the title as it came";
    // In "<12a>" the a is the character left out, which leaves 12, the Twig. In "<1a2>" the a is
    // among those read, so the token is no number and stays as text.
    EXPECT_EQ(m[2].strTitle, "Twig <1a2> <>") << "the character before '>' is not read";
    EXPECT_EQ(m[0].dwSendRoleID, kSystem);
    EXPECT_EQ(m[0].dwGiveMoney, 500);
    // In 32 bits this amount is 0xEE6B2800; widened with sign it would come out as -294967296.
    EXPECT_EQ(m[1].dwGiveMoney, 4000000000LL) << "widened without sign";
    EXPECT_EQ(m[1].bReed, 1);
    EXPECT_EQ(m[0].byMoneyType, 2);
    EXPECT_EQ(m[0].dwType, 1);
    EXPECT_EQ(m[0].dwLeftTime, 3600u);
    EXPECT_EQ(heard(), (std::vector<std::string>{"updateUI", "updateUI"}));
    // An empty list empties the box and still tells the window.
    ASSERT_TRUE(link.deliver({mailList({}, wide)}));
    EXPECT_TRUE(ids().empty());
    EXPECT_EQ(heard(), (std::vector<std::string>{"updateUI"}));
  }
}

TEST_F(EmailNetTest, AListReadsOnlyTheEntriesInsideTheMessage) {
  const std::vector<Mail> two = {{21, 90, u"a"}, {22, 90, u"b"}};
  struct Case {
    const char* label;
    int32_t announced;
    std::vector<uint32_t> kept;
  } cases[] = {{"a count past the end", 9, {21, 22}},
               {"a negative count", -1, {}},
               {"a count below the entries", 1, {21}}};
  // The two entries are really there each time. Announcing 9 must stop after the second, -1 must
  // read none, and 1 must ignore the entry that follows.
  for (bool wide : {false, true})
    for (const Case& c : cases) {
      ASSERT_TRUE(link.deliver({mailList(two, wide, c.announced)})) << c.label;
      EXPECT_EQ(ids(), c.kept) << c.label << " " << wide;
    }
  // A title that fills all 19 units without its zero stays within them.
  Mail full{23, 90, std::u16string(19, u'x') + u"yyyy"};
  ASSERT_TRUE(link.deliver({mailList({full}, false)}));
  // The field after the title is the id, 23, so a read beyond the 19 units would add a character
  // to the x's.
  EXPECT_EQ(mail()->m_MyEmailData[0].strTitle, std::string(19, 'x'));
  heard();
}

TEST_F(EmailNetTest, TokensNameOnlyKnownItemsAndNeverGrowWithoutEnd) {
  struct Case {
    const char* title;
    const char* shown;
  } cases[] = {
      {"<1>", "Pebble"},
      {"<12>", "Twig"},
      {"<12a>", "Twig"},
      {"<1a2>", "<1a2>"},
      {"<>", "<>"},
      {"<99999999999999999999>", "<99999999999999999999>"},
      {"<4242>", "<4242>"},
      {"<1><1>", "PebblePebble"},
      {"no token", "no token"},
      {"", ""},
  };
  // Besides malformed tokens the table has a number of twenty digits, too large for 64 bits, and
  // the id 4242, which is not in the catalogue. Both must leave their text as it came.
  for (const Case& c : cases) {
    std::string out = c.title;
    mail()->TranslateEmailTitle(c.title, out);
    EXPECT_EQ(out, c.shown) << c.title;
  }
  // An item whose name holds its own token is replaced once.
  testitems::addItemType(testitems::typeRow(77, PIT_YaoPin, "Box <77>"));
  std::string out = "<77>";
  // The new text again contains "<77>", so a search that kept scanning its own result would find a
  // token each time and go on growing the title.
  mail()->TranslateEmailTitle("<77>", out);
  EXPECT_EQ(out, "Box <77>");
}

TEST_F(EmailNetTest, EveryRequestHasItsBytesAndTheSendsGoUnchanged) {
  mail()->GetServerAllEmail();
  mail()->OpenEmail(EmailMgr::kNoMail);
  mail()->OpenEmail(31);
  mail()->OnDelEmail(EmailMgr::kNoMail);
  mail()->OnDelEmail(32);
  // The id is remembered because the plain delete answer carries only a code; the manager needs it
  // to know which mail to remove.
  EXPECT_EQ(mail()->m_delEmailID, 32u);
  mail()->AcceptEmailItem(EmailMgr::kNoMail);
  mail()->AcceptEmailItem(33);
  mail()->GetServerEmailCount(kMe);
  EXPECT_TRUE(mail()->m_bSendMsg);
  ASSERT_TRUE(link.deliver({one("NET_SIS_inform_new_mail", 34)}));
  // Six acts give eight requests: opening a mail asks for its content and marks it read, and the
  // notice of a new mail asks for the mail and its content. The three calls with kNoMail leave
  // nothing here.
  EXPECT_EQ(requests(), (std::vector<Bytes>{
                            Expected("NET_SIC_get_own_mail").done(),
                            Expected("NET_SIC_get_mail_content").u32(31).done(),
                            Expected("NET_SIC_read_mail").u32(31).done(),
                            Expected("NET_SIC_delete_mail").u32(32).done(),
                            Expected("NET_SIC_accept_accessory_mail").u32(33).u32(0).done(),
                            Expected("NET_SIC_get_mail_num").u32(kMe).done(),
                            Expected("NET_SIC_get_one_mail").u32(34).done(),
                            Expected("NET_SIC_get_mail_content").u32(34).done(),
                        }));
  // The three send layouts, as the mail window fills them.
  NET_SIC_send_mail plain = net_cmd_of<NET_SIC_send_mail>("NET_SIC_send_mail");
  plain.dwNPCID = 5;
  plain.szName[0] = u'L';
  plain.szContent[0] = u'h';
  plain.dwRecvCrc = 0xABCD;
  plain.stMail.dwGiveMoney = 100;
  plain.dw_safe_code = 9;
  NET_SIC_send_mail_ex wide = net_cmd_of<NET_SIC_send_mail_ex>("NET_SIC_send_mail_ex");
  wide.stMail.dwGiveMoney = 5000000000LL;
  NET_SIC_send_mail_ex2 ten = net_cmd_of<NET_SIC_send_mail_ex2>("NET_SIC_send_mail_ex2");
  ten.stMail.n64ItemSerial[9] = 77;
  for (const s_net_cmd* m :
       {static_cast<const s_net_cmd*>(&plain), static_cast<const s_net_cmd*>(&wide),
        static_cast<const s_net_cmd*>(&ten)}) {
    // Lowered before each send, so each of the three has to raise the flag by itself.
    mail()->m_bSendMsg = false;
    mail()->SendEmail(m);
    EXPECT_TRUE(mail()->m_bSendMsg);
    EXPECT_EQ(requests(), (std::vector<Bytes>{testnet::bytesOf(m)}));
  }
  // The bytes are written out by hand, because comparing the structure with what was sent would
  // also pass if its layout were wrong. The mail part takes 57 bytes: 32 zeros, 4 of money and the
  // remaining 21.
  Bytes golden = Expected("NET_SIC_send_mail")
                     .u32(5)
                     .utf16(u"L", 19)
                     .utf16(u"h", 128)
                     .u32(0xABCD)
                     .zeros(32)
                     .u32(100)
                     .zeros(57 - 36)
                     .u32(9)
                     .done();
  EXPECT_EQ(testnet::bytesOf(&plain), golden);
  EXPECT_EQ(sizeof wide, 379u);
  // The 72 bytes beyond the wide form are the room of nine more 64-bit values.
  EXPECT_EQ(sizeof ten, 451u);
  heard();
}

TEST_F(EmailNetTest, AnswersAndNoticesAsTheWindowHearsThem) {
  // The start is one unread mail, 41, and one already read, 42, which decides when the red point
  // goes out.
  ASSERT_TRUE(link.deliver({mailList({{41, 90, u"a"}, {42, 90, u"b", 0, true}}, false)}));
  heard();
  // The rows form one story and cannot be reordered: each starts from the box the row before it
  // left. Mail 43 arrives unread, so reading 41 still leaves one unread; reading 43 leaves none
  // and lowers the red point, and reading it again has nothing to lower.
  struct Case {
    const char* label;
    std::vector<Bytes> answers;
    std::vector<uint32_t> box;
    std::vector<std::string> heard;
    std::vector<std::string> notices;
  } cases[] = {
      {"a new mail goes in front and raises the red point",
       {one("NET_SIS_inform_new_mail", 43)},
       {43, 41, 42},
       {"red 9 1"},
       {}},
      {"a new mail already listed adds none but still asks",
       {one("NET_SIS_inform_new_mail", 41)},
       {43, 41, 42},
       {"red 9 1"},
       {}},
      {"reading one of two unread mails",
       {idCode("NET_SIS_read_mail", 41, 0)},
       {43, 41, 42},
       {"mail 41"},
       {}},
      {"reading the last unread mail lowers the red point once",
       {idCode("NET_SIS_read_mail", 43, 0), idCode("NET_SIS_read_mail", 43, 0)},
       {43, 41, 42},
       {"mail 43", "red 9 0", "mail 43"},
       {}},
      {"code 14", {idCode("NET_SIS_read_mail", 41, 14)}, {43, 41, 42}, {}, {"mail error 13138"}},
      {"code 15", {one("NET_SIS_send_mail", 15)}, {43, 41, 42}, {}, {"UnkownError_Email_ID:15"}},
      {"code 0xFFFFFFFF",
       {one("NET_SIS_delete_mail", 0xFFFFFFFF)},
       {43, 41, 42},
       {},
       {"UnkownError_Email_ID:-1"}},
      {"code 1", {idCode("NET_SIS_delete_mail_Ex", 1, 41)}, {43, 41, 42}, {}, {"mail error 13125"}},
      {"the server deletes a mail",
       {one("NET_SIS_inform_delete_mail", 43)},
       {41, 42},
       {"updateUI"},
       {}},
      {"a delete answer with its id",
       {idCode("NET_SIS_delete_mail_Ex", 0, 41)},
       {42},
       {"updateUI"},
       {}},
      {"a failed take is silent", {idCode("NET_SIS_accept_mail", 42, 3)}, {42}, {}, {}},
      {"a player's mail taken",
       {idCode("NET_SIS_accept_mail", 42, 0)},
       {42},
       {"updateUI", "mail 42"},
       {}},
      {"the count's answer does nothing", {idCode("NET_SIS_get_mail_num", 3, 1)}, {42}, {}, {}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(link.deliver(c.answers)) << c.label;
    EXPECT_EQ(ids(), c.box) << c.label;
    EXPECT_EQ(heard(), c.heard) << c.label;
    EXPECT_EQ(notices(), c.notices) << c.label;
  }
  // The type went out as 1, so -1 is the mark of the taken mail. The mail stays in the box, since
  // its sender is 90 and not the system.
  EXPECT_EQ(mail()->getOneEmailData(42)->dwType, -1);
  EXPECT_EQ(mail()->getOneEmailData(42)->dwGiveMoney, 0);
  // The new-mail notices made the manager send requests, which are dropped here unchecked.
  requests();
}

TEST_F(EmailNetTest, ASystemMailsAttachmentsThenItsDeletion) {
  for (bool wide : {false, true}) {
    // The list must come first, since the messages after it refer to mail 51 by its id. The single
    // mail then updates the entry already there: its title grows from "Welcome" to the translated
    // one.
    ASSERT_TRUE(link.deliver(
        {mailList({{51, kSystem, u"Welcome", 500}}, wide),
         oneMail({51, kSystem, u"Welcome <1001>", 500}, wide), content(51, u"Take <1001>"),
         attachments(51,
                     {item(kPotion, 9001, 2), item(kSword, 9002, 1, true), item(kPotion, 9003, 1)},
                     wide)}));
    // This pointer leads into the box itself. It is read only up to the delete answer below, which
    // removes the mail.
    EmailData* m = mail()->getOneEmailData(51);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->strTitle, "Welcome Red Potion");
    EXPECT_EQ(m->strInfo, "Take Red Potion");
    ASSERT_EQ(m->EmailItemInfo.size(), 3u) << "item and equipment records mixed";
    EXPECT_EQ(m->EmailItemInfo[0].typeID, kPotion);
    EXPECT_EQ(m->EmailItemInfo[0].goodsNum, 2);
    EXPECT_EQ(m->EmailItemInfo[1].typeID, kSword);
    EXPECT_EQ(m->EmailItemInfo[2].n64_Serial, 9003);
    // Comparing addresses shows that the lookup by serial returns the entry of the mail's own
    // list, not a copy.
    EXPECT_EQ(mail()->GetEmailItemData(9002), &m->EmailItemInfo[1]);
    heard();
    requests();

    mail()->AcceptEmailItem(51);
    ASSERT_TRUE(link.deliver({idCode("NET_SIS_accept_mail", 51, 0)}));
    // A taken player's mail is also reported as "mail 42" in the test above; for a system mail the
    // window hears just the update, and the mail goes once its deletion is answered.
    EXPECT_EQ(heard(), (std::vector<std::string>{"updateUI"}));
    EXPECT_EQ(mail()->m_delEmailID, 51u);
    EXPECT_TRUE(mail()->m_bSendMsg);
    EXPECT_EQ(m->EmailItemInfo.size(), 3u) << "the list is not emptied";
    // The test asked only for the attachments; the second request is the manager's own, sent when
    // the answer came.
    EXPECT_EQ(requests(),
              (std::vector<Bytes>{Expected("NET_SIC_accept_accessory_mail").u32(51).u32(0).done(),
                                  Expected("NET_SIC_delete_mail").u32(51).done()}));
    // The answer holds only the code 0, so the removal of 51 rests on m_delEmailID, which then
    // returns to kNoMail.
    ASSERT_TRUE(link.deliver({one("NET_SIS_delete_mail", 0)}));
    EXPECT_TRUE(ids().empty());
    EXPECT_EQ(mail()->m_delEmailID, EmailMgr::kNoMail);
    EXPECT_FALSE(mail()->m_bSendMsg);
    EXPECT_EQ(heard(), (std::vector<std::string>{"updateUI"}));
  }
}

TEST_F(EmailNetTest, LyingAttachmentCountsAndLongContentStayInsideTheMessage) {
  for (bool wide : {false, true}) {
    // The mail has to be in the box before its attachments arrive, as they are stored in its
    // entry.
    ASSERT_TRUE(link.deliver({mailList({{61, 90, u"x"}}, wide)}));
    struct Case {
      const char* label;
      int32_t announced;
      size_t cut;
      size_t kept;
    } cases[] = {
        {"a count of 2^31 - 1", 0x7FFFFFFF, 0, 2},
        {"a negative count", -5, 0, 0},
        {"the last record cut", 2, 10, 1},
        {"fewer than follow", 1, 0, 1},
    };
    for (const Case& c : cases) {
      ASSERT_TRUE(link.deliver({attachments(61, {item(kPotion, 1, 1), item(kSword, 2, 1, true)},
                                            wide, c.announced, c.cut)}))
          << c.label;
      const auto& items = mail()->getOneEmailData(61)->EmailItemInfo;
      // Every delivery replaces the former list, so the sizes do not add up from case to case.
      // Cutting ten bytes spoils the second record only, and the first is still kept.
      EXPECT_EQ(items.size(), c.kept) << c.label << " " << wide;
      // Room reserved straight from the announced count would show up here, as 2^31 - 1 entries
      // are claimed where two follow.
      EXPECT_LE(items.capacity(), 2u) << c.label << ": nothing made beyond what fits";
    }
  }
  // Content up to the message's end without its zero, cut at 512 bytes
  // between whole characters.
  std::u16string longText(300, u'\u00e9');  // two bytes each in UTF-8
  longText[0] = u'a';                       // makes the 512th byte the first of a pair
  ASSERT_TRUE(link.deliver({content(61, longText, false)}));
  const std::string& info = mail()->getOneEmailData(61)->strInfo;
  // One byte for the a and 255 pairs make 511. The next pair would need bytes 512 and 513, so it
  // is left out whole rather than split.
  EXPECT_EQ(info.size(), 511u);
  EXPECT_EQ(info.substr(0, 3), "a\xc3\xa9");
  ASSERT_TRUE(link.deliver({content(61, u"short")}));
  EXPECT_EQ(mail()->getOneEmailData(61)->strInfo, "short");
  // Short fixed-size answers are dropped with one line each.
  android::LogCapture log;
  // Each message stops after the mail's id: the read answer lacks its code, the mail the rest of
  // its 71 bytes, and the attachments their money and count.
  ASSERT_TRUE(link.deliver({Expected("NET_SIS_read_mail").u32(61).done(),
                            Expected("NET_SIS_get_one_mail").u32(61).done(),
                            Expected("NET_SIS_get_mail_item").u32(61).done()}));
  EXPECT_EQ(log.count("NET_SIS_read_mail: "), 1u);
  EXPECT_EQ(log.count("NET_SIS_get_one_mail: "), 1u);
  EXPECT_EQ(log.count("NET_SIS_get_mail_item: "), 1u);
  // The short read answer named a listed mail, so the unchanged flag shows that it was dropped
  // before it took effect.
  EXPECT_EQ(mail()->getOneEmailData(61)->bReed, 0);
  heard();
}

TEST_F(EmailNetTest, TheUnreadTipIsDueOnceADayOfTheMonth) {
  // What counts is the day of the month alone. A tip shown on the 5th of March is due on the 6th,
  // yet not on the 5th of April, although a month has passed.
  const int64_t march5 = localDate(2026, 3, 5);
  struct Case {
    const char* label;
    int64_t now;
    bool due;
  } cases[] = {{"the 5th of April", localDate(2026, 4, 5), false},
               {"the 6th of March", localDate(2026, 3, 6), true},
               {"the 5th of March", march5, false}};
  for (const Case& c : cases) {
    // Each round records the tip as shown on the 5th of March and then restarts the manager under
    // the case's clock, because the decision is made in Init.
    clockNow = march5;
    mail()->setNoreadMailTip(true);
    mail()->Destroy();
    mail()->onNoreadMail(nullptr);
    clockNow = c.now;
    mail()->Init();
    EXPECT_EQ(mail()->m_bHasNoreadMail, c.due) << c.label;
  }
  // Shown false forgets it; a send answer clears the tip.
  mail()->setNoreadMailTip(false);
  // The fallback of -1 would come back for a missing key, so 0 shows that a value is stored. The 7
  // in the key is the local player's id.
  EXPECT_EQ(ClientCfg::getInstance()->getInt64("Game_Data_Set", "MailTipTime_7", -1), 0);
  mail()->m_bHasNoreadMail = true;
  ASSERT_TRUE(link.deliver({one("NET_SIS_send_mail", 0)}));
  EXPECT_FALSE(mail()->m_bHasNoreadMail);
  EXPECT_TRUE(notices().empty());
}

TEST_F(EmailNetTest, EachMessageIsBoundOnceAfterASecondWorld) {
  mail()->Destroy();
  mail()->Init();
  mail()->Destroy();
  mail()->Init();
  // Init has now run three times, counting the one in SetUp, and Destroy has to unbind what each
  // earlier one bound. A second handler would process the same message twice.
  for (const char* name :
       {"NET_SIS_get_own_mail", "NET_SIS_get_own_mail_ex", "NET_SIS_send_mail",
        "NET_SIS_inform_new_mail", "NET_SIS_get_one_mail", "NET_SIS_get_one_mail_ex",
        "NET_SIS_inform_delete_mail", "NET_SIS_delete_mail", "NET_SIS_delete_mail_Ex",
        "NET_SIS_read_mail", "NET_SIS_get_mail_content", "NET_SIS_get_mail_item",
        "NET_SIS_get_mail_item_ex", "NET_SIS_accept_mail", "NET_SIS_get_mail_num"})
    EXPECT_EQ(c_tcp_client::getSingleton().handler_count(name), 1u) << name;
  ASSERT_TRUE(link.deliver({mailList({{71, 90, u"a"}}, true)}));
  // Seen from the window: a doubled binding would make one list give two updates.
  EXPECT_EQ(heard(), (std::vector<std::string>{"updateUI"}));
  mail()->Reset();
  EXPECT_TRUE(ids().empty());
  // Reset empties the box but leaves the messages bound, so the manager can go on receiving
  // without another Init.
  EXPECT_EQ(c_tcp_client::getSingleton().handler_count("NET_SIS_get_mail_num"), 1u);
}

}  // namespace
