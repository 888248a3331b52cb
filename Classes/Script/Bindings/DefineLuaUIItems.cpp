// The item box bindings: slot widgets that show an item, a piece of
// equipment, a shop entry, a skill or a buff, their kind, look and tap
// functions, and what they show read back as item tables.
//
// A box shows the containers' own records, or a scratch record borrowed
// from the package manager for things the player does not hold; every
// scratch reference a binding takes is handed to the box, which gives its
// earlier one back, so refilling a box never leaks a record.
#include "Script/Bindings/DefineLuaUIItems.h"

#include <algorithm>
#include <memory>
#include <string>

#include "GameLogic/PackageManager.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/LuaItemData.h"
#include "Script/CppLua.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrLayer.h"

using namespace bindings;

namespace {

// Bindings resolve a handle through boxArg; on a bad one, setters do nothing and getters still
// push neutral values, so the number of results does not change. Content reaches a box as a
// container's own record, as a scratch record with its key, or as plain ids for shop entries,
// skills and buffs. Reading goes through shown for what a box displays, or through heldBySerial
// for the player's item by serial. Tap functions are stored on the box by name.
ItemNode* boxArg(lua_State* L, int index) { return widgetArg<ItemNode>(L, index, NT_ItemNode); }

PackageManager* items() { return PackageManager::getInstance(); }

// A text field of the picture table, as it stands; "" when absent.
std::string pictureField(lua_State* L, int table, const char* key) {
  // The index must be counted from the bottom of the stack, as 4 is in the create binding; the key
  // pushed here would shift a negative one. The raw read skips metamethods.
  lua_pushstring(L, key);
  lua_rawget(L, table);
  // Copied before the pop, because Lua may free a string once it is off the stack.
  std::string out = LuaGetString(L, -1);
  lua_pop(L, 1);
  return out;
}

// A box's kind binding: only the handle, and the container type it sets.
template <EItemConType Kind>
int setKind(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1)) box->_ConType = Kind;
  return 0;
}

// The record a box shows under a scratch key: a serial, or the type id
// when there is none.
int64_t scratchKey(int64_t serial, uint32_t typeId) { return serial != 0 ? serial : typeId; }

// Pushes two results in either case: -1 and 0 stand for a null item or an index out of range. The
// index counts from 0, not from 1 as Lua lists do.
int pushAttribute(lua_State* L, const tagStallGoodsInfo* item, int index) {
  if (item && index >= 0 && index < tagStallGoodsInfo::kAttributes) {
    lua_pushinteger(L, item->equipAtt[index].eRoleAtt);
    lua_pushnumber(L, static_cast<lua_Number>(item->equipAtt[index].nValue));
  } else {
    lua_pushinteger(L, -1);
    lua_pushnumber(L, 0);
  }
  return 2;
}

// Follows the same pattern as pushAttribute, with 0 and an empty text as the fallback.
int pushExtension(lua_State* L, const tagStallGoodsInfo* item, int index) {
  if (item && index >= 0 && index < tagStallGoodsInfo::kExtensions) {
    lua_pushnumber(L, static_cast<lua_Number>(item->m_iExterndData[index]));
    // The record holds UTF-8 while the scripts work in GBK, so the text is converted on its way
    // out.
    const std::string text = UTF8ToGBK(item->m_strExterndData[index]);
    lua_pushlstring(L, text.data(), text.size());
  } else {
    lua_pushnumber(L, 0);
    lua_pushstring(L, "");
  }
  return 2;
}

// The result is the box's current record, not a copy, so use it at once and do not keep it.
const tagStallGoodsInfo* shown(lua_State* L, int index) {
  ItemNode* box = boxArg(L, index);
  return box ? box->GetCurItemData() : nullptr;
}

