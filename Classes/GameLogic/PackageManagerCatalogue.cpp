// The item catalogue: the four item tables, read once, and the role error
// texts.
#include <array>

#include "DB/DB_CMD.h"
#include "GameLogic/ItemTableTexts.h"
#include "GameLogic/PackageManager.h"

namespace {

// The 19 base value columns of "EquipData", in the order of EquipBaseAttr.
constexpr std::array<const char*, EquipBaseAttr::kValues> kBaseColumns = {
    "ZAtcMin",  "ZActMax",  "FAtcMin",  "FAtcMax", "DAtcMin",    "DAtcMiax", "WFangMax",
    "WFangMin", "MFangMax", "MFangMin", "Life",    "Mafa",       "Hit",      "Miss",
    "Baoji",    "renxing",  "baoshang", "hphuifu", "AttackSpeed"};

// The column is read as a signed 32-bit number and its bits are kept, so a stored -1 becomes
// 4294967295 rather than an error.
unsigned unsignedColumn(const DB_CMD& row, const char* column) {
  return static_cast<unsigned>(row.get_integer32(column));
}

}  // namespace

// The flag is set only after all three loaders have run, and it guards this entry point alone:
// calling a loader directly reads its tables again. An empty table still counts as loaded.
bool PackageManager::initDB() {
  if (m_bInitDB) return true;
  initPackageData();
  initEquiData();
  initEquipLevelUpData();
  m_bInitDB = true;
  return true;
}

// Nothing is cleared first, unlike in the two other loaders. A second direct call would add every
// row to m_itemRows and to the per-kind lists again, while the type id and key name indexes would
// move to the new rows.
void PackageManager::initPackageData() {
  DB_CMD row("PackageData", "SELECT * FROM PackageData", true);
  while (row.retrieve_row()) {
    auto item = std::make_unique<ItemTypeData>();
    item->KeyName = row.get_text("KeyName");
    item->crClr = itemColourText(row.get_text("color"));
    item->crClrStroke = itemColourText(row.get_text("strokecolor"));
    item->type = static_cast<ePackageItemType>(row.get_integer32("Type"));
    item->_typeid = row.get_integer32("TypeId");
    item->name = row.get_text("Name");
    item->desc = row.get_text("Desc");
    item->icon = row.get_text("Icon");
    item->DropIcon = row.get_text("DropIcon");
    item->TipIcon = row.get_text("TipIcon");
    item->iWeight = row.get_integer32("iWeight");
    item->cdTime = row.get_integer32("CD");
    item->bAutoSell = row.get_integer32("autoSell");
    item->useTime = row.get_integer32("UseTime");
    item->level = row.get_integer32("uselv");
    item->spcialType = static_cast<int16_t>(row.get_integer32("Species"));
    item->stackNumber = static_cast<int16_t>(row.get_integer32("StackNumber"));
    item->canSell = row.get_integer32("cansell");
    item->period = row.get_integer32("period");
    item->special_value_1 = unsignedColumn(row, "special_value_1");
    item->iCDGroup = row.get_integer32("CDGroup");
    item->desc2 = row.get_text("sdesc");
    item->iPrice = row.get_integer32("price");
    item->special_value_2 = unsignedColumn(row, "special_value_2");
    item->iItemQuality = row.get_integer32("level");
    item->iClass = row.get_integer32("vocation");
    item->bIsInterruptFinding = row.get_integer32("IsInterruptFinding");
    item->bIsInterruptAttack = row.get_integer32("IsInterruptAttack");
    item->iQuickPut = row.get_integer32("QuikPut");
    item->iQuickUse = row.get_integer32("RightclickUse");
    item->lightbeam = row.get_text("lightbeam");
    item->pickUpSound = row.get_integer32("GetSound");
    item->pickSound = row.get_integer32("PickupSound");
    item->placeSound = row.get_integer32("PutdownSound");
    item->useSound = row.get_integer32("UseSound");
    item->attackSound = row.get_integer32("SlashSound");
    item->hitSound = row.get_integer32("HitSound");
    item->dropSound = row.get_integer32("DropSound");
    item->iAutoScale = row.get_integer32("IsScalingBagIcon");
    // Only the exact value 1 sets the flag; 0, 2 or a negative number leave it false.
    item->IsShowIn = row.get_integer32("IsShowIn") == 1;
    enterItemType(std::move(item));
  }
}

