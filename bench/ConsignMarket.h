// The consignment market the benchmarks search: 10,000 consigned goods
// (items and equipment of 60 types, prices scattered, many equal), loaded
// once through the manager's own handlers with the price and goods batches
// the test server writes, and the class names the goods names compare
// with, from a table of their own in a folder that goes with the run.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Base/DataKey.h"
#include "BuildSettings.h"
#include "GameLogic/ConsignManager.h"
#include "GameLogic/PackageManager.h"
#include "databuilder/DataBuilder.h"
#include "platform/engine/FileUtils.h"
#include "support/ItemCatalogue.h"
#include "testserver/WorldConsign.h"

namespace bench {

inline constexpr int kGoods = 10000;
inline constexpr unsigned kTypes = 30;  // of items, and as many of equipment
inline constexpr unsigned kItemType = 7800001;
inline constexpr unsigned kEquipType = 7810001;
inline const char* const kClasses[] = {"Warrior", "Mage", "Taoist", "Anyone"};

// The class names the goods names compare with, from a table of its own in
// a folder that goes with the run.
class Texts {
 public:
  Texts() {
    std::string pattern = (std::filesystem::temp_directory_path() / "benchconsign.XXXXXX").string();
    m_dir = mkdtemp(pattern.data()) ? pattern : ".";
    std::filesystem::create_directories(m_dir + "/DB");
    setSqliteKey(build_settings::kDataKey);
    databuilder::DataBuilder builder;
    if (!builder.addSql("CREATE TABLE String(ID INTEGER, str TEXT);"
                        "INSERT INTO String VALUES (8, 'Warrior'), (9, 'Mage'), (10, 'Taoist');") ||
        !builder.write(m_dir + "/DB/String.db", build_settings::kDataKey)) {
      std::fprintf(stderr, "bench: %s\n", builder.error().c_str());
      std::exit(1);
    }
    engine::FileUtils::getInstance()->setSearchPaths({m_dir + "/"});
  }
  ~Texts() { std::filesystem::remove_all(m_dir); }

 private:
  std::string m_dir;
};

inline void enterCatalogue() {
  for (unsigned i = 0; i < kTypes; ++i) {
    ItemTypeData item;
    item._typeid = static_cast<int>(kItemType + i);
    item.type = PIT_YaoPin;
    item.name = (i % 2 ? "Iron Ore " : "Red Herb ") + std::to_string(i);
    testitems::addItemType(item);
    ItemTypeData row;
    row._typeid = static_cast<int>(kEquipType + i);
    row.type = PIT_Equip;
    row.name = (i % 2 ? "Iron Sword " : "Silk Robe ") + std::to_string(i);
    testitems::addItemType(row);
    EquipTypeData equip;
    equip._typeid = row._typeid;
    equip.name = row.name;
    equip.profession = kClasses[i % 4];
    equip.posIndex = static_cast<EEquipPos>(1 + i % 10);
    testitems::addEquipType(kEquipType + i, equip);
  }
}

inline std::vector<testserver::Consigned> marketGoods() {
  std::vector<testserver::Consigned> goods(kGoods);
  uint32_t seed = 12345;
  for (int i = 0; i < kGoods; ++i) {
    seed = seed * 1103515245 + 12345;
    testserver::Consigned& g = goods[static_cast<size_t>(i)];
    g.item.serial = 100000 + i;
    g.item.equip = i % 3 == 0;
    g.item.typeId = (g.item.equip ? kEquipType : kItemType) + static_cast<unsigned>(i) % kTypes;
    g.seller = 9000 + static_cast<uint32_t>(i % 50);
    g.price = 1 + (seed >> 8) % 5000;  // many equal prices
  }
  return goods;
}

// The market through the handlers, as the server's batches bring it.
inline void loadMarket(const std::vector<testserver::Consigned>& goods) {
  ConsignManager* market = ConsignManager::getInstance();
  market->Init();
  for (auto& [name, bytes] : testserver::priceBatches(goods, false))
    market->OnServerGetConsignPrice(reinterpret_cast<s_net_cmd*>(bytes.data()));
  for (size_t at = 0; at < goods.size(); at += testserver::kConsignGoods) {
    const std::vector<testserver::Consigned> three(
        goods.begin() + static_cast<long>(at),
        goods.begin() + static_cast<long>(std::min(goods.size(), at + testserver::kConsignGoods)));
    for (auto& [name, bytes] : testserver::goodsBatches(three, false)) {
      auto* cmd = reinterpret_cast<s_net_cmd*>(bytes.data());
      if (name == "NET_JM_SIC_GET_EQUIP")
        market->OnServerGetConsignEquip(cmd);
      else
        market->OnServerGetConsignItem(cmd);
    }
  }
}

struct Market {
  Market() {
    enterCatalogue();
    const std::vector<testserver::Consigned> goods = marketGoods();
    loadMarket(goods);
    for (const testserver::Consigned& g : goods) priced.emplace_back(g.price, g.item.serial);
  }
  Texts texts;
  std::vector<std::pair<int64_t, int64_t>> priced;  // price, serial
};

inline Market& market() {
  static Market m;
  return m;
}

}  // namespace bench
