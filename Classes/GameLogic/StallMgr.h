// The stall manager, as far as the world and the roles call it so far:
// each call is noted for the tests; it opens no stall yet.
#pragma once

#include <cstdint>
#include <string>

class StallMgr {
 public:
  static StallMgr* getInstance();

  // Life-cycle calls of the world: noted, and nothing else yet.
  void Init();
  void Destroy();
  void Reset();

  void update(float dt);
  // The stall title to show for the stall about to open.
  void SetPlayerStallTitle(const std::string& name);
  // Asks the server for a seller's stall goods.
  void GetAllGoodsFromSeller(uint32_t roleId);
  // Queues the seller for the next stall title request.
  void getStallName(unsigned roleId);
};
