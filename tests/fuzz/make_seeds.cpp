// Writes the seed corpora of the fuzz targets into <folder>/<target>/, one
// small file per seed: messages and frames made by the test server's own
// builders, zip blobs by CUtils, and short texts of each file format.
//   fuzz_make_seeds tests/fuzz/corpus
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "Base/message_id.h"
#include "Base/tagDWORDTime.h"
#include "FuzzSupport.h"
#include "Utils/CUtils.h"
#include "contentbuilder/ContentBuilder.h"
#include "packbuilder/PackBuilder.h"
#include "support/GrowthTables.h"
#include "support/PvrFiles.h"
#include "support/RewardMessages.h"
#include "support/SkillBook.h"
#include "support/TradingMessages.h"
#include "support/WorldNames.h"
#include "testserver/Fields.h"
#include "testserver/Frames.h"
#include "testserver/GameServers.h"
#include "testserver/ItemRecords.h"
#include "testserver/RoleMessages.h"
#include "testserver/Scenario.h"
#include "testserver/WorldConsign.h"
#include "testserver/WorldGrowth.h"
#include "testserver/WorldInspect.h"
#include "testserver/WorldMall.h"
#include "testserver/WorldStalls.h"
#include "testserver/WorldTeams.h"
#include "testserver/WorldTitles.h"

