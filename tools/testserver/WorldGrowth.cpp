// Offsets count from the start of the message (its 8-byte header
// included), little-endian. A line is read once into its message: the
// check reads it as the scenario loads, the act again when it is due.
#include "testserver/WorldGrowth.h"

#include <iconv.h>

#include <charconv>
#include <map>
#include <optional>

#include "platform/engine/Utf.h"
#include "testserver/Fields.h"
#include "testserver/Requests.h"

namespace testserver {
namespace {

using Msg = Fields;

// The report's layout rests on these: 200 values of 4 bytes from offset 12 end at 812, and 20 slot
// records of 12 bytes from there end at 1052, the size report gives its message.
constexpr size_t kValues = 200;
constexpr size_t kSlots = 20;
constexpr size_t kTextBytes = 512;
constexpr size_t kBottomUnits = 256;
constexpr size_t kExtendUnits = 32;
constexpr size_t kExtendEntries = 100;

// Takes signed and unsigned spellings alike: -1 and 4294967295 both give 0xFFFFFFFF. `v` is
// written only on success, so a caller's default survives a bad word.
bool u32(const std::string& word, uint32_t& v) {
  int64_t n = 0;
  if (!number(word, n) || n < INT32_MIN || n > UINT32_MAX) return false;
  v = static_cast<uint32_t>(n);
  return true;
}

// A `from` past the last word gives an empty text, which bottom sends as an empty line and gbkText
// refuses.
std::string joined(const std::vector<std::string>& w, size_t from) {
  std::string text;
  for (size_t i = from; i < w.size(); ++i) text += (i > from ? " " : "") + w[i];
  return text;
}

// UTF-8 as GBK through glibc's iconv; none for text GBK cannot hold.
std::optional<std::string> gbkOf(const std::string& text) {
  // iconv_open names the target encoding first, then the source.
  iconv_t cd = iconv_open("GBK", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // A character GBK writes in two bytes takes at least two in UTF-8, so twice the input is always
  // enough room; the extra byte keeps the buffer non-empty for an empty text.
  std::string out(text.size() * 2 + 1, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* at = out.data();
  size_t outLeft = out.size();
  const size_t done = iconv(cd, &in, &inLeft, &at, &outLeft);
  iconv_close(cd);
  // iconv reports malformed UTF-8 and characters GBK lacks as -1. The descriptor is closed before
  // this test, so both ways out release it.
  if (done == static_cast<size_t>(-1)) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

// Counts UTF-16 units, not characters: one beyond the basic plane takes two. A text that is too
// long is refused, not cut, and the callers pass the field's size less one to leave room for its
// zero.
std::optional<std::u16string> unitsOf(const std::string& text, size_t most) {
  std::u16string units;
  if (!engine::utf8ToUtf16(text, units) || units.size() > most) return std::nullopt;
  return units;
}

void putUnits(Msg& m, size_t at, const std::u16string& units) {
  for (size_t i = 0; i < units.size(); ++i) m.put(at + 2 * i, static_cast<uint16_t>(units[i]));
}

// "for ID" at w[at], w[at + 1]; the role's id otherwise.
bool forWhom(const std::vector<std::string>& w, size_t at, uint32_t roleId, uint32_t& id) {
  id = roleId;
  // The exact size makes "for ID" the line's last two words; anything after it fails the line.
  return at + 2 == w.size() && w[at] == "for" && u32(w[at + 1], id);
}

// Each keyword takes its own number of words, so the groups may come in any order. A value given
// twice keeps the last one, while every `slot` adds a record.
std::optional<Named> report(const std::vector<std::string>& w, uint32_t roleId) {
  static const std::map<std::string, size_t> kValueAt = {
      {"xf", 0}, {"xfvalue", 1}, {"shenwei", 2}, {"gongxun", 3}, {"soul", 4}};
  Msg m(1052);
  uint32_t id = roleId;
  size_t slots = 0;
  for (size_t i = 1; i < w.size();) {
    int64_t v = 0;
    if (const auto at = kValueAt.find(w[i]); at != kValueAt.end()) {
      if (i + 1 >= w.size() || !number(w[i + 1], v)) return std::nullopt;
      m.put(12 + 4 * at->second, static_cast<int32_t>(v));
      i += 2;
    } else if (w[i] == "jinghua") {
      // All five amounts must follow. They take indexes 5 to 9, offsets 32 to 48, right behind the
      // five named values.
      if (i + 5 >= w.size()) return std::nullopt;
      for (size_t k = 0; k < 5; ++k) {
        if (!number(w[i + 1 + k], v)) return std::nullopt;
        m.put(12 + 4 * (5 + k), static_cast<int32_t>(v));
      }
      i += 6;
    } else if (w[i] == "slot") {
      uint32_t pos = 0, soul = 0, strengthen = 0;
      if (slots == kSlots || i + 3 >= w.size() || !u32(w[i + 1], pos) || !u32(w[i + 2], soul) ||
          !u32(w[i + 3], strengthen))
        return std::nullopt;
      // Records fill up in the order of the line, whatever their POS: the first lies at 812, the
      // twentieth at 1040.
      const size_t at = 812 + 12 * slots++;
      m.put(at, pos).put(at + 4, soul).put(at + 8, strengthen);
      i += 4;
    } else if (w[i] == "for") {
      if (!forWhom(w, i, roleId, id)) return std::nullopt;
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  // Written after the loop, since a closing `for` may have replaced the role's id.
  m.put(8, id);
  static_assert(12 + 4 * kValues == 812);
  return Named{"NET_SIS_role_extern_value", m.message("NET_SIS_role_extern_value")};
}

// The message size tells the two layouts apart: 20 bytes hold code, id and value, 16 hold code and
// id.
std::optional<Named> result(const std::vector<std::string>& w, uint32_t roleId) {
  struct Kind {
    const char* name;
    size_t size;
  };
  static const std::map<std::string, Kind> kKinds = {
      {"xf", {"NET_SIS_role_xf_levelup", 20}},
      {"wings", {"NET_SIS_wings_add_value", 16}},
      {"sw", {"NET_SIS_role_sw_levelup", 20}},
      {"qh", {"NET_SIS_role_qh_levelup", 20}},
      {"strengthen", {"NET_SIS_role_EqStrengthen_levelup", 20}},
      {"lingbao", {"NET_SIS_lingbao_level_up", 16}}};
  uint32_t code = 0, value = 0, id = roleId;
  if (w.size() < 3 || !kKinds.contains(w[1]) || !u32(w[2], code)) return std::nullopt;
  const Kind kind = kKinds.at(w[1]);
  size_t i = 3;
  if (i < w.size() && w[i] == "value") {
    // A value is refused for the 16-byte kinds, which have no field for it.
    if (kind.size != 20 || i + 1 >= w.size() || !u32(w[i + 1], value)) return std::nullopt;
    i += 2;
  }
  if (i < w.size() && !forWhom(w, i, roleId, id)) return std::nullopt;
  Msg m(kind.size);
  m.put(8, code).put(12, id);
  // A 20-byte result whose line gives no value carries 0 here.
  if (kind.size == 20) m.put(16, value);
  return Named{kind.name, m.message(kind.name)};
}

std::optional<Named> gbkText(const std::vector<std::string>& w) {
  const char* name =
      w[0] == "switch" ? "NET_SIS_common_switch_string" : "NET_SIS_common_error_string";
  const std::optional<std::string> gbk = gbkOf(joined(w, 1));
  // The limit counts GBK bytes: 255 two-byte characters make 510 and pass, 256 make 512 and fail,
  // as the field's last byte is kept for the zero.
  if (!gbk || gbk->empty() || gbk->size() >= kTextBytes) return std::nullopt;
  Msg m(8 + kTextBytes);
  m.bytes(8, Bytes(gbk->begin(), gbk->end()));
  return Named{name, m.message(name)};
}

std::optional<Named> bottom(const std::vector<std::string>& w) {
  const auto units = unitsOf(joined(w, 1), kBottomUnits - 1);
  if (!units) return std::nullopt;
  Msg m(8 + 2 * kBottomUnits);
  putUnits(m, 8, *units);
  return Named{"NET_SIS_left_bottom_string", m.message("NET_SIS_left_bottom_string")};
}

std::optional<Named> extend(const std::vector<std::string>& w, uint32_t roleId) {
  uint32_t id = roleId;
  // `extend`, the target and n pairs make 2 + 2n words, so the count is even and at least 4. The
  // word `role` leaves the id as the caller gave it.
  if (w.size() < 4 || w.size() % 2 != 0 || (w[1] != "role" && !u32(w[1], id)) ||
      (w.size() - 2) / 2 > kExtendEntries)
    return std::nullopt;
  // The message has its full 6812 bytes however few pairs the line gives.
  Msg m(12 + 68 * kExtendEntries);
  m.put(8, id);
  for (size_t i = 2, entry = 0; i + 1 < w.size(); i += 2, ++entry) {
    const auto units = unitsOf(w[i], kExtendUnits - 1);
    uint32_t value = 0;
    if (!units || !u32(w[i + 1], value)) return std::nullopt;
    // An entry is 64 bytes of text and a 4-byte value: entry 1 starts at 80 with its value at 144.
    // TEXT is a single word, so it cannot hold a space.
    const size_t at = 12 + 68 * entry;
    putUnits(m, at, *units);
    m.put(at + 64, value);
  }
  return Named{"NET_SIS_role_strdw_extern_data", m.message("NET_SIS_role_strdw_extern_data")};
}

// Check and act both come through here, and `roleId` only fills a field, never decides whether a
// line is accepted. A line that passed the check therefore builds its message again when due.
std::optional<Named> messageOf(const std::vector<std::string>& w, uint32_t roleId) {
  if (w.empty()) return std::nullopt;
  const std::string& what = w[0];
  if (what == "report") return report(w, roleId);
  if (what == "result") return result(w, roleId);
  if (what == "error") {
    uint32_t code = 0;
    if (w.size() != 2 || !u32(w[1], code)) return std::nullopt;
    return Named{"NET_SIS_common_error", Msg(12).put(8, code).message("NET_SIS_common_error")};
  }
  if (what == "errortext" || what == "switch") return gbkText(w);
  if (what == "bottom") return bottom(w);
  if (what == "extend") return extend(w, roleId);
  return std::nullopt;
}

const char* formOf(const std::string& what) {
  static const std::map<std::string, const char*> kForms = {
      {"report",
       "growth report [xf N] [xfvalue N] [shenwei N] [gongxun N] [soul N] [jinghua A B C D E] "
       "[slot POS SOUL STRENGTHEN]... [for ID], at most 20 slots"},
      {"result",
       "growth result xf|wings|sw|qh|strengthen|lingbao CODE [value N] [for ID], a value only "
       "for xf, sw, qh and strengthen"},
      {"error", "growth error CODE"},
      {"errortext", "growth errortext TEXT, 1 to 511 bytes of GBK"},
      {"switch", "growth switch TEXT, 1 to 511 bytes of GBK"},
      {"bottom", "growth bottom [TEXT], at most 255 units"},
      {"extend", "growth extend ROLE TEXT VALUE [TEXT VALUE]..., at most 100 pairs of 31 units"}};
  const auto form = kForms.find(what);
  return form == kForms.end() ? "growth report|result|error|errortext|switch|bottom|extend ..."
                              : form->second;
}

}  // namespace

bool checkGrowthLine(const std::vector<std::string>& words, std::string& form) {
  // The form is filled in even when the line is good; an unknown keyword gets the general one.
  form = formOf(words.empty() ? "" : words[0]);
  // The id 0 has no effect, because the message built here is thrown away.
  return messageOf(words, 0).has_value();
}

void actOnGrowth(const std::vector<std::string>& words, uint32_t roleId, Sent& out,
                 std::vector<std::string>& lines) {
  std::optional<Named> msg = messageOf(words, roleId);
  if (!msg) return;
  // Logged before the push, which moves the message and its name away.
  lines.push_back("growth: " + msg->first);
  out.push_back(std::move(*msg));
}

}  // namespace testserver
