// The friends' and the master's managers over a real connection to the
// test server: every message the server sends goes through the client's
// framing and dispatch, and every request is read at the server as bytes.
// The roles, widgets, map, world and chat are a recording face: roles in
// view are ids the test places with their kind, level, sex, position,
// name and red lips; notices, script calls, UI events, questions and chat
// lines are kept. Texts come from a "String" table the data builder made
// ("T<id>", a few with their places).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameLogic/NameMgr2.h"
#include "GameLogic/TeamMgr.h"
#include "platform/engine/FileUtils.h"
#include "support/ExpectedBytes.h"
#include "support/FencedRequests.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"

namespace socialtest {

using testserver::Bytes;
using Names = std::vector<std::string>;

constexpr uint32_t kMe = 1;
constexpr uint32_t kNone = 0xFFFFFFFF;

// The text the table holds for a plain id, so t(2031) is "T2031". For an id in placedTexts() the
// row differs: 2126 is stored as "T2126[**]", and a test has to spell out the filled form.
inline std::string t(int id) { return "T" + std::to_string(id); }

// Texts with places: "%s" and "**" where the managers fill them.
inline const std::map<int, std::string>& placedTexts() {
  // The brackets mark where the filled value begins and ends, so an empty value still shows up as
  // "[]".
  static const std::map<int, std::string> texts = {
      {13108, "T13108[%s]"}, {13109, "T13109[%s]"}, {13118, "T13118[%s]"}, {13119, "T13119[%s]"},
      {2126, "T2126[**]"},   {2048, "T2048[**]"},   {2049, "T2049[**]"},   {2254, "T2254[**]"},
      {2258, "T2258[**]"},   {2261, "T2261[**]"},   {2262, "T2262[**]"},   {2263, "T2263[**]"},
      {2265, "T2265[**]"},   {2283, "T2283[**]"},   {2284, "T2284[**]"}};
  return texts;
}

inline TempFolder& data() {
  static TempFolder folder("social-net");
  return folder;
}

// Ids may come up twice: 2254 lies in the range 2233 to 2290 and is also in placedTexts(). Both
// rows carry the same text because the text is looked up by id.
inline void buildTexts() {
  std::filesystem::create_directories(data().file("DB"));
  std::string csv = "ID:INTEGER,str:TEXT\n";
  std::vector<int> ids;
  for (int id = 101; id <= 142; ++id) ids.push_back(id);
  for (int id = 180; id <= 189; ++id) ids.push_back(id);
  for (int id : {235, 2031, 2039, 2073, 2144, 2209, 2219, 2220, 10088, 10089, 13043, 13045, 13046,
                 13047, 13048, 13049})
    ids.push_back(id);
  for (int id = 2172; id <= 2178; ++id) ids.push_back(id);
  for (int id = 2233; id <= 2290; ++id) ids.push_back(id);
  for (int id = 13149; id <= 13159; ++id) ids.push_back(id);
  for (const auto& [id, text] : placedTexts()) ids.push_back(id);
  for (int id : ids) {
    const auto at = placedTexts().find(id);
    // Fields are joined without quoting, so a new text in placedTexts() should hold no comma or
    // line break.
    csv += std::to_string(id) + "," + (at == placedTexts().end() ? t(id) : at->second) + "\n";
  }
  testdb::buildTableOnce(data().file("DB/String.db"), "String", csv);
}

// A message field by field.
class Msg : public Expected {
 public:
  explicit Msg(const char* name) : Expected(name) {}
  // These wrappers return Msg& instead of the base type, so a chain can go on to u64, f32 or name
  // after any step.
  Msg& u32(uint32_t v) {
    Expected::u32(v);
    return *this;
  }
  Msg& u8(uint8_t v) {
    Expected::u8(v);
    return *this;
  }
  Msg& u64(uint64_t v) {
    // Low half first: 0x0000000100000002 is written as 2, then 1.
    Expected::u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32));
    return *this;
  }
  Msg& f32(float v) {
    uint32_t bits;
    // The bit pattern is copied, not the number converted: 1.0f goes out as 0x3F800000.
    std::memcpy(&bits, &v, 4);
    return u32(bits);
  }
  Msg& name(const std::u16string& text, size_t units = 32) {
    Expected::utf16(text, units);
    return *this;
  }
  Msg& zeros(size_t n) {
    Expected::zeros(n);
    return *this;
  }
};

// Builds the whole message: a zero, the number of entries, then id and name for each. An empty
// list gives just the two zeros.
inline Bytes names(const std::vector<std::pair<uint32_t, std::u16string>>& list) {
  Msg e("NET_SIS_role_get_some_name");
  e.u32(0).u32(static_cast<uint32_t>(list.size()));
  for (const auto& [id, name] : list) e.u32(id).name(name);
  return e.done();
}

// A role in view as the test places it.
struct ViewRole {
  // Any other kind makes roleFacts report a non-player and playerSheet return nothing, so the
  // role's name is then not available through the sheet.
  int kind = 0;  // 0 a player
  int level = 30;
  int sex = 0;
  engine::Vec2 position;
  std::string name;
  bool redLip = false;
};

class SocialFaces : public testfaces::RecordedFaces {
 public:
  // Keep an entry while a manager may still hold its Role pointer: the getters look the id up with
  // at(), which throws once the entry is erased.
  std::map<uint32_t, ViewRole> inView;  // the local player too, when placed
  // Returned as it stands and not derived from inView; a test that needs a player in both places
  // fills both.
  std::vector<NearPlayer> around;
  std::map<unsigned, MapFacts> maps;
  struct Question {
    std::string text;
    std::function<void()> ok, cancel;
  };
  // Nothing here runs the callbacks; a test answers a question by calling its ok or cancel itself.
  std::vector<Question> questions;
  Names tempLines;
  Names ops;

