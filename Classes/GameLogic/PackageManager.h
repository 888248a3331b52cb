#pragma once

#include <cstdint>

class PackageManager {
 public:
  static PackageManager* getInstance();

  void destroy();

  int64_t _totalChargeYuanBao = 0;
};
