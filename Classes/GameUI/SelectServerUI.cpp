/*
 * Creates the server list layer and records its init and first selection as notes, without
 * selecting anything.
 */
#include "GameUI/SelectServerUI.h"

#include "Base/NeighbourCalls.h"

SelectServerUI* SelectServerUI::create() { return engine::create<SelectServerUI>(); }

bool SelectServerUI::init() {
  noteNeighbourCall("SelectServerUI::init");
  return Layer::init();
}

void SelectServerUI::SetFirstSelect() { noteNeighbourCall("SelectServerUI::SetFirstSelect"); }