// The player's item named by a serial text argument; null for none.
const tagStallGoodsInfo* heldBySerial(lua_State* L, int index) {
  const auto serial = static_cast<int64_t>(LuaGetInt64(L, index));
  // Serial 0 means no item and is never looked up.
  return serial != 0 ? items()->getItem(serial) : nullptr;
}

}  // namespace

// ---- Creation, identity and kind.

int cc_LuaItemBoxCreate(lua_State* L) {
  const std::string windowName = nameArg(L, 1);
  ZrLayer* window = CppLua::getInstance()->GetUsedLayer(windowName);
  if (!window) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  // Tested before the picture table, so a missing parent returns nil even when the table is wrong
  // as well; only a wrong table raises the argument error.
  if (!parent) return pushCreated(L, nullptr);
  // The picture table is the last argument; read anywhere else it would be
  // another value's fields.
  if (lua_gettop(L) != 4 || !lua_istable(L, 4))
    return LuaArgumentError(L, "UI_ItemBoxCreate", 4, "the picture table, last");
  ItemPicData pictures;
  pictures.strBlockPic = pictureField(L, 4, "strBlockPic");
  pictures.strCDPic = pictureField(L, 4, "strCDPic");
  pictures.strBindPic = pictureField(L, 4, "strBindPic");
  pictures.strSelect = pictureField(L, 4, "strSelect");
  pictures.strFobidden = pictureField(L, 4, "strFobidden");
  pictures.strBuyOpen = pictureField(L, 4, "strBuyOpen");
  pictures.strUnknow = pictureField(L, 4, "strUnknow");
  pictures.strSellOutPic = pictureField(L, 4, "strSellOutPic");
  // The picture names live in this function's frame, so the pointer is good only while create
  // runs.
  ItemNode* box = ItemNode::create(window, &pictures);
  if (!box) return pushCreated(L, nullptr);
  parent->addChild(box, 0);
  CppLua::getInstance()->AddNodeInfo(windowName, name, box);
  return pushCreated(L, box);
}

int cc_LuaItemBoxSetID(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1)) box->m_iBoxID = LuaGetInt(L, 2);
  return 0;
}

int cc_LuaItemBoxGetID(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  // 0 also stands for a handle that is not a box.
  lua_pushinteger(L, box ? box->m_iBoxID : 0);
  return 1;
}

int cc_LuaItemBoxSetCon(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1)) box->_ConType = static_cast<EItemConType>(LuaGetInt(L, 2));
  return 0;
}

int cc_LuaItemBoxGetCon(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  // -1 stands for a handle that is not a box.
  lua_pushinteger(L, box ? static_cast<int>(box->_ConType) : -1);
  return 1;
}

int cc_LuaItemBoxNormalItem(lua_State* L) { return setKind<EICT_LUA>(L); }
int cc_LuaItemBoxBagItem(lua_State* L) { return setKind<EICT_Bag>(L); }
int cc_LuaItemBoxEquipItem(lua_State* L) { return setKind<EICT_Equip>(L); }
int cc_LuaItemBoxEquipExItem(lua_State* L) { return setKind<EICT_EquipEx>(L); }
int cc_LuaItemBoxSkillItem(lua_State* L) { return setKind<EICT_SKILL>(L); }
int cc_LuaItemBoxBuffItem(lua_State* L) { return setKind<EICT_Buff>(L); }
int cc_LuaItemBoxStorehouseItem(lua_State* L) { return setKind<EICT_RoleWare>(L); }
int cc_LuaItemBoxHorseItem(lua_State* L) { return setKind<EICT_Horse>(L); }
int cc_LuaItemBoxHorseEquipItem(lua_State* L) { return setKind<EICT_HorseEquip>(L); }

// ---- Content.

int cc_LuaItemBoxSetBlank(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1)) box->setBlank();
  return 0;
}

int cc_LuaItemBoxSetBlock(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1)) box->setBlock();
  return 0;
}

