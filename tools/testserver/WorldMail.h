// What the game server's world keeps of a role's mailbox, and how it
// answers the client's mail requests, in the 32-bit or the _ex layout.
// Every message is written at its offsets (Fields.h); attachments are the
// inventory's records (ItemRecords.h).
//
// The requests, as the server does them (a scripted code, `mail code`,
// goes to the next such request; nothing is applied with a code):
// - "NET_SIC_get_own_mail": the whole box;
// - "NET_SIC_get_one_mail": the mail's entry; an unknown id is not answered;
// - "NET_SIC_get_mail_content": its text, then its money and attachments
//   when it has any; an unknown id is not answered;
// - "NET_SIC_read_mail": marked read, answered with the id and the code
//   (kBadRequest for an unknown id);
// - "NET_SIC_delete_mail": removed; the 32-bit layout answers with the
//   code only, the _ex layout with the code and the id;
// - "NET_SIC_accept_accessory_mail": the money and the items go to the
//   role's purse and bag (when the scenario keeps an inventory: the news of
//   each), then the answer; a mail with nothing attached, an unknown id or
//   a bag without room for the items is a bad request;
// - "NET_SIC_send_mail", "NET_SIC_send_mail_ex" (both _ex sizes): the
//   receiver's name, text and money read and traced, then the answer;
// - "NET_SIC_get_mail_num": the number of mails and whether every one is
//   read.
//
// The scenario's step lines (after the keyword `mail`):
//
//     mail new 31 from system money 500 item 1001 2 title Welcome body Hello there
//                               # a mail kept and announced ("NET_SIS_inform_new_mail"):
//                               # its id, the sender (a role id or `system`),
//                               # money, items (type and count; `equip TYPE` for
//                               # equipment), the title's words (at most 19 units)
//                               # and the text's (at most 128 units)
//     mail gone 31              # removed by the server ("NET_SIS_inform_delete_mail")
//     mail code NET_SIC_send_mail 14   # the next such request gets the code
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "testserver/ItemRecords.h"
#include "testserver/WorldInventory.h"

namespace testserver {

struct KeptRole;

inline constexpr uint32_t kSystemSender = 0xFFFFFFFF;
inline constexpr size_t kMailTitleUnits = 19;
inline constexpr size_t kMailTextUnits = 128;

struct KeptMail {
  uint32_t id = 0;
  uint32_t sender = kSystemSender;
  std::u16string title;
  std::u16string text;
  int64_t money = 0;
  std::vector<ItemRecord> items;
  bool read = false;
};

struct MailDesk {
  std::vector<KeptMail> box;                          // newest first, as the client lists them
  std::map<std::string, std::deque<uint32_t>> codes;  // by request: the next ones'
};

// The client's requests answered here.
inline constexpr const char* kMailRequests[] = {
    "NET_SIC_get_own_mail", "NET_SIC_get_one_mail", "NET_SIC_get_mail_content",
    "NET_SIC_read_mail",    "NET_SIC_delete_mail",  "NET_SIC_accept_accessory_mail",
    "NET_SIC_send_mail",    "NET_SIC_send_mail_ex", "NET_SIC_get_mail_num",
};
bool isMailRequest(const std::string& name);

// The answer to the role's request `name`; `refusal` is the world's code
// for it (0: none), before the scenario's own. `lines` get what was done.
void answerMail(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines);

// A scenario line "mail ...", its words after the keyword: checked as the
// scenario loads (false with the line's forms in `form`), then acted on
// when its step is due.
bool checkMailLine(const std::vector<std::string>& words, std::string& form);
void actOnMail(const std::vector<std::string>& words, KeptRole& role, bool layout64, Sent& out,
               std::vector<std::string>& lines);

// Role selection's notice that unread mail waits: the header alone.
std::pair<std::string, Bytes> unreadMailNotice();

// The trace's words for a mail: "from the system: Welcome, 500 gold, 1001*2".
std::string mailSummary(const KeptMail& mail);

}  // namespace testserver
