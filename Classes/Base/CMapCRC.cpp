// The one cache of the process, made on first use.
#include "Base/CMapCRC.h"

CMapCRC& CMapCRC::intance() {
  static CMapCRC cache;
  return cache;
}
