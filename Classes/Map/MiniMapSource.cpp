// The registered mini-map source.
#include "Map/MiniMapSource.h"

namespace {

MiniMapSource* g_source = nullptr;

}  // namespace

void setMiniMapSource(MiniMapSource* source) { g_source = source; }

MiniMapSource* miniMapSource() { return g_source; }
