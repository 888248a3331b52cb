// The inventory's two heavy messages. The initial item list of a full bag
// (40 records), storage (24) and worn equipment (10), item and equipment
// records mixed, in the 32-bit layout (argument 0) or the _ex layout (1),
// received through the real path beside the same messages reaching a bare
// handler in the same run; and one sort answer of a full bag.
//
// The list, timed from the test server's first write: it writes one batch of 8 frames of one list
// message each to the client's loopback connection, and the main thread
// runs the client's step() until every list reached a counting handler
// bound after the others. Real path: the inventory's list handler before
// it, which walks the records, converts them and fills the containers.
// Baseline: the counting handler alone. "inventory_over_bare" is the real
// path's time over the baseline's.
//
// The sort: `onItemStack` of a bag of 40 records of 40 types lying in
// reverse order, each answer sending the new order on the connection;
// beside it, the bare work of a sort: the 40 records' keys read from a
// copy of the bag and ordered with std::stable_sort. "stack_over_sort" is
// its time over that; "share_of_frame" its mean time over the 16.7 ms of
// a 60 fps frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BatchSender.h"
#include "Beside.h"
#include "GameLogic/PackageManager.h"
#include "Socket/c_tcp_client.h"
#include "testserver/Fields.h"
#include "testserver/Frames.h"
#include "testserver/TestServer.h"

namespace {

using testserver::Bytes;

constexpr int kFramesPerBatch = 8;
constexpr unsigned kPotionType = 1001001;
constexpr unsigned kSwordType = 2001001;

const char* listName(bool wide) {
  return wide ? "NET_SIS_get_role_init_state_item_ex" : "NET_SIS_get_role_init_state_item";
}

// The prototypes the list walk asks for: potions and equipment.
void enterCatalogue() {
  PackageManager* items = PackageManager::getInstance();
  for (unsigned i = 0; i < 40; ++i) {
    for (unsigned type : {kPotionType + i, kSwordType + i}) {
      auto row = std::make_unique<ItemTypeData>();
      row->_typeid = static_cast<int>(type);
      row->type = type >= kSwordType ? PIT_Equip : PIT_YaoPin;
      row->KeyName = std::to_string(type);
      row->stackNumber = 20;
      items->enterItemType(std::move(row));
      if (type >= kSwordType) {
        EquipTypeData equip;
        equip.posIndex = static_cast<EEquipPos>(i % 13);
        items->_equipData[type] = equip;
      }
    }
  }
}

template <class T>
void putAt(Bytes& out, size_t at, T value) {
  std::memcpy(out.data() + at, &value, sizeof value);
}

// One wire record at the layout's offsets: the item part (6901 bytes, or
// 7301 in the _ex layout), and for equipment the spec after it (1248, or
// 1748).
Bytes record(bool wide, bool equip, int64_t serial, unsigned type, int32_t con, int16_t slot) {
  const size_t item = wide ? 7301 : 6901;
  Bytes out(item + (equip ? (wide ? 1748 : 1248) : 0), 0);
  putAt(out, 0, serial);
  putAt(out, 8, type);
  putAt(out, 12, int16_t{equip ? int16_t{1} : int16_t{12}});
  putAt(out, 16, uint8_t{2});  // bound
  putAt(out, 29, con);
  putAt(out, 33, slot);
  putAt(out, 37, int32_t{1});
  if (equip) putAt(out, item + 220, int8_t{3});  // luck
  return out;
}

Bytes listMessage(bool wide) {
  std::vector<Bytes> records;
  int64_t serial = 1;
  for (int16_t slot = 0; slot < 40; ++slot) {
    const bool equip = slot % 4 == 0;
    records.push_back(record(wide, equip, serial++,
                             (equip ? kSwordType : kPotionType) + static_cast<unsigned>(slot),
                             EICT_Bag, slot));
  }
  for (int16_t slot = 0; slot < 24; ++slot) {
    const bool equip = slot % 3 == 0;
    records.push_back(record(wide, equip, serial++,
                             (equip ? kSwordType : kPotionType) + static_cast<unsigned>(slot),
                             EICT_RoleWare, slot));
  }
  for (int16_t slot = 0; slot < 10; ++slot)
    records.push_back(
        record(wide, true, serial++, kSwordType + static_cast<unsigned>(slot), EICT_Equip, slot));
  Bytes body(8, 0);
  putAt(body, 0, int16_t{40});
  putAt(body, 2, int16_t{24});
  putAt(body, 4, static_cast<int32_t>(records.size()));
  for (const Bytes& r : records) body.insert(body.end(), r.begin(), r.end());
  return testserver::message(message_id_crc(listName(wide)), body);
}

struct Link {
  c_tcp_client& client = c_tcp_client::getSingleton();
  testserver::TestServer server;
  std::shared_ptr<testserver::Connection> conn;

