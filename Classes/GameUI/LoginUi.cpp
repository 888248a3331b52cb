#include "GameUI/LoginUi.h"

#include "Base/NeighbourCalls.h"

LoginUi* LoginUi::create() { return engine::create<LoginUi>(); }

bool LoginUi::init() {
  noteNeighbourCall("LoginUi::init");
  return Layer::init();
}