// The row is a heap object, so its address stays the same when m_itemRows grows, and the raw
// pointers in the indexes stay valid as long as no row is removed from that vector. With two rows
// of type id 7, _itemData[7] ends on the second, but both remain owned and both stand in the list
// of their kind.
void PackageManager::enterItemType(std::unique_ptr<ItemTypeData> row) {
  // Taken before the move, which leaves the parameter null.
  ItemTypeData* item = row.get();
  m_itemRows.push_back(std::move(row));
  _itemData[static_cast<unsigned>(item->_typeid)] = item;
  _itemDataType[static_cast<unsigned>(item->type)].push_back(item);
  _ItemDataEx[item->KeyName] = item;
}

// Rebuilds the equipment index and the suits together, so it can run again without doubling a
// suit's pieces. Pointers and references to equipment handed out earlier do not survive that.
void PackageManager::initEquiData() {
  // The suits point into the equipment index.
  m_mapEquipSuitData.clear();
  _equipData.clear();
  DB_CMD row("EquipData", "SELECT * FROM EquipData", true);
  while (row.retrieve_row()) {
    EquipTypeData equip;
    equip.name = row.get_text("Name");
    equip._typeid = row.get_integer32("typeId");
    equip.profession = row.get_text("Profession");
    equip.level = row.get_integer32("Level");
    equip.durability = row.get_integer32("Durability");
    equip.pos = row.get_text("Pos");
    equip.posIndex = static_cast<EEquipPos>(row.get_integer32("PosIndex"));
    equip.bySex = row.get_integer32("Sex");
    equip.levelUpId = unsignedColumn(row, "levelUpId");
    equip.stuffId = {unsignedColumn(row, "stuff1Id"), unsignedColumn(row, "stuff2Id"),
                     unsignedColumn(row, "stuff3Id")};
    equip.stuffNum = {row.get_integer32("stuff1Num"), row.get_integer32("stuff2Num"),
                      row.get_integer32("stuff3Num")};
    equip.iWeight = row.get_integer32("iWeight");
    equip.luck = row.get_integer32("Luck");
    equip.AttackSpeedType = row.get_integer32("AttackSpeedType");
    equip.AttackSpeed = row.get_integer32("AttackSpeed");
    equip.MaleView = row.get_text("MaleEquipView");
    equip.FemaleView = row.get_text("FemaleEquipView");
    const std::string suitAttr = row.get_text("SuitAttr");
    // An empty SuitAttr means the values stand in the single columns, and a text of three or more
    // characters is parsed as a list instead. A text of one or two characters takes neither path,
    // and the attributes keep their defaults.
    if (suitAttr.empty()) {
      for (size_t i = 0; i < kBaseColumns.size(); ++i) {
        // Column i goes to value i, so the order of kBaseColumns decides which attribute a number
        // becomes; reordering the names would swap values without any error.
        equip.equipAttr.data[i] = row.get_integer32(kBaseColumns[i]);
      }
    } else if (suitAttr.size() >= 3) {
      equip.equipAttr.arrData = suitAttrList(suitAttr);
    }
    equip.iSuitID = row.get_integer32("SuitID");
    equip.rankIndex = row.get_integer32("RankIndex");
    equip.iNewnessUseTimes = row.get_integer32("NewnessUseTimes");
    // The first row of a type id wins here, the reverse of the item index, where the last one
    // does. Map nodes do not move when later rows are added, so the address given to the suit
    // stays good until _equipData is cleared.
    const auto [entry, added] =
        _equipData.emplace(static_cast<unsigned>(equip._typeid), std::move(equip));
    // A repeated type id is dropped whole: the first row's piece joins its
    // suit once.
    if (added) AddSuitData(entry->second.iSuitID, &entry->second);
  }
}

