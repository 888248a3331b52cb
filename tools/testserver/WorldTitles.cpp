// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldTitles.h"

#include <charconv>
#include <cstring>
#include <set>

#include "testserver/Fields.h"
#include "testserver/KeptRole.h"
#include "testserver/Requests.h"

namespace testserver {
namespace {

using Msg = Fields;

// The list message is a 20-byte head (code, role id, count from offset 8) followed by one 12-byte
// entry per title, so two titles make 20 + 2 * 12 = 44 bytes, with the entries at 20 and 32.
constexpr size_t kListHead = 20;
constexpr size_t kEntry = 12;

// `role` or a player's id.
bool whose(const std::string& word, uint32_t roleId, uint32_t& id) {
  // The word `role` stands for the connection's role and takes the id passed in; any other word
  // must read as a number. False leaves the line unreadable.
  if (word == "role") {
    id = roleId;
    return true;
  }
  return number(word, id);
}

Named used(uint32_t code, uint32_t roleId, uint32_t titleId) {
  return {"NET_SIS_use_role_title",
          Msg(24).put(8, code).put(12, roleId).put(16, titleId).message("NET_SIS_use_role_title")};
}

// The code comes last here, after the role and the title, while the answer for wearing a title has
// it first. The two layouts are not interchangeable.
Named stopped(uint32_t roleId, uint32_t titleId, uint32_t code) {
  return {"NET_SIS_stop_role_title",
          Msg(20).put(8, roleId).put(12, titleId).put(16, code).message("NET_SIS_stop_role_title")};
}

// The shown flag takes a single byte at 12, so the code follows unaligned at 13 and the message
// ends at 17.
Named shown(uint32_t titleId, bool show, uint32_t code) {
  return {"NET_SIS_show_active_title", Msg(17)
                                           .put(8, titleId)
                                           .put<uint8_t>(12, show ? 1 : 0)
                                           .put(13, code)
                                           .message("NET_SIS_show_active_title")};
}

Named gained(uint32_t roleId, uint32_t titleId, uint32_t time) {
  return {"NET_SIS_net_titles",
          Msg(20).put(8, roleId).put(12, titleId).put(16, time).message("NET_SIS_net_titles")};
}

// States 1 (shown) and 2 (hidden) both count as worn, so a hidden title can be shown again or
// taken off.
bool worn(const KeptTitle& t) { return t.state != 0; }

void use(const Bytes& msg, TitleDesk& titles, uint32_t roleId, uint32_t refusal, Sent& out,
         std::string& line) {
  const auto id = at<uint32_t>(msg, 12);
  uint32_t code = refusal;
  // A refusal from the scenario wins over these checks. The request must be exactly 20 bytes, name
  // this connection's role and an owned title; otherwise nothing changes and the answer carries
  // kBadRequest.
  if (code == 0 && (msg.size() != 20 || at<uint32_t>(msg, 8) != roleId || !titles.contains(id)))
    code = kBadRequest;
  // One pass sets the chosen title to 1 and the others to 0, which keeps at most one title worn. A
  // title that was worn but hidden becomes shown by being worn again.
  if (code == 0)
    for (auto& [other, title] : titles) title.state = other == id ? 1 : 0;
  out.push_back(used(code, roleId, id));
  line = "title " + text(id) + " worn: code " + text(code);
}

void stop(const Bytes& msg, TitleDesk& titles, uint32_t roleId, uint32_t refusal, Sent& out,
          std::string& line) {
  const auto id = at<uint32_t>(msg, 12);
  const auto found = titles.find(id);
  uint32_t code = refusal;
  // The test for the end of the map stands before worn(), which reads the entry found. A code
  // still 0 after this therefore means `found` points at a worn title, and the write below relies
  // on that.
  if (code == 0 && (msg.size() != 16 || found == titles.end() || !worn(found->second)))
    code = kBadRequest;
  if (code == 0) found->second.state = 0;
  out.push_back(stopped(roleId, id, code));
  line = "title " + text(id) + " taken off: code " + text(code);
}

void show(const Bytes& msg, TitleDesk& titles, uint32_t refusal, Sent& out, std::string& line) {
  const auto id = at<uint32_t>(msg, 8);
  const bool visible = at<uint8_t>(msg, 12) != 0;
  const auto found = titles.find(id);
  uint32_t code = refusal;
  // Only a title already worn can be shown or hidden; one merely owned gets kBadRequest, so this
  // request never puts a title on. The 13 bytes are the header, the id and the one-byte flag.
  if (code == 0 && (msg.size() != 13 || found == titles.end() || !worn(found->second)))
    code = kBadRequest;
  if (code == 0) found->second.state = visible ? 1 : 2;
  out.push_back(shown(id, visible, code));
  line = "title " + text(id) + (visible ? " shown" : " hidden") + ": code " + text(code);
}

void buy(const Bytes& msg, TitleDesk& titles, uint32_t roleId, uint32_t refusal, Sent& out,
         std::string& line) {
  const auto id = at<uint32_t>(msg, 8);
  uint32_t code = refusal;
  // Id 0 is no title, and a title already owned is not bought twice, which would reset its time
  // and state.
  if (code == 0 && (msg.size() != 12 || id == 0 || titles.contains(id))) code = kBadRequest;
  if (code == 0) {
    // A bought title starts with time 0 and state 0: owned, not worn.
    titles[id] = KeptTitle{};
    out.push_back(gained(roleId, id, 0));
  }
  out.push_back({"NET_SIS_role_title_buy", Msg(12).put(8, code).message("NET_SIS_role_title_buy")});
  line = "title " + text(id) + " bought: code " + text(code);
}

}  // namespace

bool isTitleRequest(const std::string& name) {
  static const std::set<std::string> kRequests = {
      "NET_SIC_get_role_titles", "NET_SIC_use_role_title", "NET_SIC_stop_role_title",
      "NET_SIC_show_active_title", "NET_SIC_role_title_buy"};
  return kRequests.contains(name);
}

Named titleList(uint32_t code, uint32_t roleId, const TitleDesk& titles) {
  // With a code other than 0 the count is 0, so the message shrinks to its 20-byte head and the
  // loop below stops at its first step.
  const size_t n = code == 0 ? titles.size() : 0;
  Msg m(kListHead + kEntry * n);
  m.put(8, code).put(12, roleId).put(16, static_cast<uint32_t>(n));
  size_t i = 0;
  for (const auto& [id, title] : titles) {
    if (i == n) break;
    // The index moves on after its use: entry 0 is at 20, entry 1 at 32. Titles go out in
    // ascending id, the order of the map.
    const size_t entry = kListHead + kEntry * i++;
    m.put(entry, id).put(entry + 4, title.time).put(entry + 8, title.state);
  }
  return {"NET_SIS_get_role_titles", m.message("NET_SIS_get_role_titles")};
}

void answerTitle(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                 uint32_t refusal, bool, Sent& out, std::vector<std::string>& lines) {
  // A role without a title desk leaves the request unanswered and leaves no trace line either.
  if (!role.titles) return;
  TitleDesk& titles = *role.titles;
  std::string line;
  if (name == "NET_SIC_get_role_titles") {
    // The length is checked only when the scenario gives no refusal, so a refusal code goes out
    // unchanged even for a request of the wrong size.
    const uint32_t code = refusal == 0 && msg.size() != 12 ? kBadRequest : refusal;
    out.push_back(titleList(code, roleId, titles));
    line = "title list: " + text(code == 0 ? static_cast<int64_t>(titles.size()) : 0) +
           " titles, code " + text(code);
  } else if (name == "NET_SIC_use_role_title") {
    use(msg, titles, roleId, refusal, out, line);
  } else if (name == "NET_SIC_stop_role_title") {
    stop(msg, titles, roleId, refusal, out, line);
  } else if (name == "NET_SIC_show_active_title") {
    show(msg, titles, refusal, out, line);
  } else if (name == "NET_SIC_role_title_buy") {
    buy(msg, titles, roleId, refusal, out, line);
  }
  if (!line.empty()) lines.push_back(line);
}

bool readOwnedTitle(const std::vector<std::string>& w, uint32_t& id, KeptTitle& title) {
  // The id comes first and must not be 0; the options follow as word and value pairs in either
  // order. For "101 state 1 time 3600" the loop stops at words 1 and 3.
  if (w.empty() || !number(w[0], id) || id == 0) return false;
  title = KeptTitle{};
  for (size_t i = 1; i < w.size(); i += 2) {
    // A word left without its value makes the line unreadable.
    if (i + 1 >= w.size()) return false;
    if (w[i] == "state" && number(w[i + 1], title.state)) continue;
    if (w[i] == "time" && number(w[i + 1], title.time)) continue;
    return false;
  }
  return true;
}

bool checkTitleLine(const std::vector<std::string>& w, std::string& form) {
  uint32_t id = 0, player = 0;
  const std::string what = w.empty() ? "" : w[0];
  if (what == "add") {
    // The form is filled in before the words are checked, so a line that fails has its own verb's
    // form to report.
    form = "title add ID [time T]";
    // The time is read into `player` only to see that it is a number; the value is dropped here
    // and read again when the line is acted on.
    return (w.size() == 2 || (w.size() == 4 && w[2] == "time" && number(w[3], player))) &&
           number(w[1], id) && id != 0;
  }
  if (what == "delete") {
    form = "title delete role|PLAYER ID";
    // The role's id is not needed to check the form, so 0 is passed in its place.
    return w.size() == 3 && whose(w[1], 0, player) && number(w[2], id);
  }
  if (what == "change") {
    form = "title change role|PLAYER ID shown|hidden";
    return w.size() == 4 && whose(w[1], 0, player) && number(w[2], id) &&
           (w[3] == "shown" || w[3] == "hidden");
  }
  form = "title add|delete|change ...";
  return false;
}

void actOnTitle(const std::vector<std::string>& w, KeptRole& role, uint32_t roleId, Sent& out,
                std::vector<std::string>& lines) {
  uint32_t id = 0, player = 0, time = 0;
  // The words have passed checkTitleLine by now, so the results of number() and whose() are
  // ignored below.
  if (!role.titles || w.size() < 2) return;
  TitleDesk& titles = *role.titles;
  if (w[0] == "add") {
    number(w[1], id);
    if (w.size() == 4) number(w[3], time);
    // A title the role already has is overwritten: it takes the new time and goes back to owned,
    // even if it was worn.
    titles[id] = KeptTitle{time, 0};
    out.push_back(gained(roleId, id, time));
    lines.push_back("title " + text(id) + " gained");
  } else if (w[0] == "delete") {
    whose(w[1], roleId, player);
    number(w[2], id);
    // The desk keeps the role's titles only, so another player's deletion changes nothing here and
    // is just sent to the client.
    if (player == roleId) titles.erase(id);
    out.push_back({"NET_SIS_delete_title",
                   Msg(16).put(8, player).put(12, id).message("NET_SIS_delete_title")});
    lines.push_back("title " + text(id) + " of " + text(player) + " deleted");
  } else if (w[0] == "change") {
    whose(w[1], roleId, player);
    number(w[2], id);
    const bool visible = w[3] == "shown";
    // For the role's own title the desk follows the broadcast: the other worn title goes back to
    // owned before this one becomes 1 or 2. For another player, or a title the role does not own,
    // only the message goes out.
    if (player == roleId && titles.contains(id)) {
      for (auto& [other, title] : titles)
        if (other != id && worn(title)) title.state = 0;
      titles[id].state = visible ? 1 : 2;
    }
    out.push_back(
        {"NET_SIS_role_title_change_broad", Msg(20)
                                                .put(8, player)
                                                .put<int32_t>(12, visible ? 1 : 0)
                                                .put(16, id)
                                                .message("NET_SIS_role_title_change_broad")});
    lines.push_back("title " + text(id) + " of " + text(player) + (visible ? " shown" : " hidden"));
  }
}

}  // namespace testserver