  Role* findRole(unsigned id) const override {
    if (!inView.count(id)) return nullptr;
    return roleOf(id);
  }
  int roleKind(const Role* role) const override { return role ? inView.at(idOf(role)).kind : -1; }
  std::optional<RoleFacts> roleFacts(const Role* role) const override {
    if (!role) return std::nullopt;
    RoleFacts f;
    f.id = idOf(role);
    f.level = inView.at(f.id).level;
    f.position = inView.at(f.id).position;
    f.player = inView.at(f.id).kind == 0;
    return f;
  }
  std::optional<int64_t> roleAttribute(Role* role, int attribute) const override {
    if (!role) return std::nullopt;
    // Only 10007 is backed by placed data. Other attributes read as 0, while a null role gives no
    // value at all.
    if (attribute == 10007) return inView.at(idOf(role)).sex;
    return 0;
  }
  std::optional<RoleSheet> playerSheet(Role* role) const override {
    if (!role || inView.at(idOf(role)).kind != 0) return std::nullopt;
    RoleSheet s;
    s.name = inView.at(idOf(role)).name;
    return s;
  }
  bool redLip(Role* role) const override { return role && inView.at(idOf(role)).redLip; }
  void setLocalRedLip(bool on) override {
    ops.push_back(std::string("red lips ") + (on ? "on" : "off"));
    // Written back so that a later redLip() on the local role sees the change. If the local player
    // isn't placed, only the ops line is kept.
    if (localId && inView.count(*localId)) inView[*localId].redLip = on;
  }
  std::vector<NearPlayer> remotePlayers() const override { return around; }
  void setLocalAttribute(int attribute, int value) override {
    attributes[attribute] = value;
    RecordedFaces::setLocalAttribute(attribute, value);
  }
  std::optional<MapFacts> mapFacts(unsigned id) const override {
    const auto at = maps.find(id);
    if (at == maps.end()) return std::nullopt;
    return at->second;
  }
  // Tiles of 48 by 32 pixels.
  CCMapPoint getTitleForMap(const engine::Vec2& p) const override {
    // The cast drops the fraction: pixel (100, 70) falls on tile (2, 2).
    return CCMapPoint(static_cast<int>(p.x / 48), static_cast<int>(p.y / 32));
  }
  void askQuestion(const std::string& title, const std::string& text, const std::string& ok,
                   const std::string& cancel, std::function<void()> onOk,
                   std::function<void()> onCancel) override {
    questions.push_back(
        {title + "|" + text + "|" + ok + "|" + cancel, std::move(onOk), std::move(onCancel)});
  }
  void DoLuaAddTempMsg(const std::string& text, int r, int g, int b, int kind) override {
    tempLines.push_back(text + " " + std::to_string(r) + "," + std::to_string(g) + "," +
                        std::to_string(b) + " " + std::to_string(kind));
  }

 private:
  // The Role pointer is really the address of a stored id, so it must never be used as a Role,
  // only handed back to idOf(). Each id keeps one heap slot for the life of the faces, so repeated
  // lookups give equal pointers. The map is mutable because findRole is const.
  Role* roleOf(uint32_t id) const {
    auto& slot = m_roles[id];
    if (!slot) slot = std::make_unique<uint32_t>(id);
    return reinterpret_cast<Role*>(slot.get());
  }
  static uint32_t idOf(const Role* role) { return *reinterpret_cast<const uint32_t*>(role); }
  mutable std::map<uint32_t, std::unique_ptr<uint32_t>> m_roles;
};

// The link, the faces and the texts; the test starts its managers.
class SocialNetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    buildTexts();
    // Saved before the paths are replaced, since FileUtils is shared by the whole process and
    // TearDown has to put them back.
    m_paths = files()->getSearchPaths();
    files()->setSearchPaths({data().path()});
    // The name cache is a singleton; names left by an earlier test would otherwise be found here.
    NameMgr2::getInstance()->clear();
    faces.localId = kMe;
    faces.level = 40;
    // Done before the link starts, so the faces are in place when the first message is dispatched.
    faces.registerAll();
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
  }
  void TearDown() override {
    NameMgr2::getInstance()->clear();
    testfaces::RecordedFaces::unregisterAll();
    link.client().close();
    files()->setSearchPaths(m_paths);
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

  bool deliver(const std::vector<Bytes>& messages) {
    // The messages are joined into one payload, so the client's framing has to split them again.
    Bytes payload;
    for (const Bytes& m : messages) payload.insert(payload.end(), m.begin(), m.end());
    return link.deliver({payload});
  }
  std::vector<Bytes> requests() { return fence.since(link.conn()); }
  Names noticeTexts() {
    Names out;
    for (const auto& [text, seconds] : faces.notices)
      out.push_back(text + "/" + std::to_string(seconds));
    // Reading empties the list, so each call reports only the notices since the previous one.
    faces.notices.clear();
    return out;
  }
  Names told() { return std::exchange(faces.told, {}); }
  // Unlike noticeTexts() and told(), this leaves the list alone: positions still match
  // faces.questions, whose callbacks a test may need.
  Names questions() {
    Names out;
    for (const auto& q : faces.questions) out.push_back(q.text);
    return out;
  }
  // Names the server sends; they are cached before anything reads them.
  void name(const std::vector<std::pair<uint32_t, std::u16string>>& list) {
    ASSERT_TRUE(deliver({names(list)}));
    // Discards the events recorded so far, including those from this delivery, so the test's next
    // told() starts empty.
    told();
  }

  testdb::DataKeyScope key;
  // Declared before the link and therefore destroyed after it.
  SocialFaces faces;
  testnet::ServerLink link;
  testnet::FencedRequests fence;
  std::vector<std::string> m_paths;
};

}  // namespace socialtest