  bool open() {
    if (!server.start() || !client.initialize(15.0f, false, true)) return false;
    client.connect("127.0.0.1", server.port());
    conn = server.wait_connection(0);
    while (conn && !client.is_connected()) client.step();
    return conn != nullptr;
  }
  ~Link() { client.close(); }
};

void emptyContainers(PackageManager* items) {
  for (PackageManager::ItemMap* m : {&items->_pocket, &items->_storage, &items->_equipment})
    m->clear();
}

// The catalogue and a connected client; false ends the run with an error.
bool prepare(benchmark::State& state, Link& link) {
  enterCatalogue();
  if (link.open()) return true;
  state.SkipWithError("no server or client");
  return false;
}

void BM_InitialItemListBesideABareHandler(benchmark::State& state) {
  const bool wide = state.range(0) != 0;
  Link link;
  if (!prepare(state, link)) return;
  PackageManager* items = PackageManager::getInstance();
  const Bytes list = listMessage(wide);
  std::vector<Bytes> frames(kFramesPerBatch, testserver::frame(list));
  bench::BatchSender sender(*link.conn, testserver::concat(frames));
  bench::Counter counter;
  uint64_t target = 0;
  const auto dispatchBatch = [&](bool real) {
    if (real) {
      link.client.register_net_cmd(listName(false), items, &PackageManager::onInitLocalPlayerItem);
      link.client.register_net_cmd(listName(true), items, &PackageManager::onInitLocalPlayerItem);
    }
    link.client.register_net_cmd(listName(wide), &counter, &bench::Counter::on_msg);
    target += kFramesPerBatch;
    const double seconds = sender.sendTimed([&] {
      while (counter.n < target) link.client.step();
    });
    link.client.unregister_net_cmd(listName(wide), &counter, &bench::Counter::on_msg);
    if (real) {
      link.client.unregister_net_cmd(listName(false), items,
                                     &PackageManager::onInitLocalPlayerItem);
      link.client.unregister_net_cmd(listName(true), items, &PackageManager::onInitLocalPlayerItem);
    }
    return seconds;
  };
  bench::runBesideTimed(
      state, "inventory_over_bare", [&] { return dispatchBatch(true); },
      [&] { return dispatchBatch(false); });
  state.counters["records"] = static_cast<double>(items->_pocket.size() + items->_storage.size() +
                                                  items->_equipment.size());
  state.SetItemsProcessed(state.iterations() * kFramesPerBatch);
  emptyContainers(items);
}
BENCHMARK(BM_InitialItemListBesideABareHandler)->Arg(0)->Arg(1)->UseManualTime();

void BM_SortAnswerOfAFullBag(benchmark::State& state) {
  Link link;
  if (!prepare(state, link)) return;
  PackageManager* items = PackageManager::getInstance();
  emptyContainers(items);
  for (int16_t slot = 0; slot < 40; ++slot) {
    tagStallGoodsInfo r;
    r.n64_Serial = slot + 1;
    r.typeID = (slot % 4 == 0 ? kSwordType : kPotionType) + static_cast<unsigned>(39 - slot);
    r.byIndex = slot;
    r.goodsNum = 1;
    r.m_bLock = true;
    r.iContainerType = EICT_Bag;
    items->addNewItem(r);
  }
  const Bytes answer =
      testserver::Fields(12).put(8, static_cast<int32_t>(EICT_Bag)).message("NET_SIS_stack_item");
  Bytes buffer = answer;
  auto* cmd = reinterpret_cast<s_net_cmd*>(buffer.data());
  using clock = std::chrono::steady_clock;
  clock::duration real{}, bare{};
  for (auto _ : state) {
    const auto start = clock::now();
    items->onItemStack(cmd);
    const auto middle = clock::now();
    std::vector<std::pair<int64_t, int16_t>> keys;
    keys.reserve(items->_pocket.size());
    for (const auto& [slot, r] : items->_pocket)
      keys.emplace_back(static_cast<int64_t>(r.typeID) * 1000 + slot, slot);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    benchmark::DoNotOptimize(keys.data());
    const auto end = clock::now();
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    real += middle - start;
    bare += end - middle;
    link.client.step();  // the sent orders leave
  }
  const double realSeconds = std::chrono::duration<double>(real).count();
  bench::reportStepBeside(state, "stack_over_sort", realSeconds,
                          std::chrono::duration<double>(bare).count());
  emptyContainers(items);
}
BENCHMARK(BM_SortAnswerOfAFullBag)->UseManualTime();

}  // namespace
