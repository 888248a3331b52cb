/*
 * Keeps the player's mail list in step with the server and tells the scripts when it changes.
 * Requests go out as messages, and the replies reach the handlers that Init binds and Destroy
 * unbinds. Most handlers find their mail by id and drop a reply whose mail is no longer listed.
 * m_bSendMsg is raised by sending, deleting and accepting and lowered by their replies, whether
 * these report success or an error. m_delEmailID carries the id of a deletion from the request to
 * its plain reply.
 */
#include "Email/EmailMgr.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <type_traits>
#include <variant>

#include "Base/ClientCfg.h"
#include "Base/StringHelpers.h"
#include "Base/message_id.h"
#include "GameLogic/GoodsNameManager.h"
#include "GameLogic/ItemRecordReader.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StringMgr.h"
#include "Proto/MailMsg.h"
#include "Script/LuaControl.h"
#include "Script/LuaEventManage.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace {

using Handler = unsigned (EmailMgr::*)(s_net_cmd*);

// One table drives both binding and unbinding, so a handler added here is also taken off again.
struct Binding {
  const char* name;
  Handler handler;
};

// The name pairs share a handler, which tells the layouts apart by the id.
const Binding kBindings[] = {
    {"NET_SIS_get_own_mail", &EmailMgr::OnServerGetEmailList},
    {"NET_SIS_get_own_mail_ex", &EmailMgr::OnServerGetEmailList},
    {"NET_SIS_send_mail", &EmailMgr::SendEmailResult},
    {"NET_SIS_inform_new_mail", &EmailMgr::AcceptNewEmail},
    {"NET_SIS_get_one_mail", &EmailMgr::GetOneEmailTitleData},
    {"NET_SIS_get_one_mail_ex", &EmailMgr::GetOneEmailTitleData},
    {"NET_SIS_inform_delete_mail", &EmailMgr::SysDelEmail},
    {"NET_SIS_delete_mail", &EmailMgr::OnDelEmailResult},
    {"NET_SIS_delete_mail_Ex", &EmailMgr::OnDelEmailExResult},
    {"NET_SIS_read_mail", &EmailMgr::OpenEmailResult},
    {"NET_SIS_get_mail_content", &EmailMgr::GetEmailInfo},
    {"NET_SIS_get_mail_item", &EmailMgr::GetEmailItem},
    {"NET_SIS_get_mail_item_ex", &EmailMgr::GetEmailItem},
    {"NET_SIS_accept_mail", &EmailMgr::AcceptEmailItemResult},
    {"NET_SIS_get_mail_num", &EmailMgr::GetServerEmailCountResult},
};

constexpr const char* kUpdateUI = "EmailUI.updateUI";
constexpr const char* kMailEvent = "UPDATE_EmailUI_updateUI";
constexpr const char* kRedPointEvent = "UPDATE_RED_POINT_TIP";
constexpr const char* kTipSection = "Game_Data_Set";
constexpr int kFirstErrorText = 13125;  // of code 1; code 14 is 13138
constexpr uint32_t kLastErrorCode = 14;

void send(const s_net_cmd& msg) {
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, false);
}