int cc_LuaItemBoxInitWithServerID(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  if (!box) return 0;
  const auto serial = static_cast<int64_t>(LuaGetInt64(L, 2));
  // A serial of 0 or one the player does not hold blanks the box, so old content does not linger.
  tagStallGoodsInfo* item = serial != 0 ? items()->getItem(serial) : nullptr;
  if (item)
    box->initWithItem(item, false);
  else
    box->setBlank();
  return 0;
}

int cc_LuaSetItemData(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  if (!box) return 0;
  const int type = lua_type(L, 2);
  // Strings and numbers are decoded as JSON item text, a table is read as an item table, and any
  // other type leaves the box unchanged.
  if (type == LUA_TSTRING || type == LUA_TNUMBER) {
    size_t length = 0;
    // For a number, lua_tolstring turns the stack slot itself into a string; the pointer stays
    // good because the argument remains on the stack.
    const char* text = lua_tolstring(L, 2, &length);
    bool isEquip = false;
    std::unique_ptr<tagEquip64> decoded = DecodeJsonToItem(std::string_view(text, length), isEquip);
    // The serial is the key when there is one: serial 77 with type 5001 gives 77, and serial 0
    // with type 5001 gives 5001. Two items without serials but of the same type therefore share a
    // key.
    const int64_t key = scratchKey(decoded->n64_serial, decoded->dw_data_id);
    tagStallGoodsInfo* scratch = items()->getTempItem(key);
    // The decoder reports whether the text described equipment, and that picks the translation
    // filling the scratch record.
    if (isEquip)
      items()->TranslationEquipData(decoded.get(), scratch);
    else
      items()->TranslationItemData(decoded.get(), scratch);
    // Passes on the reference taken by getTempItem together with its key; a return added between
    // the two calls would leave that reference with no owner.
    box->initWithTempItem(scratch, key);
    return 0;
  }
  if (type != LUA_TTABLE) return 0;
  // MakeItemLuaToData is given no stack index, which is why the table has to be the last argument.
  if (lua_gettop(L) != 2) return LuaArgumentError(L, "UI_SetItemData", 2, "the item table, last");
  lua_pushstring(L, "ItemType");
  lua_rawget(L, 2);
  // An ItemType of 0 marks the table of no item. The box keeps what it shows;
  // cc_LuaItemBoxSetBlank is the way to empty it.
  const bool none = LuaGetNumber(L, -1) == 0;
  // Popped before the calls below, so the item table is on top of the stack again.
  lua_pop(L, 1);
  if (none) return 0;
  // A handle shows the record itself only while the player still holds it;
  // otherwise the table stands for itself.
  if (const tagStallGoodsInfo* held = itemdata::heldRecord(L, 2)) {
    // The cast is needed because heldRecord gives a const pointer; the box is handed the held
    // record itself, not a filled-in copy.
    box->initWithItem(const_cast<tagStallGoodsInfo*>(held), false);
    return 0;
  }
  tagStallGoodsInfo record;
  MakeItemLuaToData(L, record);
  const int64_t key = scratchKey(record.n64_Serial, record.typeID);
  tagStallGoodsInfo* scratch = items()->getTempItem(key);
  // A scratch record that already holds this key's item keeps its values.
  if (scratch->typeID == 0) scratch->CopyGoodsInfo(&record);
  box->initWithTempItem(scratch, key);
  return 0;
}

int cc_LuaSetItemWithID(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  if (!box) return 0;
  uint32_t typeId = 0;
  // Numeric text counts as an id, so 1234 and "1234" both mean type 1234; other text is looked up
  // as an item key.
  if (lua_type(L, 2) == LUA_TNUMBER || (lua_type(L, 2) == LUA_TSTRING && lua_isnumber(L, 2))) {
    typeId = LuaGetUInt(L, 2);
  } else if (const ItemTypeData* row = items()->getPackateForKey(nameArg(L, 2))) {
    typeId = static_cast<uint32_t>(row->_typeid);
  }
  // An unknown key leaves the id at 0, and the box then keeps its earlier content.
  if (typeId != 0)
    box->initWithStoreItem(static_cast<int>(typeId), static_cast<int16_t>(LuaGetInt(L, 3)));
  return 0;
}

