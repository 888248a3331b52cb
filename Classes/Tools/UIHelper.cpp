#include "Tools/UIHelper.h"

#include "Base/NeighbourCalls.h"

void SetSceneGray(bool gray) {
  noteNeighbourCall(gray ? "SetSceneGray(true)" : "SetSceneGray(false)");
}
