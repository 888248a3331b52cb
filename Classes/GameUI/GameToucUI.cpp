#include "GameUI/GameToucUI.h"

#include "Base/NeighbourCalls.h"

GameToucUI* GameToucUI::create() {
  noteNeighbourCall("GameToucUI::create");
  return engine::create<GameToucUI>();
}

void GameToucUI::SetName(const std::string& name) {
  noteNeighbourCall("GameToucUI::SetName " + name);
}
