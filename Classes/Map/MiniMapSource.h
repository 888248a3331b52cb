// What a map node needs of the mini maps, as one narrow interface that the
// mini maps' owner implements and the application registers at start-up:
// start loading a terrain's mini-map picture. Until one is registered a
// map shows no mini map. Main thread only.
#pragma once

#include <string>

class MiniMapSource {
 public:
  virtual ~MiniMapSource() = default;
  // Starts loading the picture of the terrain named by its map copy name.
  virtual void loadMiniMap(const std::string& mapCopy) = 0;
};

// Registration; nullptr unregisters. The source must outlive its use.
void setMiniMapSource(MiniMapSource* source);
MiniMapSource* miniMapSource();
