#include "Texture/CZPKDataMgr.h"

CZPKDataMgr* CZPKDataMgr::hInstance() {
  static CZPKDataMgr instance;
  return &instance;
}