// The suit only points at the piece and does not own it. Pieces keep the order of the calls and
// are not checked for repeats, so the caller must pass each one once.
void PackageManager::AddSuitData(int suitId, EquipTypeData* equip) {
  if (suitId < 1 || !equip) return;
  // Indexing the map creates an empty pointer for a new suit id, which the next step must fill.
  // For that reason the id is checked first: a rejected one leaves no null entry behind.
  std::unique_ptr<sSuitData>& suit = m_mapEquipSuitData[suitId];
  if (!suit) {
    suit = std::make_unique<sSuitData>();
    suit->iSuitID = suitId;
  }
  suit->vEquips.push_back(equip);
}

// Both lists are emptied first, so a repeated call replaces the rows. A row's position in the list
// is simply the order in which the query returned it; neither the level column nor the id column
// is used to place it.
void PackageManager::initEquipLevelUpData() {
  m_vecEquipLevelUpData.clear();
  m_vecEquipSculptureData.clear();
  DB_CMD levels("EquipLevelUp", "SELECT * FROM EquipLevelUp", true);
  while (levels.retrieve_row()) {
    EquipLevelUpData level;
    level.iLevel = levels.get_integer32("level");
    level.iBaoShiID = levels.get_integer32("baoshiid");
    level.iFangBaoID = levels.get_integer32("fangbaoid");
    level.iGoldCost = levels.get_integer32("xiaoshaojinbi");
    level.iSuccess = levels.get_integer32("chenggonglv");
    level.iYuanBaoCost = levels.get_integer32("qianghuashijiage");
    level.iZengFu = levels.get_integer32("zengfu");
    m_vecEquipLevelUpData.push_back(level);
  }
  DB_CMD sockets("SculptureData", "SELECT * FROM SculptureData", true);
  while (sockets.retrieve_row()) {
    SculptureData socket;
    socket.iIndex = sockets.get_integer32("id");
    socket.iGemID = sockets.get_integer32("HoleGemID");
    socket.iOpenCost = sockets.get_integer32("OpenCost");
    socket.iInlayCost = sockets.get_integer32("inlayCost");
    socket.iYuanBaoCost = sockets.get_integer32("OpenYuanBaoCost");
    socket.iOpenSuccess = sockets.get_integer32("OpenSuccess");
    socket.iInlaySuccess = sockets.get_integer32("InlaySuccess");
    m_vecEquipSculptureData.push_back(socket);
  }
}

int PackageManager::GetLevelDataCount() const {
  return static_cast<int>(m_vecEquipLevelUpData.size());
}

int PackageManager::GetLevelDataIncrease(int level) const {
  // The argument is a position in the list, not the row's level column. With 12 rows, 0 to 11 are
  // answered and 12 gives 0. The negative test has to come before the cast, which would turn -1
  // into a huge index.
  if (level < 0 || level >= GetLevelDataCount()) return 0;
  return m_vecEquipLevelUpData[static_cast<size_t>(level)].iZengFu;
}

// Answers from the texts already read and asks the table only for an id not seen yet, so one id
// costs one successful query per process.
std::string PackageManager::getMSG(int id) {
  const auto known = _mapMSG.find(id);
  if (known != _mapMSG.end()) return known->second;
  DB_CMD query("RoleError", "SELECT msg FROM RoleError WHERE id = ?1", id, true);
  // A miss is not remembered: the next call asks the table again.
  if (!query.retrieve_row()) return {};
  // Stores and returns in one step. A row whose text is empty is remembered too, unlike an id
  // without a row.
  return _mapMSG[id] = query.get_text(0);
}
