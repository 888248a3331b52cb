// The rows of the map tables: a terrain's base row ("basemap" of the base
// data file), a map's row ("Mapinfo") and a buff row ("Buffer").
#pragma once

#include <string>

#include "DB/stuDBBuffer.h"

struct stdBaseMapInfoDB {
  std::string name;  // the terrain (map copy) name
  int w = 0;         // map size in tiles
  int h = 0;
  int tw = 0;  // tile size in pixels
  int th = 0;
  float fScale = 0;
  std::string md5;  // checksum of the terrain's map data
};

struct stuMapInfoDB {
  unsigned id = 0;
  std::string mapid;  // the map's file name
  int scenemoveinfoid = 0;
  std::string mapname;  // display name
  int maptype = 0;      // not 0: an instance map
  std::string mapquestcontact;
  int plateid = 0;
  std::string mapcopy;  // the terrain shared by a map and its copies
  std::string BGM;
  int raid = 0;       // not 0: riding allowed
  int showother = 0;  // not 0: other players always shown
  int NormalSceneType = 0;
  bool hideMiniMap = false;
};