int cc_LuaItemBoxSetSkill(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1)) box->initWithSkillItem(LuaGetUInt(L, 2));
  return 0;
}

int cc_LuaItemBoxInitBuffItem(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  if (!box) return 0;
  // The kind and the float switch are set and old content is blanked before the buff is filled in;
  // blanking after that would undo the fill. The float stays off until cc_LuaItemBoxSetNoFloat is
  // called with a false flag.
  box->_ConType = EICT_Buff;
  box->m_bShowMouseFloat = false;
  box->setBlank();
  box->initWithBuffItem(LuaGetUInt(L, 2), LuaGetInt(L, 3), LuaGetInt(L, 4), LuaGetUInt(L, 5));
  return 0;
}

int cc_LuaItemBoxGetBuffTime(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  lua_pushinteger(L, box ? box->GetBuffLeftTime() : 0);
  return 1;
}

int cc_LuaItemBoxListen(lua_State* L) {
  ZrLayer* window = CppLua::getInstance()->GetUsedLayer(nameArg(L, 1));
  ItemNode* box = boxArg(L, 2);
  // Here the window name comes first and the box second, and both must be found.
  if (window && box) CppLua::getInstance()->AddListenItemNode(window, box);
  return 0;
}

// ---- Look.

int cc_LuaItemBoxSetIconHide(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  if (!box) return 0;
  // The flag is stored as visibility: true shows the icon, whereas in cc_LuaItemBoxSetBackHide
  // true hides the back.
  box->m_bIconVisible = LuaGetFlag(L, 2);
  // An omitted argument counts as 0; only an explicit nil keeps the count.
  if (!(lua_gettop(L) >= 3 && lua_isnil(L, 3))) box->m_bTextNumVisible = LuaGetFlag(L, 3);
  return 0;
}

int cc_LuaItemBoxSetBackHide(lua_State* L) {
  // The script says what to hide and the box stores what to show, hence the negation; the tip and
  // float bindings below do the same.
  if (ItemNode* box = boxArg(L, 1)) box->SetBackVisible(!LuaGetFlag(L, 2));
  return 0;
}

int cc_LuaItemBoxSetNoTip(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1)) box->m_bCanShowTip = !LuaGetFlag(L, 2);
  return 0;
}

int cc_LuaItemBoxSetNoFloat(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1)) box->m_bShowMouseFloat = !LuaGetFlag(L, 2);
  return 0;
}

int cc_LuaItemBoxSetEquipBack(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1)) box->SetEquipBack(nameArg(L, 2));
  return 0;
}

int cc_LuaItemBoxSetEquipView(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1)) box->SetEquipView(LuaGetInt(L, 2));
  return 0;
}

int cc_LuaItemBoxSetEquipViewScale(lua_State* L) {
  // Keeps the scale above zero: 0 and negative values become 0.001.
  if (ItemNode* box = boxArg(L, 1)) box->SetEquipViewScale(std::max(0.001f, LuaGetFloat(L, 2)));
  return 0;
}

int cc_LuaItemBoxChangeEquipViewPos(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1))
    box->SetEquipViewPos(static_cast<float>(LuaGetInt(L, 2)), static_cast<float>(LuaGetInt(L, 3)));
  return 0;
}

int cc_LuaItemBoxChangeRect(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  if (!box) return 0;
  const int w = std::max(2, LuaGetInt(L, 2));
  const int h = std::max(2, LuaGetInt(L, 3));
  // The rectangle is centred on the box's origin, with the half sides rounded down. A size of 50
  // by 31 starts at (-25, -15), so it reaches 15 below the origin and 16 above. The minimum of 2
  // keeps each half at 1 or more.
  box->m_ItemRect = engine::Rect(static_cast<float>(-(w / 2)), static_cast<float>(-(h / 2)),
                                 static_cast<float>(w), static_cast<float>(h));
  return 0;
}