// Appends the code point as UTF-8.
void appendUtf8(std::string& out, char32_t c) {
  // Each branch takes the code points that fit its byte count: 7, 11, 16 or 21 bits. U+4E2D takes
  // the third and becomes E4 B8 AD.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// UTF-16 up to its first zero unit or the end of the view, as UTF-8 of at
// most `limit` bytes, cut only between whole characters; a unit that pairs
// with nothing becomes U+FFFD.
std::string utf8Of(std::u16string_view text, size_t limit) {
  std::string out;
  for (size_t i = 0; i < text.size() && text[i] != u'\0'; ++i) {
    char32_t c = text[i];
    // The test of i + 1 comes before the read of the next unit, so a high surrogate at the very
    // end counts as unpaired.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra step of i skips the second
      // half.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    // Remembers the length so that a character passing the limit is removed whole: with a limit of
    // 4, two characters of 3 bytes each leave 3 bytes.
    const size_t before = out.size();
    appendUtf8(out, c);
    if (out.size() > limit) {
      out.resize(before);
      break;
    }
  }
  return out;
}

// The units of a packed text field, copied out unit by unit.
template <size_t N>
std::u16string unitsOf(const char16_t (&field)[N]) {
  std::u16string units(N, u'\0');
  // Copied as bytes because a packed field may lie at an address not aligned for char16_t. Zero
  // units are copied too; utf8Of stops at the first.
  std::memcpy(units.data(), field, sizeof field);
  return units;
}

// The decimal number the digits after the "<" form, as atoi reads it;
// none when the digits pass what an int holds.
bool tokenNumber(std::string_view digits, unsigned& number) {
  // Wider than int, so the step that passes INT_MAX can still be computed and then refused.
  long long value = 0;
  for (char ch : digits) {
    // Text without a leading digit gives 0 and still succeeds.
    if (ch < '0' || ch > '9') break;
    value = value * 10 + (ch - '0');
    if (value > INT_MAX) return false;
  }
  number = static_cast<unsigned>(value);
  return true;
}

int dayOfMonth(int64_t seconds) {
  const time_t t = static_cast<time_t>(seconds);
  tm local{};
  localtime_r(&t, &local);
  return local.tm_mday;
}

// Reading and writing the tip time both go through this key, so the id must be formatted alike for
// both. The longest result, with an 11-character number, takes 24 bytes with its terminator.
std::string tipKey(uint32_t roleId) {
  char key[32];
  std::snprintf(key, sizeof key, "MailTipTime_%d", static_cast<int>(roleId));
  return key;
}

}  // namespace

EmailMgr* EmailMgr::getInstance() {
  static EmailMgr manager;
  return &manager;
}

// Tied to the object's life and not to Init and Destroy, so sender names are taken even while the
// message handlers are unbound.
EmailMgr::EmailMgr() { NameMgr2::getInstance()->_sigGetName.connect(this, &EmailMgr::onGetName); }

EmailMgr::~EmailMgr() {
  NameMgr2::getInstance()->_sigGetName.disconnect(this, &EmailMgr::onGetName);
}

int64_t EmailMgr::wallSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

void EmailMgr::bindHandlers(bool bind) {
  c_tcp_client& client = c_tcp_client::getSingleton();
  for (const Binding& b : kBindings) {
    if (bind)
      client.register_net_cmd(b.name, this, b.handler);
    else
      client.unregister_net_cmd(b.name, this, b.handler);
  }
}

// Shared by Destroy and Reset; Reset leaves the handlers bound.
void EmailMgr::clearState() {
  m_MyEmailData.clear();
  m_bSendMsg = false;
  m_bNewTip = false;
  m_bHasNoreadMail = false;
  m_delEmailID = kNoMail;
}

// ---- Life cycle.

void EmailMgr::Init() {
  m_bSendMsg = false;
  // The flag was raised before Init, by onNoreadMail; here it can only be kept or dropped.
  if (m_bHasNoreadMail) {
    // Without a local player (the world start always has one) the tip
    // stays as role selection left it.
    if (const auto id = managerRoles().localPlayerId()) {
      const int64_t stored = ClientCfg::getInstance()->getInt64(kTipSection, tipKey(*id), 0);
      // A tip time stored earlier today drops the flag; one stored yesterday keeps it.
      m_bHasNoreadMail = dayOfMonth(stored) != dayOfMonth(m_clock());
    }
  }
  bindHandlers(true);
}

void EmailMgr::Destroy() {
  clearState();
  bindHandlers(false);
}

void EmailMgr::Reset() { clearState(); }

// ---- Requests.

void EmailMgr::sendMailId(const char* name, uint32_t id) {
  // Several requests share this layout of a single id, and the name alone decides what the server
  // is asked.
  auto msg = net_cmd_of<NET_SIC_mail_id>(name);
  msg.dwMailID = id;
  send(msg);
}

void EmailMgr::GetServerAllEmail() {
  const auto msg = net_cmd_of<NET_SIC_get_own_mail>("NET_SIC_get_own_mail");
  send(msg);
}

