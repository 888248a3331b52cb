/*
 * Gates the marriage options by the dialog last opened: doTransScript sets or clears _npcID, and
 * onSelect passes an option to SocialMgr only while it is set.
 */
#include "Social/MarryMgr.h"

#include "Social/SocialMgr.h"

MarryMgr* MarryMgr::getInstance() {
  static MarryMgr instance;
  return &instance;
}

void MarryMgr::doTransScript(uint32_t npcTypeId, uint32_t scriptId) {
  if (npcTypeId != kNpc) {
    // _npcSID keeps its old value here, because onSelect looks only at _npcID.
    _npcID = 0;
    return;
  }
  _npcSID = scriptId;
  _npcID = kNpc;
}

void MarryMgr::onSelect(int option) {
  if (_npcID == 0) return;
  SocialMgr* social = SocialMgr::getInstance();
  switch (option) {
    case 0:
      social->MalePropose();
      break;
    case 1:
      social->PlayerDivorce();
      break;
    case 2:
      social->GetQbjjReward();
      break;
    default:
      break;
  }
}