namespace {

using fuzz::Bytes;
using testserver::concat;
using testserver::message;

// Set once by main from its argument before the first seed is written; both overloads of seed()
// join the target's name to it, so nothing may write a seed earlier.
std::filesystem::path g_root;

// Makes the target's folder on demand and writes one file in it. An existing file of that name is
// replaced, so a second run refreshes the corpus, but two seeds of one target under the same name
// would leave only the later one.
void seed(const char* target, const char* name, const Bytes& bytes) {
  const auto folder = g_root / target;
  std::filesystem::create_directories(folder);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement.
  // Binary mode keeps the bytes unchanged.
  std::ofstream(folder / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Copies the text by its length, not up to a zero byte, so a seed may hold zeros inside, as the
// "markup" seed of fuzz_string_helpers does.
void seed(const char* target, const char* name, const std::string& text) {
  seed(target, name, Bytes(text.begin(), text.end()));
}

// Lowest byte first whatever the host's order: 0x1234 becomes 34 12 00 00. A negative number is
// passed as its unsigned pattern, -1 as 0xFFFFFFFF.
Bytes u32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// A fixed field of `units` UTF-16 units, low byte first: a shorter text is padded with zeros, a
// longer one is cut. utf16(u"Ann", 32) gives 64 bytes, 6 of text and 58 zeros. A text of exactly
// `units` units gets no terminator, as "Knights" in 7, and several seeds rely on that.
Bytes utf16(const std::u16string& text, size_t units) {
  Bytes out;
  for (size_t i = 0; i < units; ++i) {
    const char16_t u = i < text.size() ? text[i] : u'\0';
    out.push_back(uint8_t(u));
    out.push_back(uint8_t(u >> 8));
  }
  return out;
}

// Drops the 8-byte head, the u32 message id and the u32 total length, since many targets build
// that head themselves. The message must be at least 8 bytes long.
Bytes bodyOf(const Bytes& msg) { return Bytes(msg.begin() + 8, msg.end()); }

// The first byte tells the target what follows: 1 for a payload of plain messages, 0 for a packed
// frame made of the unpacked size and the LZO data.
void cmdAdapter() {
  // The size given to message() counts the 8-byte head, so the first message has no body at all
  // and the second has 32 bytes of it.
  const Bytes two = concat({message("NET_SIS_a", 8), message("NET_SIS_b", 40, 3)});
  // After a valid message comes a bare head with id 0x1234 that states 200 bytes although the
  // payload ends right behind it. A reader that trusted the stated length would run past the end.
  const Bytes lying = concat({message("NET_SIS_a", 12), u32(0x1234), u32(200)});
  seed("fuzz_cmd_adapter", "payload", concat({{1}, two}));
  seed("fuzz_cmd_adapter", "payload_lying", concat({{1}, lying}));
  // Above the pool's largest class, yet a few kilobytes packed.
  const Bytes big = concat({message("NET_SIS_big", 1536 << 10), message("NET_SIS_a", 8)});
  // The size in front is that of the unpacked payload, 1572864 + 8 = 1572872 bytes, which the
  // reader needs before it can unpack.
  seed("fuzz_cmd_adapter", "frame_big",
       concat({{0}, u32(uint32_t(big.size())), testserver::lzo_compress(big)}));
  seed("fuzz_tcp_socket", "frame_big", testserver::frame(big));
  seed("fuzz_cmd_adapter", "frame",
       concat({{0}, u32(uint32_t(two.size())), testserver::lzo_compress(two)}));
}

// Seeds of whole byte streams, as a socket would deliver them: two frames back to back, one frame
// broken off halfway, and a whole frame followed by a hand-made one, so that the reader meets the
// odd frame in mid-stream.
void tcpSocket() {
  const Bytes one = testserver::frame(message("NET_SIS_a", 24));
  const Bytes many =
      testserver::frame(concat({message("NET_SIS_a", 8), message("NET_SIS_b", 300)}));
  seed("fuzz_tcp_socket", "frames", concat({one, many}));
  seed("fuzz_tcp_socket", "cut", Bytes(many.begin(), many.begin() + many.size() / 2));
  seed("fuzz_tcp_socket", "lying", concat({one, testserver::raw_frame(4, 100, u32(0))}));
}

// Each input is a row of typed records. The first seed splits one probe message into pieces and
// puts an empty record of type 2 after each, so the message is joined over several steps instead
// of arriving at once.
void tcpClient() {
  const Bytes probe = message(message_id_crc("NET_SIS_fuzz_probe"), Bytes(150, 'p'));
  Bytes joined;
  // The probe is 158 bytes, 8 of head and 150 of body, so it can't fit in one piece of 64.
  // bodyOf() strips the head of each piece, because a type 1 record carries only the piece's body.
  for (const Bytes& piece : testserver::pieces(probe, 64)) {
    fuzz::appendRecord(joined, 1, bodyOf(piece));
    fuzz::appendRecord(joined, 2, {});
  }
  seed("fuzz_tcp_client", "pieced_probe", joined);
  Bytes mixed;
  fuzz::appendRecord(mixed, 3, Bytes(20, 'q'));
  fuzz::appendRecord(mixed, 0, message("NET_SIS_other", 16));
  // Both of these records carry 40 as their second number but only ten bytes after it, and their
  // first numbers go from 0 to 2 with no 1 between.
  fuzz::appendRecord(mixed, 1, concat({u32(0), u32(40), Bytes(10, 'x')}));
  fuzz::appendRecord(mixed, 1, concat({u32(2), u32(40), Bytes(10, 'y')}));
  seed("fuzz_tcp_client", "mixed", mixed);
}

// Two answers in one input: a list of two roles, then a single name under the id 7. Each role
// takes 4 + 64 = 68 bytes, so the list is 8 + 136 = 144 bytes long.
void nameMgr() {
  Bytes roles =
      concat({u32(0), u32(2), u32(101), utf16(u"Ann", 32), u32(102), utf16(u"\u5F20\u4E09", 32)});
  Bytes answers;
  fuzz::appendRecord(answers, 0, roles);
  // Seven letters fill the seven units, so this name ends without a zero and must be read by the
  // field's length.
  fuzz::appendRecord(answers, 1, concat({u32(7), utf16(u"Knights", 7)}));
  seed("fuzz_name_mgr", "answers", answers);
}

// One role record of a role list (181 bytes): the avatar, the equipment,
// the name, then the role's id.
Bytes simRole(uint32_t id) {
  // The parts must keep their sizes: 81 + 64 + 4 + 32 = 181, which puts the id at offset 145. A
  // changed part would shift the id and every later record in a list.
  return concat({Bytes(81, 0), utf16(u"Aria", 32), u32(id), Bytes(32, 0)});
}

// The replay's answers, well formed, and a role list whose count lies.
void replay() {
  Bytes answers;
  fuzz::appendRecord(answers, 0, concat({u32(2), Bytes(25, 0)}));
  fuzz::appendRecord(answers, 1, concat({u32(0), u32(0)}));
  // The count, 2, stands at offset 24 after a u32 and 20 zero bytes, and the records start at 36.
  // Both roles have the same id, so the list also holds a duplicate.
  fuzz::appendRecord(
      answers, 2,
      concat({u32(0), Bytes(20, 0), u32(2), u32(0), u32(0), simRole(5001), simRole(5001)}));
  fuzz::appendRecord(answers, 3, concat({u32(0), u32(5001)}));
  // Laid out by offsets: 1103 - 375 = 728 zero bytes, the count 1 at 728, then 371 bytes up to
  // 1103, where the one 16-byte record starts (728 + 4 + 371 = 1103). Changing one of these sizes
  // moves the record away from its place.
  fuzz::appendRecord(
      answers, 4,
      concat({Bytes(1103 - 375, 0), u32(1), Bytes(371, 0), u32(900), u32(5), u32(10), u32(0)}));
  seed("fuzz_replay", "answers", answers);
  Bytes lying;
  // The count says 9 while a single record of 181 bytes follows.
  fuzz::appendRecord(lying, 2,
                     concat({u32(0), Bytes(20, 0), u32(9), u32(0), u32(0), simRole(5001)}));
  fuzz::appendRecord(lying, 5, Bytes(1711, 0));
  seed("fuzz_replay", "lying", lying);
}

// The login's answers and role selection's, well formed, then lying ones:
// a list counting more roles than follow, a state counting more buffs, a
// JSON text cut short and one nested deeper than a stack holds.
void login() {
  // The role's state messages are built from this record, in the short and the long form. Its id,
  // 5001, is also the first role of the list and the one named by the type 12 records below, so
  // the pieces of the session match.
  testserver::Role role;
  role.id = 5001;
  role.name = u"Aria";
  role.buffs = {{900, 5, 10, 0}};
  Bytes answers;
  fuzz::appendRecord(answers, 0, {});
  fuzz::appendRecord(answers, 1, u32(77));
  fuzz::appendRecord(answers, 2, concat({u32(25), Bytes(25, 0)}));
  fuzz::appendRecord(answers, 3, concat({u32(2), Bytes(32, 'a')}));
  fuzz::appendRecord(answers, 4, concat({u32(0), u32(0)}));
  fuzz::appendRecord(answers, 5, u32(0x60a71200));
  fuzz::appendRecord(answers, 6, concat({u32(3), u32(10)}));
  fuzz::appendRecord(answers, 7, u32(22));
  // The JSON text begins with the three bytes of a UTF-8 byte order mark, which the reader has to
  // get past before the brace.
  const std::string sdk = "\xEF\xBB\xBF{\"MsgName\": \"SdkInfo\", \"ID\": \"open-1\"}";
  fuzz::appendRecord(answers, 8, Bytes(sdk.begin(), sdk.end()));
  seed("fuzz_login", "login", answers);
  Bytes selection;
  fuzz::appendRecord(
      selection, 9,
      concat({u32(0), Bytes(20, 0), u32(2), u32(0), u32(0), simRole(5001), simRole(5002)}));
  fuzz::appendRecord(selection, 10, concat({u32(0), simRole(7001)}));
  fuzz::appendRecord(selection, 11, concat({u32(0), u32(5002)}));
  fuzz::appendRecord(selection, 13, concat({u32(12), Bytes(24, 0), u32(1), u32(0)}));
  // This record and the type 17 one after it both carry 41, so the second refers to something the
  // first has just brought in.
  fuzz::appendRecord(selection, 16, concat({u32(41), u32(900), u32(60), u32(1), Bytes(12, 0)}));
  fuzz::appendRecord(selection, 17, u32(41));
  // Stands before the two state records on purpose: role 5001 is named first and its state
  // follows. The lying seed keeps the same order.
  fuzz::appendRecord(selection, 12, concat({u32(0), u32(5001)}));
  fuzz::appendRecord(selection, 14, bodyOf(testserver::roleStateMessage(role, false)));
  fuzz::appendRecord(selection, 15, bodyOf(testserver::roleStateMessage(role, true)));
  fuzz::appendRecord(selection, 18, {});
  fuzz::appendRecord(selection, 19, u32(1));
  seed("fuzz_login", "selection", selection);
  Bytes lying;
  fuzz::appendRecord(lying, 9,
                     concat({u32(0), Bytes(20, 0), u32(9), u32(0), u32(0), simRole(5001)}));
  Bytes state = bodyOf(testserver::roleStateMessage(role, true));
  // Cutting 24 bytes from the end leaves the counts earlier in the state untouched, so they
  // promise more than is left.
  state.resize(state.size() - 24);
  fuzz::appendRecord(lying, 12, concat({u32(0), u32(5001)}));
  fuzz::appendRecord(lying, 15, state);
  // The text stops after {"M, inside the first member's name, with neither the quote nor the brace
  // closed.
  fuzz::appendRecord(lying, 8, Bytes{'{', '"', 'M'});
  // 20000 opening and 20000 closing brackets. The text is balanced, so a reader can't turn it away
  // for a missing bracket and has to cope with the depth itself.
  const std::string deep = std::string(20000, '[') + std::string(20000, ']');
  fuzz::appendRecord(lying, 8, Bytes(deep.begin(), deep.end()));
  seed("fuzz_login", "lying", lying);
}

// A byte field of fixed size: shorter texts are padded with zeros and longer ones cut. A text as
// long as the field has no terminator, so a caller that wants one asks for a byte more.
Bytes field(const std::string& text, size_t size) {
  Bytes out(text.begin(), text.end());
  out.resize(size, 0);
  return out;
}

// Bodies of NET_SI_lua_message: role id, file, function, remark, parameter.
Bytes luaMessage(const std::string& file, const std::string& function, const std::string& remark,
                 const std::string& parameter) {
  // File, function and remark start at 8, 136 and 264, and the parameter at 392. It is the only
  // part of varying length, its size plus one zero: with "slot=3" the body is 392 + 7 = 399 bytes.
  return concat({Bytes(8, 0), field(file, 128), field(function, 128), field(remark, 128),
                 field(parameter, parameter.size() + 1)});
}

void luaMessages() {
  Bytes calls;
  fuzz::appendRecord(calls, 0, luaMessage("Bag", "Plain", "open", "slot=3"));
  fuzz::appendRecord(calls, 0, luaMessage("", "Game.Lua", "", "x"));
  seed("fuzz_lua_message", "calls", calls);
  // Well-formed bodies that name what a server must not reach: a file above the script folder, a
  // function of the Lua standard library, and "Game.Native". They differ from the calls above in
  // their texts, not in their layout.
  Bytes refused;
  fuzz::appendRecord(refused, 0, luaMessage("../Bag", "Plain", "open", ""));
  fuzz::appendRecord(refused, 0, luaMessage("", "os.execute", "", "true"));
  fuzz::appendRecord(refused, 0, luaMessage("", "Game.Native", "", ""));
  seed("fuzz_lua_message", "refused", refused);
  Bytes cut;
  // Ends inside the first text field, which would run from 8 to 136.
  fuzz::appendRecord(cut, 0, Bytes(100, 'P'));
  // The three text fields are filled to their last byte and the parameter has no zero either, so
  // no text in this body ends by itself.
  fuzz::appendRecord(cut, 0, concat({Bytes(8, 1), Bytes(384, 'Q'), Bytes(20, 'R')}));
  seed("fuzz_lua_message", "cut", cut);
}

// One message of each kind the view reads, honest and lying.
void netView() {
  Bytes honest;
  fuzz::appendRecord(honest, 0, concat({u32(0), u32(1), u32(101), utf16(u"Ann", 32)}));
  fuzz::appendRecord(honest, 1, concat({u32(7), utf16(u"Knights", 7)}));
  fuzz::appendRecord(honest, 2, Bytes{'{', '}'});
  // The pad puts the 16-bit count at an odd offset, so it can't be read through an aligned
  // pointer. Six bytes for two entries make three bytes each.
  fuzz::appendRecord(honest, 3, concat({{1, 2, 0}, Bytes(6, 'e')}));  // pad, n = 2, two entries
  seed("fuzz_net_view", "honest", honest);
  Bytes lying;
  // The count is 2147483647, yet only one id follows, without its name. At 68 bytes a role, the
  // product of count and record size doesn't fit in 32 bits either.
  fuzz::appendRecord(lying, 0, concat({u32(0), u32(0x7FFFFFFF), u32(101)}));
  // Two bytes, fewer than the four of the id that every such message starts with.
  fuzz::appendRecord(lying, 1, Bytes{7, 0});
  fuzz::appendRecord(lying, 3, Bytes{1, 0xFF, 0x7F, 'e'});  // n = 32767, one byte of entries
  fuzz::appendRecord(lying, 3, Bytes{1, 0xFF, 0xFF});       // n = -1
  seed("fuzz_net_view", "lying", lying);
}

// Seeds of the targets that read text formats. Most are small valid documents which between them
// touch the branches of a format; the others each carry one oddity.
void texts() {
  seed(
      "fuzz_svr_config", "settings",
      std::string(
          R"({"pk_yellow":300,"pk_red":600,"slaying_rates":[{"id":1001,"v":5000},{"id":7,"v":1}]})"));
  seed("fuzz_svr_config", "empty", std::string("{}"));
  // The member "x" nests arrays and hides a "v" inside them, a name the reader knows from
  // slaying_rates but must not pick up here.
  seed("fuzz_svr_config", "nested", std::string(R"({"pk_red":1,"x":[[[{"v":[]}]]]})"));
  // Two keys that stay below the storage root and one that doesn't: "/root/store/../x" becomes
  // "/root/x", so the target expects isSafeKey to refuse it. The second and third entries share a
  // line.
  seed("fuzz_update_list", "list",
       std::string(
           "<?xml version=\"1.0\"?>\n<root>\n<data key=\"a.zip\" md5=\"0cc175b9c0f1b6a8\"/>\n"
           "<data key=\"dir/b.zip\" md5=\"AB\"/><data key=\"../x\" md5=\"1\"/></root>"));
  // An entry without md5, one without key and one with neither.
  seed("fuzz_update_list", "lacking", std::string("<r><d key=\"a\"/><d md5=\"b\"/><d/></r>"));
  // The two orders disagree here: by number 1.2.10 is below 1.10, since 2 < 10, while by
  // characters it is above, since '2' > '1'.
  seed("fuzz_version_check", "parts", std::string("1.2.10\n1.10"));
  // A leading space, a sign, a letter, an empty part, a number beyond 32 bits and many parts, set
  // against a plain 0.
  seed("fuzz_version_check", "odd", std::string(" -3a..99999999999.1.2.3.4.5.6.7.8.9\n0"));
  seed("fuzz_settings_file", "client",
       std::string("[Setting]\nframe=60\nsound=1\n[Role]\nmap0=city\nbody0=1001\n"));
  // No separators between the marks, and some are the beginning of others, such as %b of %bt, %s
  // of %si and %l of %ll, so the text shows how far each one is taken.
  seed("fuzz_call_format", "all", std::string("%b%c%s%i%bt%si%usi%ui%l%ll%ul%ull%d%f"));
  seed("fuzz_call_format", "spaced", std::string("%s %i, %ll"));
  // The first name is quoted and reads a,"b" once its doubled quotes are undone. The rows also mix
  // both line ends and hold an empty field, an exponent, an empty quoted blob and a blank last
  // line.
  seed("fuzz_csv_table", "typed",
       std::string("id:INTEGER,name:TEXT,rate:REAL,pic:BLOB\n1,\"a,\"\"b\"\"\",0.5,00ff\r\n2,,1e3,"
                   "\"\"\n\n"));
  // Besides a usual sprite frame the metadata goes through the other value kinds: integer, real,
  // array, true, date and data.
  seed("fuzz_plist", "frames", std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict><key>a.png</key><dict>
<key>frame</key><string>{{0,0},{32,32}}</string><key>rotated</key><false/>
</dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer>
<key>scale</key><real>0.5</real><key>list</key><array><true/><date>2020-01-01T00:00:00Z</date>
<data>AAEC</data></array></dict></dict></plist>
)"));
  seed("fuzz_plist", "nan", std::string("<dict><key>a</key><real>nan</real></dict>"));
  // The literal is split before the "a" because a hex escape takes every hex digit that follows:
  // \xBAa would be read as one escape.
  seed("fuzz_text_encoding", "gbk",
       std::string("\xD6\xD0\xCE\xC4\xA3\xBA"
                   "a"));
  seed("fuzz_text_encoding", "utf8",
       std::string("\xE4\xB8\xAD\xE6\x96\x87\xEF\xBC\x9A"
                   "a"));
  seed("fuzz_text_encoding", "euro_pair", std::string("\x80\x80"));
  // The length is given because the text has zeros inside. It counts 32 characters and the
  // literal's own final zero, so the seed ends with a third zero byte.
  seed("fuzz_string_helpers", "markup", std::string("<b>Bob</b> says: hi, there\0, \0; ", 33));
  // The first byte, 32, asks for a destination of 33 bytes, an odd size that holds 16 whole UTF-16
  // units. The text has one character each of 1, 2, 3 and 4 bytes, 10 in all.
  seed("fuzz_utf", "utf8",
       std::string("\x20"
                   "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"));
  // The 9 asks for 10 bytes. In UTF-8 the text takes 3 + 3 + 4 = 10, which leaves no room for the
  // terminator. The last character is a surrogate pair, so six units of text and one zero fill the
  // seven.
  seed("fuzz_utf", "utf16", concat({{9}, utf16(u"Ann\u5F20\U0001F600", 7)}));
}

void zipBlob() {
  const std::string text = "tile attributes tile attributes tile attributes";
  auto zip = CUtils::hInstance()->compressZip(text.data(), uint32_t(text.size()));
  // Copied by pointer and size, never as a C string: the blob starts with the length 47 as a u32,
  // whose upper three bytes are zero.
  seed("fuzz_zip_blob", "text", Bytes(zip->_pszData, zip->_pszData + zip->_nSize));
}

// The word filter's records (fuzz_word_filter.cpp): the main list as a text
// to pack or as a file, the custom list, texts.
void wordFilter() {
  // Turns one text into one complete record, so that concat() of several gives an input whose
  // records are read in the order written.
  auto record = [](uint8_t type, const std::string& bytes) {
    Bytes out;
    fuzz::appendRecord(out, type, Bytes(bytes.begin(), bytes.end()));
    return out;
  };
  // The first piece, "0", isn't a keyword and the empty piece is skipped, which leaves four.
  const std::string list = "0|ab|abc||外挂|bad word";
  auto zip = CUtils::hInstance()->compressZip(list.data(), uint32_t(list.size()));
  // Order matters here: "ab" is read before "abc", so "xabcx" becomes "x*cx" and "abc" no longer
  // matches. "hello" stays as it is.
  seed("fuzz_word_filter", "example",
       concat({record(3, "0|ab|abc"), record(2, "xabcx"), record(2, "hello")}));
  // The main list comes as a finished file, not as a text the target packs. The custom list gives
  // two words, as its outer commas only make empty pieces. The last text starts with two
  // continuation bytes without a lead, each a character of its own, and ends up as those two bytes
  // and "*".
  seed("fuzz_word_filter", "file_and_custom",
       concat({record(0, std::string(zip->_pszData, zip->_nSize)), record(1, ",x,卖号,"),
               record(2, "x 用外挂卖号 a bad word abc"),
               record(2,
                      "\x80\xBF"
                      "ab")}));
  // A file that isn't packed: its first four bytes, "head", get read as a length and the rest is
  // no zlib stream, so the bytes themselves become the list and "ab cd" turns into "* *".
  seed("fuzz_word_filter", "plain_text", concat({record(0, "head|ab|cd"), record(2, "ab cd")}));
  // A custom list alone gives no keywords, as it is only read after a main list. The filter then
  // leaves "x" unchanged but still answers true, and answers false for the empty text.
  seed("fuzz_word_filter", "no_list", concat({record(1, "x"), record(2, "x"), record(2, "")}));
}

// Small packages from the package builder: every page format and container,
// a polygon, a page without frames, and one cut inside its tables.
void zpkReader() {
  packbuilder::Package package;
  package.key = 3;
  package.folder = 1001;
  // Makes an 8 x 4 page with a byte pattern in place of a picture. The index is part of the
  // pattern, so no two pages have the same pixels.
  auto page = [](uint8_t idx, packbuilder::PageFormat format, packbuilder::Container container) {
    packbuilder::Page p;
    p.idx = idx;
    p.width = 8;
    p.height = 4;
    p.format = format;
    p.container = container;
    bool etc2 = format == packbuilder::PageFormat::ETC2_RGB;
    // ETC2 is given already encoded, 8 bytes for each 4 x 4 block, so 8 x 4 pixels need 16. The
    // other formats get four bytes a pixel, 128 in all, RGB565 included.
    p.pixels.resize(etc2 ? 16 : 8 * 4 * 4);
    for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = uint8_t(i * 13 + idx);
    return p;
  };
  package.pages = {page(0, packbuilder::PageFormat::RGBA8888, packbuilder::Container::CCZ),
                   page(1, packbuilder::PageFormat::RGB565, packbuilder::Container::CCZp),
                   page(2, packbuilder::PageFormat::ETC2_RGB, packbuilder::Container::CCZ),
                   page(3, packbuilder::PageFormat::RGBA8888, packbuilder::Container::CCZ)};
  packbuilder::Frame frame;
  frame.name = 1001000;
  frame.width = 4;
  frame.height = 4;
  // One triangle over the corners 0, 1 and 2, with the points (0,0), (4,0) and (0,4) and the same
  // three as texture points.
  frame.polygon = {{0, 1, 2}, {0, 0, 4, 0, 0, 4}, {0, 0, 4, 0, 0, 4}};
  package.pages[0].frames = {frame};
  // The frame is reused, so the polygon has to be emptied here; otherwise the next two frames
  // would carry the triangle as well.
  frame.polygon = {};
  // Stops before 3, which leaves the last page without a frame.
  for (int i = 1; i < 3; ++i) {
    frame.name = 1001000 + i;
    package.pages[i].frames = {frame};
  }
  Bytes file;
  packbuilder::Report report;
  std::string error;
  // A package that can't be built ends the program with status 1; the seeds written before it
  // stay.
  if (!packbuilder::buildPackage(package, file, report, error)) {
    std::fprintf(stderr, "zpk seed: %s\n", error.c_str());
    std::exit(1);
  }
  seed("fuzz_zpk_reader", "package", file);
  // The cut is taken from the builder's report, 20 bytes into the second frame's record, so it
  // follows the tables if the layout ahead of them changes.
  seed("fuzz_zpk_reader", "cut_tables",
       Bytes(file.begin(), file.begin() + report.frames[1].recordOffset + 20));
}

// Mini-map files for fuzz_mini_map: the head and a page container the
// package builder made, and the head alone.
void miniMap() {
  packbuilder::Package package;
  package.key = 1;
  package.folder = 1;
  packbuilder::Page page;
  page.width = 8;
  page.height = 4;
  page.pixels.resize(8 * 4 * 4);
  for (size_t i = 0; i < page.pixels.size(); ++i) page.pixels[i] = uint8_t(i * 7);
  // One frame with only a name is enough, because the seed takes nothing but the page's container
  // from the package.
  page.frames.push_back({});
  page.frames.back().name = 1000001;
  package.pages = {page};
  Bytes file;
  packbuilder::Report report;
  std::string error;
  if (!packbuilder::buildPackage(package, file, report, error)) {
    std::fprintf(stderr, "mini-map seed: %s\n", error.c_str());
    std::exit(1);
  }
  // The report tells where the page's container lies in the built file; only those bytes go behind
  // the mini-map's own head.
  const auto& block = report.pages[0];
  const std::string md5 = "0123456789abcdef0123456789abcdef";
  Bytes head = {'m', 'i', 'n', 'i'};
  head.insert(head.end(), md5.begin(), md5.end());
  // 4 bytes of signature and 32 of digest make 36; zeros fill the head up to 68, where the
  // container must start.
  head.resize(68, 0);
  seed("fuzz_mini_map", "mini",
       concat({head, Bytes(file.begin() + block.blockOffset,
                           file.begin() + block.blockOffset + block.blockSize)}));
  seed("fuzz_mini_map", "head_only", head);
  // A finding: a container of fewer bytes than its signature, once written
  // past the file's end.
  seed("fuzz_mini_map", "one_byte_container", concat({head, {'C'}}));
}

// Rows for fuzz_map_reader: sizes, an object plist and a base plist as text
// to be zipped, tile and record lists, and one blob given zipped already.
void mapReader() {
  auto record = [](uint8_t type, const std::string& bytes) {
    Bytes out;
    fuzz::appendRecord(out, type, Bytes(bytes.begin(), bytes.end()));
    return out;
  };
  // Appends each number as its four bytes in the host's order, so two such texts can be joined
  // with + into one list.
  auto ints = [](std::initializer_list<int32_t> values) {
    std::string out;
    for (int32_t v : values) out.append(reinterpret_cast<const char*>(&v), 4);
    return out;
  };
  // The object plist states its number of frames in datesize, 2 for the areas and 1 for the
  // trigger, and names them frame-0 onward; the figures must be kept in step when a frame is
  // added.
  const std::string objects =
      "<plist version=\"1.0\"><dict><key>sme_tag_area</key><dict><key>datesize</key>"
      "<string>2</string><key>frames</key><dict><key>frame-0</key><dict><key>type</key>"
      "<string>18</string><key>rect</key><string>{5,9,2,3}</string><key>CustomSize</key>"
      "<string>1</string><key>Custom-0</key><dict><key>name</key><string>k</string>"
      "<key>value</key><string>v</string></dict></dict><key>frame-1</key><dict><key>type</key>"
      "<string>19</string><key>HideTP</key><string>1</string></dict></dict></dict>"
      "<key>sme_tag_trigger</key><dict><key>datesize</key><string>1</string><key>frames</key>"
      "<dict><key>frame-0</key><dict><key>name</key><string>gate</string></dict></dict></dict>"
      "</dict></plist>";
  const std::string base =
      "<plist version=\"1.0\"><dict><key>HideMonster</key><string>1</string>"
      "<key>MiniMapData</key><dict><key>size</key><string>{64,32}</string><key>Scale</key>"
      "<string>0.5</string><key>nodesize</key><string>{256,256}</string></dict></dict></plist>";
  // Returns the blob with its length, since it holds zero bytes that a C string would stop at.
  auto zipped = [](const std::string& bytes) {
    auto zip = CUtils::hInstance()->compressZip(bytes.data(), uint32_t(bytes.size()));
    return std::string(zip->_pszData, zip->_nSize);
  };
  seed("fuzz_map_reader", "map",
       concat({record(0, "\x07\x05\x2f\x1f"), record(9, objects), record(10, base),
               record(11, ints({1, 1, 2, 2})), record(12, ints({0, 0, 7, 4, -1, 3})),
               record(13, ints({3, 3})), record(14, ints({0, 0, 3, 3, 9})),
               record(15, ints({1, 0}) + ints({5, 6})), record(8, zipped(ints({7, 0, 8, 9})))}));
  // The type 12 record has two whole numbers and two more bytes, 10 in all, so it ends inside its
  // third number. Most of the other rows are absent.
  seed("fuzz_map_reader", "partial",
       concat({record(10, base), record(12, ints({1, 1}) + "\x01\x02"), record(5, "\x10")}));
}

// Chunk files for fuzz_map_chunk: a page behind the head, stamped and not.
void mapChunk() {
  packbuilder::Page page;
  page.width = 8;
  page.height = 8;
  page.pixels.resize(8 * 8 * 4);
  for (size_t i = 0; i < page.pixels.size(); ++i) page.pixels[i] = uint8_t(i * 7);
  Bytes file;
  std::string error;
  if (!packbuilder::buildMapChunk(page, "0_0", "stamped by the target", file, error)) {
    std::fprintf(stderr, "chunk seed: %s\n", error.c_str());
    std::exit(1);
  }
  // The same file twice, with only the first byte different: 1 has the target stamp the chunk, 0
  // leaves the builder's stamp as it is.
  seed("fuzz_map_chunk", "stamped", concat({{1}, file}));
  seed("fuzz_map_chunk", "stale", concat({{0}, file}));
  seed("fuzz_map_chunk", "short", concat({{1}, Bytes(file.begin(), file.begin() + 83)}));
}

}  // namespace

// Pictures for fuzz_textures: the first byte picks the device and the
// reader (see the target).
void textures() {
  // The first byte is split: the low bits are the device and the bits from 5 up are the reader. So
  // 4 | (1 << 5) = 36 means device 4 with reader 1.
  auto picture = [](uint8_t device, const Bytes& file) { return concat({{device}, file}); };
  pvr::Head head;
  head.format = pvr::kETC2A;
  head.width = 10;
  head.height = 6;
  head.levels = 3;
  // The data must match the three levels at 16 bytes a block: 10 x 6 is 3 x 2 blocks, 5 x 3 is 2 x
  // 1 and 2 x 1 is one, so 6 + 2 + 1 blocks or 144 bytes.
  const Bytes etc2 = pvr::file(head, Bytes(6 * 16 + 2 * 16 + 16, 0x5a));
  seed("fuzz_textures", "pvr_etc2_decoded", picture(0 << 5, etc2));
  seed("fuzz_textures", "pvr_etc2_device", picture(4 | (1 << 5), etc2));
  head.format = pvr::kPVRTC4A;
  head.width = 16;
  head.height = 16;
  // At 4 bits a pixel 16 x 16 takes 128 bytes and 8 x 8 takes 32. The third level, 4 x 4, also
  // takes 32, because PVRTC never stores less than 8 x 8 pixels here. The three levels are still
  // those set for the seed above.
  seed("fuzz_textures", "pvr_pvrtc", picture(0, pvr::file(head, Bytes(128 + 32 + 32, 0xa5))));
  // Back to the default head, so that the size and format of the PVRTC seed don't carry over.
  head = pvr::Head();
  head.metadata = 8;
  head.levels = 3;
  seed("fuzz_textures", "pvr_rgba_chain", picture(0, pvr::file(head, Bytes(64 + 16 + 4, 7))));
  // The picture is 10 x 5 but stored as 12 x 8, rounded up to whole blocks: 3 x 2 blocks of 16
  // bytes, the 96 appended below.
  Bytes pkm = pkm::head(3, 12, 8, 10, 5);
  pkm.resize(pkm.size() + 6 * 16, 0x33);
  seed("fuzz_textures", "pkm_rgba", picture(2 << 5, pkm));
  // A container around a whole texture file, so the reader has to unwrap it and then recognise the
  // inner format. The next two seeds do the same with another reader and another inner file.
  seed("fuzz_textures", "ccz_pvr", picture(4 << 5, ccz::container(etc2)));
  seed("fuzz_textures", "zr_ccz_pvr", picture(3 << 5, ccz::container(etc2)));
  seed("fuzz_textures", "ccz_pkm", picture(4 | (4 << 5), ccz::container(pkm)));
  // A finding: PVRTC 16 x 17, once decoded over too few block rows.
  head.format = pvr::kPVRTC4;
  head.width = 16;
  head.height = 17;
  // Levels and metadata are put back by hand, as the head still holds the 3 and the 8 of the RGBA
  // seed. For 17 rows there are 5 rows of 4 blocks at 8 bytes, the 160 bytes given below.
  head.levels = 1;
  head.metadata = 0;
  seed("fuzz_textures", "pvrtc_odd_height", picture(0, pvr::file(head, Bytes(160, 0xa5))));
}

// A finding: one multiple attribute change swinging the maximum HP between
// the ends of an int, whose changes once overflowed their int sum. The
// first byte picks the message by its place among the world's names.
void world() {
  // Two bytes, then the count at offset 2 and six pairs of type and value at 8 bytes each: 2 + 4 +
  // 48 = 54 bytes before the pick is put in front.
  Bytes body = {0, 0};
  const Bytes count = u32(6);
  body.insert(body.end(), count.begin(), count.end());
  for (int i = 0; i < 6; ++i) {
    const Bytes type = u32(8);  // ERA_MaxHP
    // Even steps give 2147483647 and odd ones -2147483648. Each swing is 4294967295 wide, which no
    // 32-bit int can hold.
    const Bytes value = u32(i % 2 ? 0x80000000u : 0x7fffffffu);
    body.insert(body.end(), type.begin(), type.end());
    body.insert(body.end(), value.begin(), value.end());
  }
  // Looked up by its text and not written as a number, so the seed keeps its message when names
  // are added or moved. The target takes the byte modulo the 58 names, which leaves a place below
  // 58 unchanged.
  const auto* name = std::find_if(
      std::begin(world_test::kNames), std::end(world_test::kNames),
      [](const char* n) { return std::string_view(n) == "NET_SIS_mutiple_role_att_change"; });
  body.insert(body.begin(), static_cast<uint8_t>(name - std::begin(world_test::kNames)));
  seed("fuzz_world", "att_change_swings", body);
}

// The role manager's messages as the test server sends them: the first
// byte picks the name by its place in the target's list, the body follows.
void roleMessages() {
  using testserver::RoleMessages;
  // The message is kept whole, with its head, as the test server's builders return it; the loop
  // below swaps the 8-byte head for the pick.
  struct Seed {
    const char* file;
    uint8_t pick;
    Bytes msg;
  };
  // Chosen near the edges of the fields: all 64 bits set, times beyond 32 bits, and texts of 256
  // characters.
  const Seed seeds[] = {
      {"role_state", 1, RoleMessages::roleState(true, 2, 0xFFFFFFFFFFFFFFFFull)},
      {"buff_ex", 9, RoleMessages::buff(false, true, 1, 501, 5000000000, 6000000000, 0)},
      {"progress_full", 15, RoleMessages::progressBar(1, 999, std::string(256, 'p'))},
      {"say_full", 21, RoleMessages::say(2, std::u16string(256, u'a'))},
      {"ride_data", 19, RoleMessages::rideData(200, 1, 7)},
  };
  for (const Seed& s : seeds) {
    Bytes body(s.msg.begin() + 8, s.msg.end());
    body.insert(body.begin(), s.pick);
    seed("fuzz_role_messages", s.file, body);
  }
}

// The inventory's handlers: the pick (the name's place among the 44), then
// the body. The bag holds serials 100 to 103 in slots 0 to 3.
void inventoryHandlers() {
  using testserver::Fields;
  // Cuts off the message's head and puts the pick in its place. The name a message was built with
  // is lost with the head, which is why many of the calls simply use "x": only the pick decides
  // which handler runs.
  const auto put = [](const char* file, uint8_t pick, const Bytes& msg) {
    Bytes body(msg.begin() + 8, msg.end());
    body.insert(body.begin(), pick);
    seed("fuzz_inventory_handlers", file, body);
  };
  testserver::ItemRecord potion;
  potion.serial = 555;
  potion.typeId = 1001001;
  potion.count = 4;
  potion.slot = 5;
  // Copied from the potion, so it also has its count of 4 and its slot 5 besides what is changed
  // below.
  testserver::ItemRecord ring = potion;
  ring.serial = 556;
  ring.typeId = 2009001;
  ring.equip = true;
  ring.container = 5;
  Bytes list = Fields(16).put<int16_t>(8, 40).put<int16_t>(10, 24).put<int32_t>(12, 3).message(
      "NET_SIS_get_role_init_state_item_ex");
  for (const auto& r : {ring, potion}) {
    const Bytes b = testserver::itemRecord(r, true);
    list.insert(list.end(), b.begin(), b.end());
  }
  put("init_list_ex", 1, list);
  // Field offsets count from the start of the whole message, so 8 is the body's first byte. Serial
  // 101 and slot 1 fit together: they name the bag's second record.
  put("remove_bag_slot", 11,
      Fields(28).put<int32_t>(8, 1).put<int64_t>(12, 101).put<int16_t>(20, 1).message("x"));
  put("use_stone", 13,
      Fields(41).put<uint32_t>(8, 1).put<int64_t>(16, 100).put<uint32_t>(24, 4001001).message("x"));
  Bytes add = testserver::itemRecord(potion, false);
  // An item record has no message head, so eight zero bytes stand in for one; without them put()
  // would cut off the record's own first eight bytes.
  add.insert(add.begin(), 8, 0);
  put("new_item", 14, add);
  put("stack_up", 22,
      Fields(29)
          .put<int32_t>(16, 1)
          .put<int16_t>(20, 2)
          .put<int16_t>(22, 9)
          .put<int32_t>(25, 2)
          .message("x"));
  put("gold_loss", 8,
      Fields(28).put<int64_t>(8, 1500).put<int64_t>(16, -200).message("NET_SIS_bag_silver"));
}

// The skill book's handlers: the pick (the name's place among the 12), then
// the body. The book holds 1010201 (locked) and 1010501 (cooling).
void skillHandlers() {
  // As for the inventory, the head is replaced by the pick, so the numbers below must follow the
  // order of the target's names.
  const auto put = [](const char* file, uint8_t pick, const Bytes& msg) {
    Bytes body(msg.begin() + 8, msg.end());
    body.insert(body.begin(), pick);
    seed("fuzz_skill_handlers", file, body);
  };
  put("init_list", 0, testskills::initList({{10102, 1}, {10205, 1}, {1, 1}}));
  put("init_list_ex_lying", 1, testskills::initList({{10103, 2}}, true, 40));
  put("add_skill", 2, testskills::addSkill(10102, 2, 7));
  put("remove_skill", 4, testskills::removeSkill(1010201));
  // Names the book's locked skill. The next seed uses the same skill with the two role ids
  // exchanged and has -20000 as one coordinate.
  put("refused_cast", 10, testskills::cast(1, 1000000005, 1010201, 5, {24, 16}, {72, 16}));
  put("remote_cast", 10,
      testskills::cast(1000000005, 1, 1010201, 0, {240, 160}, {-20000, 5}, 3, -1.0f));
  put("cooldown", 11, testskills::cooldown(1010201, 1500));
}

// The rewards' handlers: the pick (the name's place in RewardMessages.h),
// then the body: the lists with an entry, updates in and out of the
// lists, a gift, the server activity and a result.
void rewardHandlers() {
  // Finds the pick by the message's name. The search stops only at a match, so the name has to be
  // one of those in testrewards::kMessages.
  const auto put = [](const char* file, const char* name, const testserver::Fields& f) {
    uint8_t pick = 0;
    while (std::string(testrewards::kMessages[pick]) != name) ++pick;
    const Bytes msg = f.message(name);
    Bytes body(msg.begin() + 8, msg.end());
    body.insert(body.begin(), pick);
    seed("fuzz_reward_handlers", file, body);
  };
  // A 25-byte message whose field widths come from the argument types: four bytes for the source
  // at 8 and one for the index at 12, which leaves the later fields unaligned. The source is
  // repeated at 21.
  const auto update = [](int32_t source, uint8_t index) {
    testserver::Fields f(25);
    f.put(8, source).put(12, index).put<uint32_t>(13, 1001001).put<uint32_t>(17, 2).put(21, source);
    return f;
  };
  testserver::Fields lists(1160);
  // Fills the very last entry. Eight lists of twelve entries at 12 bytes make 8 + 96 * 12 = 1160
  // bytes; list 7, entry 11 is number 95, at offset 1148, and its last field ends exactly at 1160.
  lists.put<uint32_t>(8 + (7 * 12 + 11) * 12, 1001001).put<int32_t>(16 + (7 * 12 + 11) * 12, 7);
  put("lists", "NET_SIS_get_reward_data", lists);
  // List 7 and entry 11 are the last that exist. The next two seeds go one step past each limit,
  // with source 8 and with index 12.
  put("update_last", "NET_SIS_update_reward_data", update(7, 11));
  put("update_source_8", "NET_SIS_update_reward_data", update(8, 0));
  put("update_index_12", "NET_SIS_update_reward_data", update(0, 12));
  put("gift_now", "NET_SIS_new_role_gift",
      testserver::Fields(24).put<uint32_t>(8, 1001001).put<uint32_t>(12, 1));
  // Like the gift above but with the top bit set in the field at 16, a value that turns negative
  // if it is read as signed.
  put("gift_late", "NET_SIS_new_role_gift",
      testserver::Fields(24).put<uint32_t>(8, 1001001).put<uint32_t>(16, 0x80000000u));
  testserver::Fields activity(40);
  activity.put<int32_t>(8, 3).put<uint32_t>(36, 0xFFFFFFFFu);
  put("server_activity", "NET_SIS_get_server_acitvity", activity);
  put("serial_133", "NET_SIS_receive_serial_reward", testserver::Fields(12).put<uint32_t>(8, 133));
}

// Inspection's handlers: the pick (the name's place in the target's
// list), then the body, from the test server's own writers.
void inspectHandlers() {
  // The pick is given as a number here, so it must follow the order of the target's own list.
  const auto put = [](const char* file, uint8_t pick, const Bytes& msg) {
    Bytes body(msg.begin() + 8, msg.end());
    body.insert(body.begin(), pick);
    seed("fuzz_inspect_handlers", file, body);
  };
  testserver::Player lin;
  lin.record.level = 20;
  lin.inspect.guild = 300;
  lin.inspect.equipment = {{2001001, 0, 10, false}, {2009001, 6, 3, true}};
  lin.inspect.signature = u"by the lake";
  put("view", 0, testserver::equipView(9001, lin, false));
  put("view_ex", 1, testserver::equipView(9001, lin, true));
  // Eight bytes are just the head that put() removes, so the input is the pick with an empty body.
  put("offline", 2, Bytes(8, 0));
  put("card", 3, testserver::roleCard(9001, lin.inspect));
}

// The stalls', trade's and market's handlers: the pick (the name's place
// in TradingMessages.h), then the body, from the test server's own lists.
void tradingHandlers() {
  // The builders return the name along with the message, and the pick is found from it. The name
  // must be in testtrading::kMessages, since the search ends only at a match.
  const auto put = [](const char* file, const testserver::Named& msg) {
    uint8_t pick = 0;
    while (msg.first != testtrading::kMessages[pick]) ++pick;
    Bytes body(msg.second.begin() + 8, msg.second.end());
    body.insert(body.begin(), pick);
    seed("fuzz_trading_handlers", file, body);
  };
  testserver::ItemRecord potion;
  potion.serial = 7001;
  potion.typeId = 1001001;
  potion.count = 5;
  testserver::ItemRecord ring = potion;
  ring.serial = 7002;
  ring.typeId = 2009001;
  ring.count = 1;
  ring.equip = true;
  // Slot, then item and price: a stacked potion and a single piece of equipment, so both kinds of
  // record occur. The owner passed below, 9001, is the player whose stall the target has open.
  const std::map<uint8_t, testserver::StallGoods> goods = {{0, {potion, 100, 0}},
                                                           {1, {ring, 5000, 1}}};
  put("stall_goods", testserver::stallGoodsList(0, 9001, goods, false, false));
  put("stall_goods_ex", testserver::stallGoodsList(0, 9001, goods, false, true));
  put("stall_sold_out_ex", testserver::stallGoodsList(0, 9001, goods, true, true));
  put("stall_title", testserver::stallTitle(0, 9001, u"Herbs"));
  std::vector<testserver::Consigned> market;
  for (const auto& r : {potion, ring}) {
    testserver::Consigned c;
    c.item = r;
    c.seller = 9001;
    c.price = 300;
    market.push_back(c);
  }
  put("market_prices_ex", testserver::priceBatches(market, true).at(0));
  // The market holds one plain item and one piece of equipment, and the batches are ordered by
  // kind, so the first serves as the item seed and the last as the equipment seed.
  const std::vector<testserver::Named> batches = testserver::goodsBatches(market, true);
  put("market_items_ex", batches.at(0));
  put("market_equipment_ex", batches.back());
  std::vector<testserver::AuctionEntry> page(2);
  page[0].item = potion;
  page[1].item = ring;
  put("auction_page", testserver::auctionPage(page, 2, 2));
}

// The ground items' and the automatic action's handlers: the pick (the
// name's place among the 9), then the body. Items 7001 (requested) and
// 7002 lie on the map, heap 9001 beside them.
void groundItems() {
  using testserver::Fields;
  // Replaces the head with the pick, so the names given to message() have no effect on the seeds
  // themselves.
  const auto put = [](const char* file, uint8_t pick, const Bytes& msg) {
    Bytes body(msg.begin() + 8, msg.end());
    body.insert(body.begin(), pick);
    seed("fuzz_ground_items", file, body);
  };
  const auto item = [](int64_t serial, float x, float y) {
    return Fields(65)
        .put(8, serial)
        .put<uint32_t>(20, 0xFFFFFFFF)
        .put<uint32_t>(24, 0xFFFFFFFF)
        .put<uint32_t>(32, 1300010)
        .put<int32_t>(36, 2)
        .position(40, x, y)
        .message("NET_SIS_synchronize_item");
  };
  // A 12-byte message with the count 2, followed by two complete item messages that keep their own
  // heads: 12 + 2 * 65 = 142 bytes. The second item lies at x = 1e30, far beyond what an int can
  // hold.
  Bytes batch = Fields(12).put<uint32_t>(8, 2).message("NET_SIS_synchronize_item_batch");
  for (const Bytes& record : {item(7003, 300, 180), item(7004, 1e30f, 180)})
    batch.insert(batch.end(), record.begin(), record.end());
  put("batch", 0, batch);
  put("item", 1, item(7005, 264, 176));
  // Removes both items the target has laid out, 7002 first and then 7001, the one already
  // requested.
  put("disappear", 2,
      Fields(24).put<int64_t>(8, 7002).put<int64_t>(16, 7001).message(
          "NET_SIS_role_ground_item_disappear"));
  put("broadcast", 3,
      Fields(24)
          .put<uint32_t>(8, 3011001)
          .put<uint32_t>(12, 1)
          .put(16, 480.0f)
          .put(20, 320.0f)
          .message("NET_SIS_broadcast_drop_item"));
  put("slag_add", 4,
      Fields(30)
          .position(8, 400, 200)
          .put<int64_t>(20, 9001)
          .put<uint16_t>(28, 9)
          .message("NET_SIS_AddMineSlag"));
  put("slag_delete", 5, Fields(16).put<int64_t>(8, 9001).message("NET_SIS_DelMineSlag"));
  // Unlike the item batch, these entries have no head of their own: it is cut off each, leaving 26
  // bytes, so the whole is 12 + 52 = 64. Heap 9001 is already on the map and 9002 is new.
  Bytes slags = Fields(12).put<uint32_t>(8, 2).message("NET_SIS_SendAllMineSlag");
  for (int64_t id : {9001, 9002}) {
    const Bytes heap =
        Fields(34).position(8, 100, 100).put<int64_t>(24, id).put<uint16_t>(32, 2).message("x");
    slags.insert(slags.end(), heap.begin() + 8, heap.end());
  }
  put("slag_all", 6, slags);
  put("death", 7, Fields(48).put<uint32_t>(8, 1000000005).message("NET_SIS_role_dead"));
  // The same item and role as in the next seed; only the last field differs, 0 when the item was
  // picked up and 2 when it was refused.
  put("picked", 8,
      Fields(24).put<uint32_t>(8, 1).put<int64_t>(12, 7001).put<uint32_t>(20, 0).message(
          "NET_SIS_role_pickup_item"));
  put("refused", 8,
      Fields(24).put<uint32_t>(8, 1).put<int64_t>(12, 7001).put<uint32_t>(20, 2).message(
          "NET_SIS_role_pickup_item"));
}

// The title manager's handlers: the pick (the name's place among the 8),
// then the body. The local player is 1, the other player 2.
void titleHandlers() {
  using testserver::Fields;
  // The head goes and the pick takes its place; the ids used below are titles 101 to 103, the rows
  // the target writes to its table.
  const auto put = [](const char* file, uint8_t pick, const Bytes& msg) {
    Bytes body = bodyOf(msg);
    body.insert(body.begin(), pick);
    seed("fuzz_title_handlers", file, body);
  };
  const testserver::TitleDesk owned = {{101, {3600, 1}}, {102, {0, 0}}, {103, {0, 2}}};
  put("list", 0, testserver::titleList(0, 1, owned).second);
  // States nine titles at offset 16, while the message ends 12 bytes after that count and names
  // only one title.
  put("list_lying", 0,
      Fields(32).put<uint32_t>(12, 1).put<int32_t>(16, 9).put<uint32_t>(20, 101).message("x"));
  // The role stands at 12 and the title at 16 here, but at 8 and 12 in the next messages, so the
  // offsets can't be copied from one seed to another.
  put("use", 1, Fields(24).put<uint32_t>(12, 1).put<uint32_t>(16, 102).message("x"));
  put("stop", 2, Fields(20).put<uint32_t>(8, 1).put<uint32_t>(12, 101).message("x"));
  put("gained", 3, Fields(20).put<uint32_t>(8, 1).put<uint32_t>(12, 103).message("x"));
  // Role 2 is the other player the target creates, so this seed takes the path for a role that
  // isn't the local one.
  put("deleted_other", 4, Fields(16).put<uint32_t>(8, 2).put<uint32_t>(12, 101).message("x"));
  put("shown", 5, Fields(17).put<uint32_t>(8, 101).put<uint8_t>(12, 1).message("x"));
  put("changed_other", 6,
      Fields(20).put<uint32_t>(8, 2).put<int32_t>(12, 1).put<uint32_t>(16, 102).message("x"));
  put("bought", 7, Fields(12).put<uint32_t>(8, 19).message("x"));
}

// Archives of the content builder, read back as bytes.
void zipTool() {
  using contentbuilder::ZipEntry;
  using Kind = ZipEntry::Kind;
  // Builds each archive at one path in the temporary folder, reads it back and removes it. It is
  // also removed beforehand, so a file left by an earlier run can't get mixed into the new one.
  const auto archive = [](const char* name, const std::vector<ZipEntry>& entries) {
    const std::string path = (std::filesystem::temp_directory_path() / "seed.zip").string();
    std::filesystem::remove(path);
    if (!contentbuilder::writeZip(path, entries)) std::exit(1);
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take the bytes as they are, where formatted reading would skip those
    // that look like blanks.
    seed("fuzz_zip_tool", name,
         Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    std::filesystem::remove(path);
  };
  archive("plain", {{"Script/", "", Kind::Folder},
                    {"Script/PublicLoad.lua", "print(1)\n"},
                    {"DB/a.db", std::string(300, 'a')}});
  // "a/../../x" climbs one level above the folder it is extracted in; the ordinary entry before it
  // means that extraction has already begun.
  archive("parent", {{"ok", "1"}, {"a/../../x", "x"}});
  // A link whose target lies outside the folder. The target checks that no link is left inside it.
  archive("link", {{"link", "../outside", Kind::Link}});
  archive("bad_crc", {{"x", std::string(100, 'c'), Kind::File, true}});
}

// The mall's handlers: the pick (0 the goods, 1 a purchase's result),
// then the body, from the test server's own messages.
void mallHandlers() {
  const auto put = [](const char* file, uint8_t pick, const testserver::Named& msg) {
    Bytes body(msg.second.begin() + 8, msg.second.end());
    body.insert(body.begin(), pick);
    seed("fuzz_mall_handlers", file, body);
  };
  std::vector<testserver::MallGoods> goods(3);
  // Gives the ids 901 to 903 and a sale price below the full one.
  for (size_t i = 0; i < goods.size(); ++i) {
    goods[i].id = 901 + static_cast<uint32_t>(i);
    goods[i].typeId = 1001001;
    goods[i].sheet = static_cast<int8_t>(i * 3);  // 0, 3 and 6
    goods[i].price = 10;
    goods[i].salePrice = 8;
  }
  // Only the middle item has a time on the shelf, two hours from 11 to 13 on one day; the others
  // keep the default times.
  goods[1].shelfBegin = static_cast<uint32_t>(tagDWORDTime(25, 6, 1, 11, 0, 0));
  goods[1].shelfEnd = static_cast<uint32_t>(tagDWORDTime(25, 6, 1, 13, 0, 0));
  put("goods", 0, testserver::mallGoods(goods));
  // The same three goods, but the message announces nine.
  put("goods_lying", 0, testserver::mallGoods(goods, 9));
  put("result", 1, testserver::mallResult(-200));
}

// The growth manager's handlers: the pick (the name's place in
// GrowthTables.h), then the body, from the test server's growth lines.
void growthHandlers() {
  // Passes the words to the test server's own growth commands and keeps the first message they
  // send. Words that send nothing leave no seed and no error. The files go to
  // fuzz_extern_handlers, whose name differs from this function's.
  const auto put = [](const char* file, const std::vector<std::string>& words) {
    testserver::Sent sent;
    std::vector<std::string> lines;
    testserver::actOnGrowth(words, 77, sent, lines);
    if (sent.empty()) return;
    uint8_t pick = 0;
    while (sent[0].first != testgrowth::kMessages[pick]) ++pick;
    Bytes body(sent[0].second.begin() + 8, sent[0].second.end());
    body.insert(body.begin(), pick);
    seed("fuzz_extern_handlers", file, body);
  };
  put("xf_learned", {"result", "xf", "0", "value", "12"});
  put("strengthen_refused", {"result", "strengthen", "6", "value", "3"});
  put("wings", {"result", "wings", "2"});
  put("report", {"report", "xf", "5", "soul", "12", "jinghua", "1", "2", "3", "4", "5", "slot", "0",
                 "2", "1", "slot", "3", "1", "0"});
  put("error", {"error", "7"});
  put("error_text", {"errortext", "背包已满"});
  put("switch_text", {"switch", "活动开启"});
  put("bottom_line", {"bottom", "你获得了金币"});
  put("extend_data", {"extend", "role", "等级", "5", "称号", "7"});
}

// The shop's, the repair's and forging's handlers: the pick (0 the shop's
// result, 1 the repair's, 2 forging's), then the body.
void shopHandlers() {
  // Takes a body without a head, unlike most of the other put helpers, so nothing is cut off
  // before the pick is added.
  const auto put = [](const char* file, uint8_t pick, const Bytes& body) {
    Bytes input{pick};
    input.insert(input.end(), body.begin(), body.end());
    seed("fuzz_shop_handlers", file, input);
  };
  const auto join = [](Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  put("feedback_code_11", 0, join(u32(11), u32(0x01020304)));
  put("feedback_code_minus_1", 0, join(u32(0xFFFFFFFF), u32(0)));
  // Only the first four of the eight bytes that the other two results have.
  put("feedback_short", 0, u32(3));
  put("repair_168", 1, u32(168));
  put("produce_28", 2, u32(28));
  put("produce_5", 2, u32(5));
}

// The team's handlers: the pick (3 the invitation's answer, 18 the map's
// teams, 19 and 20 a member's state), then the body, from the test
// server's own messages where it writes them.
void teamHandlers() {
  // Strips the head from the message and puts the pick in front, so the offsets used below are
  // those of the whole message, with the body at 8.
  const auto put = [](const char* file, uint8_t pick, const Bytes& msg) {
    Bytes body(msg.begin() + 8, msg.end());
    body.insert(body.begin(), pick);
    seed("fuzz_team_handlers", file, body);
  };
  const testserver::TeamMate lin{9001, "Lin", 20, 500, 500};
  put("state", 19, testserver::teamMemberState(lin, true, false).second);
  put("state_ex", 20, testserver::teamMemberState(lin, false, true).second);
  Bytes reply = testserver::message("NET_SIS_invite_reply", 64);
  // Fills everything up to 56 first; the id is then written over the first four bytes. What
  // remains, 12 to 55, has no zero, so a text read there doesn't end by itself.
  for (size_t i = 8; i < 56; ++i) reply[i] = 0xFF;
  std::memcpy(reply.data() + 8, &lin.id, 4);
  reply[56] = 1;
  for (size_t i = 60; i < 64; ++i) reply[i] = 0;
  put("invite_reply", 3, reply);
  Bytes teams = testserver::message("NET_SIS_send_map_team_info", 12 + 2 * 120);
  teams[8] = 3;  // one more than it holds
  std::memcpy(teams.data() + 12, &lin.id, 4);
  put("map_teams_lying", 18, teams);
}

// The guild's handlers: the pick (0 the guild list, 4 the own guild, 6
// the member list, 18 the applicants, 31 the error string), then the body.
void guildHandlers() {
  // Replaces the head with the pick. The offsets below include the 8-byte head: the guild list has
  // its count at 8 and its only 150-byte record at 12.
  const auto put = [](const char* file, uint8_t pick, const Bytes& msg) {
    Bytes body(msg.begin() + 8, msg.end());
    body.insert(body.begin(), pick);
    seed("fuzz_guild_handlers", file, body);
  };
  Bytes list = testserver::message("NET_SIS_get_all_guild_info", 12 + 150);
  list[8] = 2;  // one more than it holds
  list[12] = 40;
  list[16] = 3;   // the level
  list[17] = 80;  // members
  put("guild_list_lying", 0, list);
  // The member record sits 786 bytes into the body, hence 8 + 786 in the message; setting its
  // first byte gives it the id 1.
  Bytes own = testserver::message("NET_SIS_get_role_init_state_guild", 842);
  own[8] = 40;       // the guild
  own[16] = 1;       // the leader
  own[24] = 2;       // the level
  own[8 + 786] = 1;  // the member record: the local player
  put("own_guild", 4, own);
  Bytes members = testserver::message("NET_SIS_guild_get_all_member", 14 + 2 * 41);
  members[12] = 3;  // one more than it holds
  members[14] = 1;
  members[14 + 41] = 2;
  members[14 + 41 + 4] = 0xFF;  // position -1
  put("members_lying", 6, members);
  Bytes applicants = testserver::message("NET_SIS_query_guild_recruit", 12 + 16);
  // Together with the next line this sets all four bytes of the count, -1 when read as signed,
  // although one 16-byte record follows.
  applicants[8] = 0xFF;  // a negative count
  applicants[9] = applicants[10] = applicants[11] = 0xFF;
  put("applicants_negative", 18, applicants);
  Bytes error = testserver::message("NET_SIS_common_phone_error_string", 520);
  std::fill(error.begin() + 8, error.end(), uint8_t{'x'});  // no terminator
  put("error_string_full", 31, error);
}

// The friends' and the master's handlers: the pick (6 the friend list,
// 9 the foe's position, 24 the role card, 33 the master's member list),
// then the body; each list announces one entry more than it holds.
void socialHandlers() {
  // Takes the bare body by value and puts the pick in front of its own copy, so the caller's bytes
  // stay as they were.
  const auto put = [](const char* file, uint8_t pick, Bytes body) {
    body.insert(body.begin(), pick);
    seed("fuzz_social_handlers", file, body);
  };
  Bytes friends = u32(2);
  // One entry of 22 bytes. It starts with an id written low byte first: 0x29, 0x23 is 0x2329, or
  // 9001.
  for (const uint8_t b : {0x29, 0x23, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 30, 0, 0, 0, 2, 0, 0, 0, 1})
    friends.push_back(b);
  put("friend_list_lying", 6, friends);
  // Floats are written as their bit patterns; 0x44680000 in the loop below is 928.0.
  Bytes position = u32(0x44700000);  // 960.0
  for (const Bytes& part : {u32(0x44680000), u32(7001), u32(21), u32(0)})
    position.insert(position.end(), part.begin(), part.end());
  put("foe_position", 9, position);
  Bytes card = u32(0);
  for (const Bytes& part : {u32(1), u32(1), Bytes(20, 0)})
    card.insert(card.end(), part.begin(), part.end());
  card.push_back(5);
  const Bytes city = utf16(u"City", 7);
  card.insert(card.end(), city.begin(), city.end());
  // A text's length byte: it says 200, but a single letter is left in the body.
  card.push_back(200);  // more than follows
  card.push_back('A');
  put("role_card", 24, card);
  // The count is a single byte here, not a u32 as in the friend list, and one entry of 19 bytes
  // follows, again with the id 9001.
  Bytes members = {2};
  for (const uint8_t b : {0x29, 0x23, 0, 0, 0, 0, 0, 0, 50, 1, 2, 0, 0, 0, 1, 1, 0, 0, 0})
    members.push_back(b);
  put("master_list_lying", 33, members);
}

// The mail's handlers and title tokens (the pick after the 15 names).
void mailHandlers() {
  const auto put = [](const char* file, uint8_t pick, const Bytes& body) {
    Bytes input = body;
    input.insert(input.begin(), pick);
    seed("fuzz_mail_handlers", file, input);
  };
  Bytes list = u32(5);  // one more than follow
  Bytes entry(71, 0);
  entry[38] = 1;
  list.insert(list.end(), entry.begin(), entry.end());
  put("list_lying", 0, list);
  // Three numbers, 1, 0 and 2147483647, with nothing after them, so a count this large has no
  // record behind it.
  Bytes items = u32(1);
  for (uint32_t v : {0u, 0x7FFFFFFFu}) {
    const Bytes b = u32(v);
    items.insert(items.end(), b.begin(), b.end());
  }
  put("items_count_huge", 11, items);
  Bytes content = u32(1);
  // Five units for five characters: the text runs to the end of the message without a zero.
  const Bytes text = utf16(u"Hi<1>", 5);
  content.insert(content.end(), text.begin(), text.end());
  put("content_unended", 10, content);
  // One plain token, one that mixes digits and a letter, one of twenty digits that exceeds 64
  // bits, and an empty one.
  const std::string tokens = "<1><12a><99999999999999999999><>";
  put("title_tokens", 15, Bytes(tokens.begin(), tokens.end()));
}

// The quests' and the instances' handlers.
void questHandlers() {
  const auto put = [](const char* file, uint8_t pick, const Bytes& body) {
    Bytes input = body;
    input.insert(input.begin(), pick);
    seed("fuzz_quest_handlers", file, input);
  };
  // 0x40, 0x9C is 0x9C40, or 40000, above the 32767 that a signed 16-bit number can hold.
  put("delete_40000", 5, {0x40, 0x9C, 0, 0, 0, 0, 0, 0, 0, 0});
  put("kill_3", 8, {101, 0, 0, 0, 0, 0, 3, 0});
  // Four numbers in a row: 0, 16, 1 and 0.
  Bytes entry = u32(0);
  for (uint32_t v : {16u, 1u, 0u}) {
    const Bytes b = u32(v);
    entry.insert(entry.end(), b.begin(), b.end());
  }
  put("enter_16", 19, entry);
}

// The chat's and the broadcasts' handlers, and the private-talk file (the
// pick after the 4 names).
void chatHandlers() {
  const auto put = [](const char* file, uint8_t pick, const Bytes& body) {
    Bytes input = body;
    input.insert(input.begin(), pick);
    seed("fuzz_chat_handlers", file, input);
  };
  // Code, sender, receiver, channel, automatic reply, role type, a zero,
  // then the text.
  Bytes line = u32(0);
  // After the code, the sender and the receiver the channel is at offset 12, and the text starts
  // at 19. A receiver of 0xFFFFFFFF stands for no particular role.
  for (const Bytes& part : {u32(9001), u32(0xFFFFFFFF)})
    line.insert(line.end(), part.begin(), part.end());
  for (uint8_t b : {0, 0, 2, 0, 0, 0, 0}) line.push_back(b);
  // Six units for five letters, so this text does have its terminating zero.
  const Bytes text = utf16(u"hello", 6);
  line.insert(line.end(), text.begin(), text.end());
  put("near_line", 0, line);
  // The first seed is already written, so changing the shared line affects only the next one.
  line[12] = 3;  // the guild's channel
  put("guild_line", 0, line);
  put("shutdown_30", 3, u32(30));
  // The file claims 2147483647 talks but describes only the first, so a loop or an allocation
  // sized by that count would be far too large.
  const std::string file =
      "[Secret_1]\nSecret_Talk_Count=2147483647\nSecret_Talk_0_RoleID=9001\n"
      "TalkPlayer_9001_TalkCount=1\nTalkPlayer_9001_Talk_0_Info=hi\n";
  put("talk_file", 4, Bytes(file.begin(), file.end()));
}

// DecodeJsonToItem: the JSON form of a plain item and of a piece of
// equipment, its three arrays, and the members it must skip.
void itemJson() {
  // The serial is 2^32 + 101: a reader that kept only 32 bits of it would give 101.
  seed(
      "fuzz_item_json", "item",
      std::string(
          R"({"n64_serial": 4294967397, "dw_data_id": 1001001, "n16Num": 3, "byBind": 2, "bLock": 1, "eConType": 1, "n16Index": 4})"));
  // This serial also needs more than 32 bits, and its lower half is 0x80000000. The negative luck
  // and the hole value 4294967295 test signed and unsigned members side by side.
  seed(
      "fuzz_item_json", "equipment",
      std::string(
          R"({"isEquip": 1, "n64_serial": 6442450944, "dw_data_id": 2009001, "n16Num": 1, "bCreateBind": 1, "byLuck": -2, "byQuality": 4, "nRating": 1200, "byHoleNum": 2, "byConsolidateLevel": 7, "EAR0": 1, "EAR4": 5, "Hole0": 4294967295, "Hole1": 3001, "dwFromID": 10001, "dwMapID": 3, "dwRoleID": 4660, "dw_script_data0": 1, "dw_script_data1": 2})"));
  // Each array has entries whose index isn't their position in the array, so they must be placed
  // by "index". One value needs 64 bits and one string has twenty letters.
  seed(
      "fuzz_item_json", "arrays",
      std::string(
          R"({"isEquip": 1, "dw_data_id": 2009001, "EquipAttitionalAtt": [{"index": 0, "eRoleAtt": 12, "nValue": 5000000000}, {"index": 24, "eRoleAtt": 3, "nValue": -1}], "EquipAttitionalAttEX": [{"index": 99, "iAttrSource": 2, "eRoleAtt": 7, "nValue": 9}], "strdwExtendData": [{"index": 0, "dw_value": 12, "str_value": "abcdefghijklmnopqrst"}, {"index": 99, "str_value": "x"}]})"));
  // Members of the wrong kind: a fraction, a string and -1 as an index, a bare number in place of
  // an object, a boolean, and a serial of 2^64, one more than 64 bits can hold.
  seed(
      "fuzz_item_json", "odd",
      std::string(
          R"({"index": 1.5, "strdwExtendData": [{"index": -1}, {"index": "1"}, 7, {"index": 100}], "dw_data_id": 7.0, "bLock": true, "n64_serial": 18446744073709551616})"));
}

// Needs exactly one argument, the corpus folder, and returns 2 without it. Old files in the folder
// aren't deleted, so a seed that has been renamed or dropped stays until it is removed by hand.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  // Must come before the calls below. It is the only state they share, so their order doesn't
  // matter, and a new group of seeds takes effect only once it is called here.
  g_root = argv[1];
  cmdAdapter();
  tcpSocket();
  tcpClient();
  nameMgr();
  replay();
  login();
  luaMessages();
  netView();
  texts();
  zipBlob();
  wordFilter();
  textures();
  zpkReader();
  miniMap();
  mapReader();
  mapChunk();
  world();
  roleMessages();
  inventoryHandlers();
  skillHandlers();
  groundItems();
  tradingHandlers();
  rewardHandlers();
  mallHandlers();
  growthHandlers();
  titleHandlers();
  inspectHandlers();
  shopHandlers();
  teamHandlers();
  guildHandlers();
  socialHandlers();
  mailHandlers();
  questHandlers();
  chatHandlers();
  zipTool();
  itemJson();
  return 0;
}