void EmailMgr::OpenEmail(uint32_t id) {
  if (id == kNoMail) return;
  sendMailId("NET_SIC_get_mail_content", id);
  // Two replies follow: GetEmailInfo stores the text, and OpenEmailResult marks the mail read.
  sendMailId("NET_SIC_read_mail", id);
}

void EmailMgr::OnDelEmail(uint32_t id) {
  if (id == kNoMail) return;
  // Set before sending, because OnDelEmailResult removes the mail with this id and takes none from
  // the reply.
  m_delEmailID = id;
  m_bSendMsg = true;
  sendMailId("NET_SIC_delete_mail", id);
}

void EmailMgr::AcceptEmailItem(uint32_t id) {
  if (id == kNoMail) return;
  m_bSendMsg = true;
  auto msg = net_cmd_of<NET_SIC_accept_accessory_mail>("NET_SIC_accept_accessory_mail");
  msg.dwMailID = id;
  msg.dw_safe_code = 0;
  send(msg);
}

// The caller builds the message; null sends nothing and leaves m_bSendMsg as it was.
void EmailMgr::SendEmail(const s_net_cmd* msg) {
  if (!msg) return;
  m_bSendMsg = true;
  send(*msg);
}

void EmailMgr::GetServerEmailCount(uint32_t roleId) {
  auto msg = net_cmd_of<NET_SIC_get_mail_num>("NET_SIC_get_mail_num");
  msg.dw_role_id = roleId;
  send(msg);
}

// ---- Queries.

EmailData* EmailMgr::getOneEmailData(uint32_t id) {
  // The result points into the list, so look the mail up again after anything that adds or removes
  // mails.
  for (EmailData& mail : m_MyEmailData)
    if (mail.dwID == id) return &mail;
  return nullptr;
}

tagStallGoodsInfo* EmailMgr::GetEmailItemData(int64_t serial) {
  tagStallGoodsInfo* found = nullptr;
  // The search runs to the end: if a serial occurs twice, the last one found is returned.
  for (EmailData& mail : m_MyEmailData)
    for (tagStallGoodsInfo& item : mail.EmailItemInfo)
      if (item.n64_Serial == serial) found = &item;
  return found;
}

bool EmailMgr::deleteEmail(uint32_t id) {
  const size_t before = m_MyEmailData.size();
  std::erase_if(m_MyEmailData, [id](const EmailData& mail) { return mail.dwID == id; });
  return m_MyEmailData.size() < before;
}

void EmailMgr::onGetName(unsigned int roleId, const std::string& name) {
  for (EmailData& mail : m_MyEmailData)
    if (mail.dwSendRoleID == roleId) mail.strName = name;
}

void EmailMgr::setNoreadMailTip(bool shown) {
  const auto id = managerRoles().localPlayerId();
  if (!id) return;
  ClientCfg* cfg = ClientCfg::getInstance();
  cfg->setInt64(kTipSection, tipKey(*id), shown ? m_clock() : 0);
  cfg->flush();
}