int cc_LuaItemBoxSetSelect(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1)) box->setSelected(LuaGetFlag(L, 2));
  return 0;
}

int cc_LuaItemBoxIsMouseInIcon(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  bool inside = false;
  if (box) {
    // Tests the host's touch point, not a point from the script. The answer also becomes the
    // selected state, so calling this changes the box.
    inside = box->IsMouseInIcon2(CppLua::getInstance()->GetTouchPoint());
    box->setSelected(inside);
  }
  lua_pushboolean(L, inside);
  return 1;
}

int cc_LuaItemBoxSetEmptyTip(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1)) box->SetEmptyInfo(nameArg(L, 2));
  return 0;
}

int cc_LuaItemBoxSetEffect(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1)) box->runAnimation(nameArg(L, 2), nameArg(L, 3), nameArg(L, 4));
  return 0;
}

int cc_LuaItemBoxSetEfScale(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  if (!box) return 0;
  const int layer = LuaGetInt(L, 2);
  // Layers 1 and 2 are used as given, and every other number means layer 3;
  // cc_LuaItemBoxSetEffectPos instead ignores numbers outside 1 to 3.
  box->SetEffectScale(layer == 1 || layer == 2 ? layer : 3, LuaGetInt(L, 3), LuaGetInt(L, 4));
  return 0;
}

int cc_LuaItemBoxSetEffectPos(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  const int layer = LuaGetInt(L, 2);
  if (box && layer >= 1 && layer <= 3)
    box->SetItemEffectPos(layer, engine::Vec2(static_cast<float>(LuaGetInt(L, 3)),
                                              static_cast<float>(LuaGetInt(L, 4))));
  return 0;
}

int cc_LuaItemBoxSetIconScale(lua_State* L) {
  // Icons can be enlarged but not shrunk: factors of 0.5 and 2 become 1 and 2.
  if (ItemNode* box = boxArg(L, 1))
    box->SetIconScale(std::max(1.0f, LuaGetFloat(L, 2)), std::max(1.0f, LuaGetFloat(L, 3)));
  return 0;
}

int cc_LuaItemBoxSuspension(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1)) box->SetItemNodeSuspension(LuaGetFlag(L, 2) ? 1 : 0);
  return 0;
}

int cc_LuaItemBoxSetSexAndRoleID(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  if (!box) return 0;
  box->m_iBoxSex = LuaGetInt(L, 2);
  box->m_OtherRoleID = static_cast<int>(LuaGetUInt(L, 3));
  return 0;
}

// ---- Taps and script functions.

int cc_LuaItemBoxCanTouch(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1)) box->_EnableTouch = LuaGetFlag(L, 2);
  return 0;
}

int cc_LuaItemBoxSetTake(lua_State* L) {
  // Only a number above 0 turns taking on, so -1 turns it off.
  if (ItemNode* box = boxArg(L, 1)) box->_EnableTake = LuaGetInt(L, 2) > 0;
  return 0;
}

int cc_LuaItemBoxSetSingleClick(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1)) box->m_strSingleClickLua = nameArg(L, 2);
  return 0;
}

int cc_LuaItemBoxSetDoubleClick(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  if (!box) return 0;
  box->m_strDoubleClickLua = nameArg(L, 2);
  // The owning window is told that a double click is in use. This happens even for an empty
  // function name, and nothing here takes it back.
  if (box->m_OwnerLayer) box->m_OwnerLayer->SetHasDouble();
  return 0;
}

int cc_LuaItemBoxChangeLua(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1)) box->SetItemChangeLua(nameArg(L, 2));
  return 0;
}

