// The inventory's answer handlers over a real connection: the test server
// on 127.0.0.1, the handlers bound to their names, a small text table, and
// recording neighbours (the script host's bound widgets, notices and the
// slots that forget records, the local player, the world). Records are put
// in the containers directly, their lock marks set by hand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "Socket/c_tcp_client.h"
#include "platform/engine/FileUtils.h"
#include "support/FakeManagerRoles.h"
#include "support/ItemCatalogue.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"
#include "testserver/Fields.h"

namespace answers {

using testserver::Bytes;
using testserver::Fields;

// Every call of the bound widgets, as "Name arg".
class RecordingHost : public ManagerScriptHost {
 public:
  // Only the function's name is recorded; the arguments are dropped, and the caller gets 0 as the
  // result.
  int callFunction(const std::string& name, const std::vector<ScriptArg>&) override {
    calls.push_back("call " + name);
    return 0;
  }
  void dispatchEvent(const std::string& event, const std::vector<ScriptArg>&) override {
    calls.push_back("event " + event);
  }
  void UpdateBagNode(int mode) override { note("UpdateBagNode", mode); }
  void UpdateBagOneItem(int16_t slot) override { note("UpdateBagOneItem", slot); }
  void UpdateBagSpace() override { calls.push_back("UpdateBagSpace"); }
  void UpdateListenItemNode() override { calls.push_back("UpdateListenItemNode"); }
  void UpdateStoneNode(int mode) override { note("UpdateStoneNode", mode); }
  void UpdateStoneOneItem(int16_t slot) override { note("UpdateStoneOneItem", slot); }
  void UpdateStorageSpace() override { calls.push_back("UpdateStorageSpace"); }
  void UpdateBagEquip(int slot) override { note("UpdateBagEquip", slot); }
  void DoEquipOnEvent(int slot) override { note("DoEquipOnEvent", slot); }
  void DoEquipOffEvent(int slot) override { note("DoEquipOffEvent", slot); }
  // From here on the calls leave no trace in `calls`, so a test that compares the whole list is
  // not disturbed by them.
  void UpdateItemNodeCD(int, unsigned) override {}
  void initBingLabel() override {}
  void UpdateGold(int64_t) override {}
  void UpdateYuanbao(int64_t) override {}
  void UpdateBindGold(int64_t) override {}
  void UpdateBindYuanbao(int64_t) override {}
  void showEquipSlots(const std::function<const tagStallGoodsInfo*(int)>&) override {}

  // The calls whose name begins with the prefix.
  std::vector<std::string> named(const std::string& prefix) const {
    // Call order is kept. The match is on the prefix alone: "UpdateBagOneItem 1" also finds
    // "UpdateBagOneItem 12", and "UpdateBag" finds the node, item, space and equip calls together.
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  std::vector<std::string> calls;

 private:
  void note(const char* name, int arg) {
    calls.push_back(std::string(name) + " " + std::to_string(arg));
  }
};

class RecordingWidgets : public ManagerWidgets {
 public:
  void pushNotice(const std::string& text, int seconds) override {
    notices.emplace_back(text, seconds);
  }
  void forgetRecord(const tagStallGoodsInfo*) override {}
  std::vector<std::pair<std::string, int>> notices;
};

// A local player (1001) by default.
class RecordingRoles : public FakeManagerRoles {
 public:
  // With `facts` set, attribute writes are kept and unset attributes read as 0; a test that resets
  // `facts` gets the case without a local player.
  RecordingRoles() { facts = playerWithId(1001); }
};

class RecordingWorld : public ManagerWorld {
 public:
  bool get64BitServer() const override { return false; }
  void UpdateNewEquip() override { ++newEquip; }
  void playSoundEffect(int) override {}
  int newEquip = 0;
};

// One handler bound to its message names.
struct Binding {
  const char* name;
  // Registering and unregistering both take this same name and handler pair.
  unsigned (PackageManager::*handler)(s_net_cmd*);
};

// The message cut to its first `size` bytes, its size field saying so.
inline Bytes shortened(Bytes msg, size_t size) {
  // The size field is bytes 4 to 7, lowest byte first: 300 is written as 44, 1, 0, 0. These bytes
  // are written after the cut, so `size` must be at least 8. A size beyond the message's length
  // pads it with zeros.
  msg.resize(size);
  for (int i = 0; i < 4; ++i) msg[4 + i] = static_cast<uint8_t>(size >> (8 * i));
  return msg;
}

// A record as the tests compare it: slot, serial, count, lock mark.
struct Held {
  int16_t slot;
  int64_t serial;
  int count;
  bool locked;
  // Compares all four fields, which lets a test compare whole vectors from held() in one
  // expectation.
  bool operator==(const Held&) const = default;
  // GoogleTest finds this by argument-dependent lookup, so a failed comparison prints records such
  // as {3, 500, 1, locked} instead of raw bytes.
  friend void PrintTo(const Held& h, std::ostream* os) {
    *os << "{" << h.slot << ", " << h.serial << ", " << h.count << (h.locked ? ", locked}" : "}");
  }
};

// A test binds the handlers it needs, fills the containers with put() and the catalogue with
// addItem() or addEquipment(), and lets the server's side of `link` answer. It then compares
// held(), the recorded calls, noticeTexts() and sent(). The item manager and the client are
// process-wide, so SetUp and TearDown must leave nothing behind in them.
class AnswersNetTest : public ::testing::Test {
 protected:
  // The texts the answers show; each holds its id, the placeholder where
  // the answer fills one in.
  static std::string textTable() {
    std::string csv = "ID:INTEGER,str:TEXT\n";
    for (int id : {2017, 2019, 2018, 2051, 247, 248, 249, 2115, 250, 164, 252, 251, 2116, 2008,
                   2010, 2118, 2117, 13013, 161})
      csv += std::to_string(id) + ",text " + std::to_string(id) + "\n";
    // These texts carry the placeholder: 2053 becomes "text 2053 [***]", so a test can see what
    // was filled in.
    for (int id : {2053, 2132, 2133, 2134})
      csv += std::to_string(id) + ",text " + std::to_string(id) + " [***]\n";
    return csv;
  }
  static TempFolder& data() {
    // Static, so the tests of one process share the folder and the text table built in it.
    static TempFolder folder("inventory-answers");
    return folder;
  }

