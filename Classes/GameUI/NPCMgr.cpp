/*
 * Answers function lookups from the creature data of the rich text roles and starts the storage
 * script; the last NPC's type id is only stored here, and neither lookup reads it.
 */
#include "GameUI/NPCMgr.h"

#include "ZrExtend/RichTextSources.h"
#include "ZrExtend/WidgetSources.h"

namespace {

constexpr int kStorage = 2;
constexpr uint32_t kNoFunction = 0xFFFFFFFF;

}  // namespace

NPCMgr* NPCMgr::getInstance() {
  static NPCMgr instance;
  return &instance;
}

void NPCMgr::doExternNPCScript(uint32_t npcTypeId, uint64_t, bool) { m_iNPCID = npcTypeId; }

uint32_t NPCMgr::GetNPCFunID(uint32_t npcTypeId, int funType, int& open) {
  const LinkCreature creature = richTextRoles().getCreatureInfo(npcTypeId);
  if (creature.funtype != funType) return kNoFunction;
  open = creature.doopen;
  return static_cast<uint32_t>(creature.funid);
}

void NPCMgr::OpenNpcFunFrame(uint32_t, uint32_t, int funType) {
  if (funType != kStorage) return;
  // Neither id reaches the script: its main is called without arguments.
  scriptHost().ToExeFile("Script/Storage.lua");
  scriptHost().CallFunc("Storage.main");
}
