// The NPC shop, as far as the local player opens it so far: the talk with
// an NPC's shop. No shop is shown yet: each call is noted.
#pragma once

class ShopMgr {
 public:
  static ShopMgr* getInstance();

  void onNpcTalk(unsigned npcTypeId, unsigned npcId);

  ShopMgr(const ShopMgr&) = delete;
  ShopMgr& operator=(const ShopMgr&) = delete;

 private:
  ShopMgr() = default;
};
