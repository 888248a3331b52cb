#include "Base/CMapCRC.h"

CMapCRC& CMapCRC::intance() {
  static CMapCRC cache;
  return cache;
}
