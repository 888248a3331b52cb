// The goods-name manager, as far as the world manager calls it so far: its life-cycle
// calls, each noted for the tests; it does nothing else yet.
#pragma once

class GoodsNameManager {
 public:
  static GoodsNameManager* getInstance();

  void Init();
  void Reset();

  GoodsNameManager(const GoodsNameManager&) = delete;
  GoodsNameManager& operator=(const GoodsNameManager&) = delete;

 private:
  GoodsNameManager() = default;
};
