// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldMail.h"

#include <algorithm>
#include <optional>

#include "platform/engine/Utf.h"
#include "testserver/Fields.h"
#include "testserver/KeptRole.h"
#include "testserver/Requests.h"

namespace testserver {
namespace {

using Msg = Fields;

// The two sizes differ by 8 because putEntry gives the money block 16 bytes in the wide layout and
// 8 in the narrow one; the rest is the same.
constexpr size_t kEntrySize = 71;
constexpr size_t kEntrySize64 = 79;
constexpr uint32_t kFreeSeconds = 7 * 24 * 3600;
// The send layouts: the receiver's name, the text, then the mail record
// whose money is a 32-bit field in the first layout and 64-bit in the others.
constexpr size_t kReceiverAt = 12;
// The text follows the name field directly, and a name takes two bytes per unit.
constexpr size_t kTextAt = kReceiverAt + 2 * kMailTitleUnits;
constexpr size_t kSentMoneyAt = 342;
constexpr size_t kSentMoneyAt64 = 346;

// Code 0 yields an empty string, so trace lines can append this without a test of their own.
std::string coded(uint32_t code) { return code ? ", code " + text(code) : ""; }

std::string utf8(const std::u16string& units) {
  std::string out;
  engine::utf16ToUtf8(units, out);
  return out;
}

// Zero-terminated UTF-16 of at most `units` from `offset`, within the message.
std::u16string unitsAt(const Bytes& msg, size_t offset, size_t units) {
  std::u16string out;
  // The second condition keeps the read inside a message that was cut short: the text just ends
  // there, and a lone last byte is ignored. A field filled to its last unit needs no closing zero.
  for (size_t i = 0; i < units && offset + 2 * i + 2 <= msg.size(); ++i) {
    const auto u = at<char16_t>(msg, offset + 2 * i);
    if (u == 0) break;
    out.push_back(u);
  }
  return out;
}

// The pointer leads into the box itself, so changes through it last. It must not be used after a
// mail is inserted or erased. An unknown id gives null.
KeptMail* find(MailDesk& desk, uint32_t id) {
  for (KeptMail& m : desk.box)
    if (m.id == id) return &m;
  return nullptr;
}

// Money alone or items alone are enough. take empties both, after which the mail no longer counts
// as having attachments.
bool attached(const KeptMail& m) { return m.money != 0 || !m.items.empty(); }

// tagMailInfo or tagMailInfoEx at `entry`.
void putEntry(Msg& m, size_t entry, const KeptMail& mail, bool wide) {
  // A title that uses all kMailTitleUnits fills its field with no zero after it.
  for (size_t i = 0; i < mail.title.size() && i < kMailTitleUnits; ++i)
    m.put(entry + 2 * i, static_cast<uint16_t>(mail.title[i]));
  const size_t info = entry + 2 * kMailTitleUnits;
  m.put(info, mail.id).put(info + 4, mail.sender).put<int32_t>(info + 8, mail.read ? 1 : 0);
  // From here the layouts part. Money sits in the second half of its block: at next + 8 of 16
  // bytes when wide, at next + 4 of 8 when narrow. `next` then moves past the block, so the tail
  // below is shared.
  size_t next = info + 16;
  if (wide) {
    m.put<int64_t>(next + 8, mail.money);
    next += 16;
  } else {
    m.put(next + 4, static_cast<uint32_t>(mail.money));
    next += 8;
  }
  m.put<uint8_t>(next, 0);
  // The tail is packed: one byte, then two 32-bit fields at the odd offsets 1 and 5, 9 bytes in
  // all.
  m.put<uint32_t>(next + 1, attached(mail) ? 1 : 0).put(next + 5, kFreeSeconds);
}

// Entries go in box order, which is newest first because actOnMail inserts at the front. An empty
// box gives a 12-byte message with count 0.
Bytes list(const MailDesk& desk, bool wide) {
  const size_t size = wide ? kEntrySize64 : kEntrySize;
  Msg m(12 + desk.box.size() * size);
  m.put(8, static_cast<int32_t>(desk.box.size()));
  for (size_t i = 0; i < desk.box.size(); ++i) putEntry(m, 12 + i * size, desk.box[i], wide);
  return m.message(wide ? "NET_SIS_get_own_mail_ex" : "NET_SIS_get_own_mail");
}

Bytes one(const KeptMail& mail, bool wide) {
  Msg m(8 + (wide ? kEntrySize64 : kEntrySize));
  putEntry(m, 8, mail, wide);
  return m.message(wide ? "NET_SIS_get_one_mail_ex" : "NET_SIS_get_one_mail");
}

Bytes content(const KeptMail& mail) {
  // Room for one unit more than the text holds, left unwritten by the loop: a text of 3 units
  // makes 12 + 8 = 20 bytes.
  Msg m(12 + 2 * (mail.text.size() + 1));
  m.put(8, mail.id);
  for (size_t i = 0; i < mail.text.size(); ++i)
    m.put(12 + 2 * i, static_cast<uint16_t>(mail.text[i]));
  return m.message("NET_SIS_get_mail_content");
}

Bytes attachments(const KeptMail& mail, bool wide) {
  // The records are serialized first because their total length decides the size of the message.
  Bytes records;
  for (const ItemRecord& r : mail.items) {
    const Bytes b = itemRecord(r, wide);
    records.insert(records.end(), b.begin(), b.end());
  }
  // Id, money and count stand before the records: 12 + 8 + 4 = 24 with 64-bit money, 12 + 4 + 4 =
  // 20 with 32-bit money.
  const size_t head = wide ? 24 : 20;
  Msg m(head + records.size());
  m.put(8, mail.id);
  if (wide)
    m.put<int64_t>(12, mail.money).put(20, static_cast<int32_t>(mail.items.size()));
  else
    m.put(12, static_cast<uint32_t>(mail.money)).put(16, static_cast<int32_t>(mail.items.size()));
  m.bytes(head, records);
  return m.message(wide ? "NET_SIS_get_mail_item_ex" : "NET_SIS_get_mail_item");
}

// The first value goes to offset 8 and the second to 12, whatever they mean; remove passes them in
// the opposite order for its wide answer.
Named idCode(const char* name, uint32_t id, uint32_t code) {
  return {name, Msg(16).put(8, id).put(12, code).message(name)};
}

// What one request works on, and what it sends.
struct Job {
  // The references are borrowed from answerMail's arguments, so a Job lives only for that one
  // call. `desk` is the mail part of the same `role`.
  KeptRole& role;
  MailDesk& desk;
  uint32_t code;  // the scripted one, or 0
  bool wide;
  Sent& out;
  std::vector<std::string>& lines;
};

void sendList(Job& j, const Bytes&) {
  j.out.push_back(
      {j.wide ? "NET_SIS_get_own_mail_ex" : "NET_SIS_get_own_mail", list(j.desk, j.wide)});
  j.lines.push_back("mail list: " + text(static_cast<int64_t>(j.desk.box.size())) + " mails");
}

void sendOne(Job& j, const Bytes& msg) {
  const KeptMail* mail = find(j.desk, at<uint32_t>(msg, 8));
  // An unknown id gets no answer at all, as this message has no field for a code.
  if (!mail) return;
  j.out.push_back(
      {j.wide ? "NET_SIS_get_one_mail_ex" : "NET_SIS_get_one_mail", one(*mail, j.wide)});
}

void sendContent(Job& j, const Bytes& msg) {
  const KeptMail* mail = find(j.desk, at<uint32_t>(msg, 8));
  if (!mail) return;
  j.out.push_back({"NET_SIS_get_mail_content", content(*mail)});
  // Attachments travel in a second message after the text, and only when there are some, so a
  // plain mail yields one message.
  if (attached(*mail))
    j.out.push_back({j.wide ? "NET_SIS_get_mail_item_ex" : "NET_SIS_get_mail_item",
                     attachments(*mail, j.wide)});
}

void markRead(Job& j, const Bytes& msg) {
  const uint32_t id = at<uint32_t>(msg, 8);
  KeptMail* mail = find(j.desk, id);
  // A scripted code comes before the check for a missing mail. Code 0 thus implies that `mail` is
  // not null, which the next line relies on.
  const uint32_t code = j.code ? j.code : mail ? 0 : kBadRequest;
  if (!code) mail->read = true;
  j.out.push_back(idCode("NET_SIS_read_mail", id, code));
  j.lines.push_back("mail " + text(id) + " read" + coded(code));
}

void remove(Job& j, const Bytes& msg) {
  const uint32_t id = at<uint32_t>(msg, 8);
  const bool kept = find(j.desk, id) != nullptr;
  const uint32_t code = j.code ? j.code : kept ? 0 : kBadRequest;
  // Erases every mail with this id, should the scenario have sent several under the same one. The
  // other requests act on the first match only.
  if (!code) std::erase_if(j.desk.box, [id](const KeptMail& m) { return m.id == id; });
  // The wide answer has the code at 8 and the id at 12, the reverse of the other id-and-code
  // answers; the narrow one carries the code alone.
  if (j.wide)
    j.out.push_back(idCode("NET_SIS_delete_mail_Ex", code, id));
  else
    j.out.push_back({"NET_SIS_delete_mail", Msg(12).put(8, code).message("NET_SIS_delete_mail")});
  j.lines.push_back("mail " + text(id) + " deleted" + coded(code));
}

// The bag's free slots, as many as `wanted`; fewer when it has no room.
std::vector<int16_t> freeSlots(Inventory& inv, size_t wanted) {
  // Nothing is reserved here: the slots are merely distinct and free at this moment, so the caller
  // has to fill them before anything else enters the bag.
  std::vector<int16_t> slots;
  for (int16_t s = 0; s < inv.capacity(kBag) && slots.size() < wanted; ++s)
    if (!inv.at(kBag, s)) slots.push_back(s);
  return slots;
}

void take(Job& j, const Bytes& msg) {
  const uint32_t id = at<uint32_t>(msg, 8);
  KeptMail* mail = find(j.desk, id);
  // A mail with nothing attached is refused like an unknown one, so taking the same attachments
  // twice fails the second time.
  uint32_t code = j.code ? j.code : mail && attached(*mail) ? 0 : kBadRequest;
  std::optional<Inventory>& inv = j.role.inventory;
  std::vector<int16_t> slots;
  if (!code && inv) {
    // All or nothing: room is checked before the first record is stored. Three items with two free
    // slots give kBadRequest, and both mail and bag stay as they were.
    slots = freeSlots(*inv, mail->items.size());
    if (slots.size() < mail->items.size()) code = kBadRequest;
  }
  if (!code) {
    // A role without an inventory still gets code 0: the attachments leave the mail and no item or
    // purse message is sent.
    if (inv) {
      for (size_t i = 0; i < mail->items.size(); ++i) {
        ItemRecord r = mail->items[i];
        // The serial given in newMail served only inside the mail; the bag's record gets one from
        // the inventory.
        r.serial = inv->newSerial();
        r.container = kBag;
        r.slot = slots[i];
        inv->store(r);
        j.out.push_back(newRecord(r, false, j.wide));
      }
      if (mail->money)
        j.out.push_back(purseChange(inv->purses, Purse::Gold, inv->purses.gold + mail->money,
                                    mail->money, j.wide));
    }
    // The summary has to be made before the next two lines clear the money and items it lists.
    j.lines.push_back("mail " + text(id) + " attachments taken: " + mailSummary(*mail));
    mail->money = 0;
    mail->items.clear();
  } else {
    j.lines.push_back("mail " + text(id) + " attachments" + coded(code));
  }
  // Sent last, after the new records and the purse change, and also when the request is refused.
  j.out.push_back(idCode("NET_SIS_accept_mail", id, code));
}

// No mail is kept or delivered and nothing is taken from the sender: the request is answered with
// the scripted code, or 0, and its content goes to the trace.
void sendMail(Job& j, const Bytes& msg, int64_t money) {
  const std::string to = utf8(unitsAt(msg, kReceiverAt, kMailTitleUnits));
  const std::string said = utf8(unitsAt(msg, kTextAt, kMailTextUnits));
  j.out.push_back({"NET_SIS_send_mail", Msg(12).put(8, j.code).message("NET_SIS_send_mail")});
  j.lines.push_back("mail to " + to + ": '" + said + "', " + text(money) + " gold" + coded(j.code));
}

// The name and text offsets are common to both send layouts; only the place and width of the money
// differ.
void sendNarrow(Job& j, const Bytes& msg) { sendMail(j, msg, at<uint32_t>(msg, kSentMoneyAt)); }
void sendWide(Job& j, const Bytes& msg) { sendMail(j, msg, at<int64_t>(msg, kSentMoneyAt64)); }

void count(Job& j, const Bytes&) {
  // all_of holds for an empty range, so an empty box reports 0 mails and the all-read flag set.
  const bool allRead =
      std::all_of(j.desk.box.begin(), j.desk.box.end(), [](const KeptMail& m) { return m.read; });
  j.out.push_back({"NET_SIS_get_mail_num", Msg(16)
                                               .put(8, static_cast<uint32_t>(j.desk.box.size()))
                                               .put<int32_t>(12, allRead ? 1 : 0)
                                               .message("NET_SIS_get_mail_num")});
}

using Answer = void (*)(Job&, const Bytes&);

// The one list of supported requests: isMailRequest and answerMail both look here, and so does the
// check of "mail code" lines. A new request needs only its entry and function.
const std::map<std::string, Answer>& answers() {
  static const std::map<std::string, Answer> kAnswers = {{"NET_SIC_get_own_mail", sendList},
                                                         {"NET_SIC_get_one_mail", sendOne},
                                                         {"NET_SIC_get_mail_content", sendContent},
                                                         {"NET_SIC_read_mail", markRead},
                                                         {"NET_SIC_delete_mail", remove},
                                                         {"NET_SIC_accept_accessory_mail", take},
                                                         {"NET_SIC_send_mail", sendNarrow},
                                                         {"NET_SIC_send_mail_ex", sendWide},
                                                         {"NET_SIC_get_mail_num", count}};
  return kAnswers;
}

constexpr const char* kLineForms =
    "mail new ID from ROLE|system [money N] [item TYPE COUNT].. [equip TYPE].. title WORDS "
    "[body WORDS], mail gone ID or mail code REQUEST CODE";

// The words from `from` up to `stop` (or the end) joined by blanks.
std::u16string joined(const std::vector<std::string>& w, size_t from, size_t stop) {
  // A `from` at or past the end gives an empty string, which newMail relies on when a line has no
  // body.
  std::string t;
  for (size_t i = from; i < stop && i < w.size(); ++i) t += (t.empty() ? "" : " ") + w[i];
  std::u16string units;
  engine::utf8ToUtf16(t, units);
  return units;
}

// "new ID from SENDER ...": the mail, or false.
bool newMail(const std::vector<std::string>& w, KeptMail& mail) {
  // Six words are the shortest form: new, ID, from, SENDER, title and one word of title.
  if (w.size() < 6 || w[2] != "from" || !number(w[1], mail.id)) return false;
  if (w[3] != "system" && !number(w[3], mail.sender)) return false;
  size_t i = 4;
  // Money, items and equipment may come in any order and repeat; a second money replaces the
  // first, while items add up. A word that fits none of them, or one lacking its values, makes the
  // line invalid.
  while (i < w.size() && w[i] != "title") {
    // A bad or negative amount fails this condition and, matching no other branch, ends in the
    // final else.
    if (w[i] == "money" && i + 1 < w.size() && number(w[i + 1], mail.money) && mail.money >= 0) {
      i += 2;
    } else if (w[i] == "item" && i + 2 < w.size()) {
      ItemRecord r;
      if (!number(w[i + 1], r.typeId) || !number(w[i + 2], r.count) || r.count < 1) return false;
      mail.items.push_back(r);
      i += 3;
    } else if (w[i] == "equip" && i + 1 < w.size()) {
      // Equipment takes no count on the line, so the record keeps its default one.
      ItemRecord r;
      r.equip = true;
      if (!number(w[i + 1], r.typeId)) return false;
      mail.items.push_back(r);
      i += 2;
    } else {
      return false;
    }
  }
  // Refuses a line without "title" as well as one that ends with it.
  if (i + 1 >= w.size()) return false;
  // The first "body" after the title ends it, so a title cannot contain that word. In "new 7 from
  // system title Hello there body See you" the title is words 5 and 6 and the text starts at word
  // 8. Without "body" the title runs to the end and the text is empty.
  const auto body = std::find(w.begin() + static_cast<std::ptrdiff_t>(i), w.end(), "body");
  const size_t bodyAt = static_cast<size_t>(body - w.begin());
  mail.title = joined(w, i + 1, bodyAt);
  mail.text = joined(w, bodyAt + 1, w.size());
  // Serials of their own, apart from the role's records.
  for (size_t k = 0; k < mail.items.size(); ++k)
    mail.items[k].serial = (int64_t{mail.id} << 8) + static_cast<int64_t>(k) + (int64_t{1} << 40);
  // Lengths are counted in UTF-16 units, as the message fields are, so a character outside the
  // basic plane counts twice. "title body ..." is refused for its empty title.
  return !mail.title.empty() && mail.title.size() <= kMailTitleUnits &&
         mail.text.size() <= kMailTextUnits;
}

}  // namespace

std::string mailSummary(const KeptMail& mail) {
  std::string s = mail.sender == kSystemSender ? "from the system" : "from " + text(mail.sender);
  s += ": " + utf8(mail.title);
  if (mail.money) s += ", " + text(mail.money) + " gold";
  for (const ItemRecord& r : mail.items) s += ", " + text(r.typeId) + "*" + text(r.count);
  return s;
}

bool isMailRequest(const std::string& name) { return answers().contains(name); }

void answerMail(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t,
                uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines) {
  // Looked up before desk.codes is touched, because operator[] there would add an empty queue for
  // a foreign name.
  const auto found = answers().find(name);
  if (found == answers().end()) return;
  MailDesk& desk = role.mail;
  uint32_t code = refusal;
  auto& scripted = desk.codes[name];
  // A refusal from the caller leaves the queue alone, so the scripted code waits for the next
  // request of that name. A scripted 0 is used up too and lets its one request through.
  if (!code && !scripted.empty()) {
    code = scripted.front();
    scripted.pop_front();
  }
  Job job{role, desk, code, layout64, out, lines};
  found->second(job, msg);
}

bool checkMailLine(const std::vector<std::string>& words, std::string& form) {
  form = kLineForms;
  if (words.empty()) return false;
  const std::string& verb = words[0];
  uint32_t v = 0;
  if (verb == "new") {
    // Parsed into a throwaway mail, so the check applies exactly the rules actOnMail will meet
    // later.
    KeptMail mail;
    return newMail(words, mail);
  }
  if (verb == "gone") return words.size() == 2 && number(words[1], v);
  if (verb == "code") return words.size() == 3 && isMailRequest(words[1]) && number(words[2], v);
  return false;
}

void actOnMail(const std::vector<std::string>& words, KeptRole& role, bool, Sent& out,
               std::vector<std::string>& lines) {
  MailDesk& desk = role.mail;
  // Relies on checkMailLine having passed the line: the words are indexed here without a test of
  // their number.
  const std::string& verb = words[0];
  uint32_t v = 0;
  if (verb == "new") {
    KeptMail mail;
    if (!newMail(words, mail)) return;
    lines.push_back("mail " + text(mail.id) + " " + mailSummary(mail));
    out.push_back(
        {"NET_SIS_inform_new_mail", Msg(12).put(8, mail.id).message("NET_SIS_inform_new_mail")});
    // Done last because the move empties `mail`, whose id and summary are used above. The front
    // place keeps the list newest first.
    desk.box.insert(desk.box.begin(), std::move(mail));
  } else if (verb == "gone" && number(words[1], v)) {
    // The notice below goes out even when no mail had this id.
    std::erase_if(desk.box, [v](const KeptMail& m) { return m.id == v; });
    out.push_back(
        {"NET_SIS_inform_delete_mail", Msg(12).put(8, v).message("NET_SIS_inform_delete_mail")});
    lines.push_back("mail " + text(v) + " gone");
  } else if (verb == "code" && number(words[2], v)) {
    // Codes queue up per request name and are used in the order of their lines: 3 then 5 refuse
    // the next two such requests with 3 and 5.
    desk.codes[words[1]].push_back(v);
    lines.push_back("the next " + words[1] + " gets code " + text(v));
  }
}

// A bare header of 8 bytes: the name of the message is all it says.
std::pair<std::string, Bytes> unreadMailNotice() {
  return {"NET_SIS_inform_noread_mail", Msg(8).message("NET_SIS_inform_noread_mail")};
}

}  // namespace testserver
