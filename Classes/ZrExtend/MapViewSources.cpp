// The registered sources of the map views.
#include "ZrExtend/MapViewSources.h"

#include <charconv>
#include <cmath>

#include "Base/MissingSource.h"

namespace {

// Neither source is owned here: nothing in this code deletes them, and null stands for no
// registered source.
const MapViewMaps* g_maps = nullptr;
MapViewRoles* g_roles = nullptr;

MissingSource g_missingMaps("MapViewMaps", "the map views show no map");
MissingSource g_missingRoles("MapViewRoles", "the map views have no local player");

}  // namespace

void setMapViewMaps(const MapViewMaps* maps) {
  g_maps = maps;
  // Rearmed on each registration, null included, so the notice starts afresh whenever the source
  // changes.
  g_missingMaps.rearm();
}

void setMapViewRoles(MapViewRoles* roles) {
  g_roles = roles;
  g_missingRoles.rearm();
}

const MapViewMaps* mapViewMaps() {
  if (!g_maps) g_missingMaps.note();
  return g_maps;
}

MapViewRoles* mapViewRoles() {
  if (!g_roles) g_missingRoles.note();
  return g_roles;
}

namespace {

// One integer at `at`, skipping leading blanks as scanf does.
bool readInt(const char*& at, const char* end, int& value) {
  while (at < end && (*at == ' ' || *at == '\t')) ++at;
  // from_chars takes a minus sign but no plus, so a plus is stepped over by hand.
  if (at < end && *at == '+') ++at;
  auto [next, error] = std::from_chars(at, end, value);
  if (error != std::errc()) return false;
  at = next;
  return true;
}

}  // namespace

// "{12,-7}" gives (12, -7) and "{12;5}" gives (12, 0). The closing brace is not looked at.
engine::Vec2 mapViewOffset(const std::string& text) {
  const char* at = text.data();
  const char* end = at + text.size();
  int x = 0;
  int y = 0;
  // As a scan would: what was read before the first mismatch stays.
  if (at == end || *at++ != '{' || !readInt(at, end, x)) return engine::Vec2(0, 0);
  if (at == end || *at++ != ',' || !readInt(at, end, y)) y = 0;
  return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

std::string mapViewTileText(const CCMapPoint& tile, float height, const char* separator) {
  const double row = std::trunc(static_cast<double>(height) - tile._Y);
  // Casting a NaN or an infinite row to an integer is undefined, so those show row 0. With height
  // 100 and _Y 30 the row is 70.
  const long long shown = std::isfinite(row) ? static_cast<long long>(row) : 0;
  return std::to_string(tile._X) + separator + std::to_string(shown);
}