int cc_LuaItemBoxNeedItem(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  if (!box) return 0;
  box->m_iNeedItem = LuaGetInt(L, 2);
  box->m_iNeedBind = LuaGetInt(L, 3);
  // Kept as given, without the conversion nameArg makes for the tap functions. It runs only when
  // cc_LuaItemBoxDoPutLua is called.
  box->m_strPutItemLua = LuaGetString(L, 4);
  return 0;
}

int cc_LuaItemBoxDoPutLua(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  // An empty name means no put function was set, and nothing is called. The function receives the
  // box itself as its argument.
  if (box && !box->m_strPutItemLua.empty()) scriptHost().CallFunc(box->m_strPutItemLua, box);
  return 0;
}

// ---- Reading what a box shows.

int cc_LuaGetItemData(lua_State* L) {
  // A bad handle passes a null record on instead of returning early, so the script still gets its
  // one result.
  MakeItemDataPartToLua(L, shown(L, 1));
  return 1;
}

// Gives the same table as cc_LuaGetItemData, so a change there shows up here too.
int cc_LuaGetItemPartData(lua_State* L) { return cc_LuaGetItemData(L); }

int cc_LuaGetItemSimplifyData(lua_State* L) {
  MakeItemDataSimplifyToLua(L, shown(L, 1));
  return 1;
}

int cc_LuaItemBoxAttriTypeAndValue(lua_State* L) {
  // Reads the item the box shows, whether the player holds it or not.
  return pushAttribute(L, shown(L, 1), LuaGetInt(L, 2));
}

int cc_LuaItemBoxAttriTypeAndValue2(lua_State* L) {
  // The first argument is a serial, not a box handle, so this works for the player's items that no
  // box shows.
  return pushAttribute(L, heldBySerial(L, 1), LuaGetInt(L, 2));
}

int cc_LuaItemBoxExterndValueAndString(lua_State* L) {
  return pushExtension(L, shown(L, 1), LuaGetInt(L, 2));
}

int cc_LuaItemBoxExterndValueAndString2(lua_State* L) {
  return pushExtension(L, heldBySerial(L, 1), LuaGetInt(L, 2));
}

// ---- Tip buttons.

int cc_LuaItemBoxClearTipBtnData(lua_State* L) {
  if (ItemNode* box = boxArg(L, 1)) box->ClearAllTipBtnData();
  return 0;
}

int cc_LuaItemBoxAddTipBtnData(lua_State* L) {
  // The three texts are stored as given and come back from cc_LuaGetItemAllTipBtnData as BtnPic,
  // BtnName and BtnEvent lists.
  if (ItemNode* box = boxArg(L, 1))
    box->AddTipBtnData(LuaGetString(L, 2), LuaGetString(L, 3), LuaGetString(L, 4));
  return 0;
}

int cc_LuaGetItemAllTipBtnData(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  lua_newtable(L);
  if (!box) {
    // A bad handle gives only this count and no lists, while a box without buttons gives a count
    // of 0 and three empty lists. Scripts should check DataCount before indexing a list.
    LUA_PUSH_S_NUMBER(L, "DataCount", 0);
    return 1;
  }
  const std::vector<sTipBtnData>& buttons = box->GetTipBtnData();
  LUA_PUSH_S_NUMBER(L, "DataCount", static_cast<int64_t>(buttons.size()));
  // Writes one field of every button as a list counted from 1. The three lists run in step: with
  // two buttons, BtnPic[2], BtnName[2] and BtnEvent[2] all belong to the second one.
  const auto list = [&](const char* key, std::string sTipBtnData::*field) {
    LUA_PUSH_TABLE_BEGIN(L, key);
    for (size_t i = 0; i < buttons.size(); ++i)
      LUA_PUSH_N_STRING(L, static_cast<int>(i + 1), buttons[i].*field);
    LUA_PUSH_TABLE_END(L);
  };
  list("BtnPic", &sTipBtnData::strPic);
  list("BtnName", &sTipBtnData::strBtnName);
  list("BtnEvent", &sTipBtnData::strEvent);
  return 1;
}
