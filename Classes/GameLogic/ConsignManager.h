// The consignment shop manager, as far as the world manager calls it so far: its life-cycle
// calls, each noted for the tests; it does nothing else yet.
#pragma once

class ConsignManager {
 public:
  static ConsignManager* getInstance();

  void Init();
  void Destroy();
  void Reset();

  ConsignManager(const ConsignManager&) = delete;
  ConsignManager& operator=(const ConsignManager&) = delete;

 private:
  ConsignManager() = default;
};
