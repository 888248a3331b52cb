// The registered mini-map source.
#include "Map/MiniMapSource.h"

#include "Base/MissingSource.h"

namespace {

MiniMapSource* g_source = nullptr;

MissingSource g_missing("MiniMapSource", "a map shows no mini map");

}  // namespace

void setMiniMapSource(MiniMapSource* source) {
  g_source = source;
  g_missing.rearm();
}

MiniMapSource* miniMapSource() {
  if (!g_source) g_missing.note();
  return g_source;
}