  void bind(std::vector<Binding> bindings) {
    // The list is kept for TearDown to unregister. A second call replaces it, so bind everything a
    // test needs in one call.
    m_bindings = std::move(bindings);
    for (const Binding& b : m_bindings) client().register_net_cmd(b.name, items(), b.handler);
  }

  void SetUp() override {
    setSqliteKey(build_settings::kDataKey);
    std::filesystem::create_directories(data().file("DB"));
    testdb::buildTableOnce(data().file("DB/String.db"), "String", textTable());
    // The paths are saved before the folder is added, so that TearDown can put back exactly these.
    m_paths = files()->getSearchPaths();
    std::vector<std::string> paths = m_paths;
    paths.push_back(data().path());
    files()->setSearchPaths(paths);
    setManagerScriptHost(&host);
    setManagerWidgets(&widgets);
    setManagerRoles(&roles);
    setManagerWorld(&world);
    emptyContainers();
    // The fakes are registered and the containers emptied before the link opens, so an answer
    // never meets an earlier test's state. If an assertion fails here, the test body is skipped
    // but TearDown still runs.
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
  }
  void TearDown() override {
    for (const Binding& b : m_bindings) client().unregister_net_cmd(b.name, items(), b.handler);
    link.server().stop();
    emptyContainers();
    // State of the manager outside its containers, which emptyContainers() does not reach.
    items()->_tmpEquipData.clear();
    items()->_mapItemOrder.clear();
    items()->m_bBagChanged = false;
    testitems::clearCatalogue();
    // The registered pointers lead to members of this fixture, so they must be taken back before
    // it is destroyed.
    setManagerScriptHost(nullptr);
    setManagerWidgets(nullptr);
    setManagerRoles(nullptr);
    setManagerWorld(nullptr);
    files()->setSearchPaths(m_paths);
  }

  static PackageManager* items() { return PackageManager::getInstance(); }
  static c_tcp_client& client() { return c_tcp_client::getSingleton(); }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
  static void emptyContainers() {
    PackageManager* p = items();
    for (PackageManager::ItemMap* m : {&p->_pocket, &p->_Task, &p->_equipment, &p->_storage,
                                       &p->_MyHorse, &p->_HorseBag, &p->_EX_equipment})
      m->clear();
  }

  // A record put straight into its container.
  static tagStallGoodsInfo& put(EItemConType con, int16_t slot, int64_t serial, unsigned type,
                                int count = 1, bool locked = false) {
    // The slot is both the map's key and the record's own index. A record already in that slot is
    // overwritten. The returned reference is to the stored record, so a test can change further
    // fields through it.
    tagStallGoodsInfo record;
    record.n64_Serial = serial;
    record.typeID = type;
    record.byIndex = slot;
    record.goodsNum = count;
    record.m_bLock = locked;
    record.iContainerType = con;
    PackageManager::ItemMap& map = *items()->getItemMap(con);
    map[slot] = record;
    return map[slot];
  }
  static void addEquipment(unsigned type, EEquipPos pos, int durability = 0, int perPoint = 1,
                           const std::string& name = "") {
    // Equipment needs two catalogue entries under one type id: the general item row and the
    // equipment row with its position and durability.
    ItemTypeData item;
    item._typeid = static_cast<int>(type);
    item.type = PIT_Equip;
    item.name = name;
    testitems::addItemType(item);
    EquipTypeData equip;
    equip.posIndex = pos;
    equip.durability = durability;
    equip.iNewnessUseTimes = perPoint;
    equip.name = name;
    testitems::addEquipType(type, equip);
  }
  static void addItem(unsigned type, ePackageItemType kind = PIT_YaoPin) {
    ItemTypeData item;
    item._typeid = static_cast<int>(type);
    item.type = kind;
    testitems::addItemType(item);
  }

  static std::vector<Held> held(EItemConType con) {
    std::vector<Held> out;
    // The slot comes from the map's key, not from the record's index, so the result shows where a
    // record is really filed.
    for (const auto& [slot, r] : *items()->getItemMap(con))
      out.push_back({slot, r.n64_Serial, r.goodsNum, r.m_bLock});
    return out;
  }

  // The messages the client has sent, once at least `n` have arrived.
  std::vector<Bytes> sent(size_t n) {
    // Returns everything received on the connection, not only what is new, so `n` counts from its
    // start. A failed wait marks the test as failed but still returns what has come.
    EXPECT_TRUE(link.pumpUntil([&] { return link.conn().received().size() >= n; }));
    return link.conn().received();
  }

  std::vector<std::string> noticeTexts() const {
    std::vector<std::string> out;
    for (const auto& [text, seconds] : widgets.notices) {
      // Every notice must also have been shown for 2 seconds; a different time fails the test
      // here, naming the text.
      EXPECT_EQ(seconds, 2) << text;
      out.push_back(text);
    }
    return out;
  }

  RecordingHost host;
  RecordingWidgets widgets;
  RecordingRoles roles;
  RecordingWorld world;
  // Declared after the fakes, so it is destroyed before them.
  testnet::ServerLink link;

 private:
  std::vector<Binding> m_bindings;
  std::vector<std::string> m_paths;
};

}  // namespace answers
