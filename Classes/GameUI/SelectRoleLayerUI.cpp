/*
 * Creates the role selection layer and notes each init before the base layer's own.
 */
#include "GameUI/SelectRoleLayerUI.h"

#include "Base/NeighbourCalls.h"

SelectRoleLayerUI* SelectRoleLayerUI::create() { return engine::create<SelectRoleLayerUI>(); }

bool SelectRoleLayerUI::init() {
  noteNeighbourCall("SelectRoleLayerUI::init");
  return Layer::init();
}