// The text comes by value because callers pass the same string for both arguments. The copy keeps
// the positions valid while out is being rewritten.
void EmailMgr::TranslateEmailTitle(std::string text, std::string& out) {
  if (text.empty()) return;
  size_t pos = 0;
  for (;;) {
    const size_t open = text.find('<', pos);
    if (open == std::string::npos) return;
    const size_t close = text.find('>', open);
    if (close == std::string::npos) return;
    // Moves on before any of the checks below can continue; otherwise a refused group would be
    // found again forever.
    pos = close;
    const std::string group = text.substr(open, close - open + 1);
    if (group.size() < 3) continue;
    // Only up to the third-last character: "<12a>" reads as 12.
    if (group.size() > 3 && !std::all_of(group.begin() + 1, group.end() - 2,
                                         [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    unsigned number = 0;
    if (!tokenNumber(std::string_view(group).substr(1), number)) continue;
    // The whole group, brackets included, gives way to the goods name. A number without goods
    // stays in the text as written.
    if (const GoodsNameInfo* info = GoodsNameManager::getInstance()->GetGoodsNameInfo(number))
      replace_str(out, group, info->strName);
  }
}

void EmailMgr::ShowEmailError(uint32_t code) {
  std::string text;
  // Code 0 and codes above 14 have no text of their own and are shown by number, printed as
  // signed: 0xFFFFFFFF appears as -1.
  if (code >= 1 && code <= kLastErrorCode) {
    text = StringMgr::getInstance()->getString(kFirstErrorText + static_cast<int>(code) - 1);
  } else {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "UnkownError_Email_ID:%d", static_cast<int>(code));
    text = buffer;
  }
  managerWidgets().pushNotice(text, 2);
}

// ---- What the scripts are told.

void EmailMgr::updateUI() { LuaControl::GetInstance()->CallFunc(kUpdateUI, ""); }

void EmailMgr::mailEvent(uint32_t id) {
  LuaEventManage::getInstance()->Dispatch(kMailEvent, [id](const std::string& f) {
    LuaControl::GetInstance()->CallFunc(f, "%i", static_cast<int>(id));
  });
}

void EmailMgr::redPoint(int shown) {
  LuaEventManage::getInstance()->Dispatch(kRedPointEvent, [shown](const std::string& f) {
    LuaControl::GetInstance()->CallFunc(f, "%i%i", kNewEmailPoint, shown);
  });
}

// ---- Handlers.

template <class Info>
void EmailMgr::fillFromInfo(EmailData& mail, const Info& info) {
  const auto& base = info.stMailInfo;
  mail.dwSendRoleID = base.dwSendRoleID;
  mail.bReed = base.bReed;
  // One layout carries 32-bit money, the other 64-bit. Passing through uint32_t keeps a large
  // 32-bit sum positive: 0xFFFFFFFF becomes 4294967295, not -1.
  if constexpr (sizeof(base.dwGiveMoney) == 4)
    mail.dwGiveMoney = static_cast<int64_t>(static_cast<uint32_t>(base.dwGiveMoney));
  else
    mail.dwGiveMoney = base.dwGiveMoney;
  mail.byMoneyType = base.byType;
  mail.dwType = static_cast<int32_t>(info.dwType);
  mail.dwLeftTime = info.dwFreeTime;
  std::string name;
  // Without a known name the mail keeps the one it has, and onGetName fills it in once the name
  // arrives.
  if (NameMgr2::getInstance()->queryName(mail.dwSendRoleID, name)) mail.strName = name;
  mail.strTitle = utf8Of(unitsOf(info.szName), std::string::npos);
  TranslateEmailTitle(mail.strTitle, mail.strTitle);
}

unsigned EmailMgr::OnServerGetEmailList(s_net_cmd* cmd) {
  // Generic because the two list messages give views of different types; the steps are the same
  // for both.
  const auto fill = [this](const auto& view) {
    // Checked before clearing, so an unreadable message leaves the old list in place, while a
    // readable one with no mails empties it.
    if (!view) return;
    m_MyEmailData.clear();
    for (const auto& info : view) {
      m_MyEmailData.emplace_back();
      EmailData& mail = m_MyEmailData.back();
      // Set here and not in fillFromInfo, whose other caller has already found its mail by this
      // id.
      mail.dwID = info.stMailInfo.dwID;
      fillFromInfo(mail, info);
    }
    updateUI();
  };
  if (net_named(cmd, "NET_SIS_get_own_mail_ex"))
    fill(net_view_tail(cmd, "NET_SIS_get_own_mail_ex", &NET_SIS_get_own_mail_ex::n_num,
                       &NET_SIS_get_own_mail_ex::stMailInfo, net_overrun::clamp));
  else if (net_named(cmd, "NET_SIS_get_own_mail"))
    fill(net_view_tail(cmd, "NET_SIS_get_own_mail", &NET_SIS_get_own_mail::n_num,
                       &NET_SIS_get_own_mail::stMailInfo, net_overrun::clamp));
  return 0;
}

unsigned EmailMgr::SendEmailResult(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_send_mail>(cmd, "NET_SIS_send_mail");
  if (!m) return 0;
  // Lowered before the error is looked at, so a refused mail also ends the wait.
  m_bSendMsg = false;
  m_bHasNoreadMail = false;
  if (m->dwError != 0) ShowEmailError(m->dwError);
  return 0;
}

unsigned EmailMgr::AcceptNewEmail(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_inform_new_mail>(cmd, "NET_SIS_inform_new_mail");
  if (!m) return 0;
  const uint32_t id = m->dwMailID;
  // A mail announced twice gets one entry, but its title and content are requested again.
  if (!getOneEmailData(id)) {
    EmailData mail;
    mail.dwID = id;
    // The entry holds only its id at first. It must be listed before the replies come, as their
    // handlers fill listed mails only.
    m_MyEmailData.insert(m_MyEmailData.begin(), std::move(mail));
  }
  sendMailId("NET_SIC_get_one_mail", id);
  sendMailId("NET_SIC_get_mail_content", id);
  // Remembers that the red point is lit, so OpenEmailResult can put it out once.
  m_bNewTip = true;
  redPoint(1);
  return 0;
}

unsigned EmailMgr::GetOneEmailTitleData(s_net_cmd* cmd) {
  net_view_either<NET_SIS_get_one_mail, NET_SIS_get_one_mail_ex>(
      cmd, "NET_SIS_get_one_mail", "NET_SIS_get_one_mail_ex", [this](const auto& m) {
        const auto info = m.stMailInfo;  // a copy: packed fields
        // A mail deleted while its title was on the way is not made again.
        if (EmailData* mail = getOneEmailData(info.stMailInfo.dwID)) fillFromInfo(*mail, info);
      });
  return 0;
}

unsigned EmailMgr::SysDelEmail(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_inform_delete_mail>(cmd, "NET_SIS_inform_delete_mail");
  if (!m) return 0;
  deleteEmail(m->dwMailID);
  updateUI();
  return 0;
}

unsigned EmailMgr::OnDelEmailResult(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_delete_mail>(cmd, "NET_SIS_delete_mail");
  if (!m) return 0;
  m_bSendMsg = false;
  if (m->dwError != 0) {
    ShowEmailError(m->dwError);
    return 0;
  }
  // The remembered id is cleared only when its mail was really in the list.
  if (deleteEmail(m_delEmailID)) m_delEmailID = kNoMail;
  updateUI();
  return 0;
}

unsigned EmailMgr::OnDelEmailExResult(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_delete_mail_Ex>(cmd, "NET_SIS_delete_mail_Ex");
  if (!m) return 0;
  m_bSendMsg = false;
  if (m->dwError != 0) {
    ShowEmailError(m->dwError);
    return 0;
  }
  // This reply names its mail itself, so m_delEmailID plays no part and is left alone.
  deleteEmail(m->dwMailID);
  updateUI();
  return 0;
}

unsigned EmailMgr::OpenEmailResult(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_read_mail>(cmd, "NET_SIS_read_mail");
  if (!m) return 0;
  if (m->dwError != 0) {
    ShowEmailError(m->dwError);
    return 0;
  }
  const uint32_t id = m->dwMailID;
  for (EmailData& mail : m_MyEmailData) {
    if (mail.dwID != id) continue;
    mail.bReed = 1;
    mailEvent(id);
  }
  // One unread mail keeps the red point lit; an empty list counts as all read.
  const bool allRead = std::all_of(m_MyEmailData.begin(), m_MyEmailData.end(),
                                   [](const EmailData& mail) { return mail.bReed == 1; });
  if (allRead && m_bNewTip) {
    m_bNewTip = false;
    redPoint(0);
  }
  return 0;
}

unsigned EmailMgr::GetEmailInfo(s_net_cmd* cmd) {
  const auto text =
      net_view_tail(cmd, "NET_SIS_get_mail_content", &NET_SIS_get_mail_content::szContent);
  if (!text) return 0;
  EmailData* mail = getOneEmailData(text->dwMailID);
  if (!mail) return 0;
  const std::u16string units(text.begin(), text.end());
  // The limit holds for the text before translation. Goods names put in afterwards can make
  // strInfo longer than kContentBytes.
  mail->strInfo = utf8Of(units, kContentBytes);
  TranslateEmailTitle(mail->strInfo, mail->strInfo);
  return 0;
}

unsigned EmailMgr::GetEmailItem(s_net_cmd* cmd) {
  const auto read = [this, cmd](const auto& view, ItemRecordLayout layout, size_t smallest) {
    if (!view) return;
    EmailData* mail = getOneEmailData(view->dwMailID);
    if (!mail) return;
    // The records begin at the last byte of the struct, so the head is one byte shorter than its
    // size.
    const size_t head = sizeof(*view.head()) - 1;
    // No more records than the message can hold, before anything is made.
    const int64_t announced = std::max<int64_t>(view->n32ItemNum, 0);
    // Dividing by the smallest record gives the most that could fit. With 250 bytes left and a
    // smallest record of 100, an announced 1000 becomes 2; a negative number was already raised to
    // 0.
    const int64_t fits = static_cast<int64_t>((cmd->size - head) / smallest);
    const int64_t count = std::min(announced, fits);
    std::vector<tagStallGoodsInfo>& items = mail->EmailItemInfo;
    // Clearing first makes resize build fresh entries, so nothing of an earlier reply shows
    // through.
    items.clear();
    // The callback below writes by index, so the slots must exist before reading starts.
    items.resize(static_cast<size_t>(count));
    size_t next = 0;
    PackageManager* package = PackageManager::getInstance();
    readItemRecords(cmd, head, count, layout, [&](const ItemRecordRef& record) {
      tagStallGoodsInfo& out = items[next++];
      // The record's type picks the translation: both equipment layouts go one way, the other
      // records the other.
      std::visit(
          [&](const auto* r) {
            using R = std::remove_cv_t<std::remove_pointer_t<decltype(r)>>;
            if constexpr (std::is_same_v<R, tagEquip> || std::is_same_v<R, tagEquip64>)
              package->TranslationEquipData(r, &out);
            else
              package->TranslationItemData(r, &out);
          },
          record);
    });
    // Drops the slots no record filled: of 5 made with 3 read, 3 stay. Larger records make this
    // normal, as the count assumed the smallest.
    items.resize(next);
  };
  if (net_named(cmd, "NET_SIS_get_mail_item_ex"))
    read(net_view_tail(cmd, "NET_SIS_get_mail_item_ex", &NET_SIS_get_mail_item_ex::byData),
         ItemRecordLayout::Wide, sizeof(tagItem64));
  else if (net_named(cmd, "NET_SIS_get_mail_item"))
    read(net_view_tail(cmd, "NET_SIS_get_mail_item", &NET_SIS_get_mail_item::byData),
         ItemRecordLayout::Plain, sizeof(tagItem));
  return 0;
}

unsigned EmailMgr::AcceptEmailItemResult(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_accept_mail>(cmd, "NET_SIS_accept_mail");
  if (!m) return 0;
  m_bSendMsg = false;
  // A refused accept leaves the mail as it was.
  if (m->dwError != 0) return 0;
  const uint32_t id = m->dwMailID;
  if (EmailData* mail = getOneEmailData(id)) {
    mail->dwType = -1;
    mail->dwGiveMoney = 0;
    // A mail whose sender id is kNoMail is deleted once accepted. It stays listed until the server
    // confirms, and OnDelEmailResult then removes it by the id remembered here. m_bSendMsg goes up
    // again for this second request, and the scripts get no mail event.
    if (mail->dwSendRoleID == kNoMail) {
      updateUI();
      m_delEmailID = id;
      m_bSendMsg = true;
      sendMailId("NET_SIC_delete_mail", id);
      return 0;
    }
  }
  updateUI();
  mailEvent(id);
  return 0;
}

unsigned EmailMgr::GetServerEmailCountResult(s_net_cmd*) { return 0; }

// Not among the bindings above. It only raises the flag, which has to happen before Init for Init
// to weigh it against the stored time.
unsigned int EmailMgr::onNoreadMail(s_net_cmd*) {
  m_bHasNoreadMail = true;
  return 0;
}
