#include "GameUI/CTouchFinger.h"

#include "Base/NeighbourCalls.h"

void CTouchFinger::Active() { noteNeighbourCall("CTouchFinger::Active"); }

void CTouchFinger::Inactive() { noteNeighbourCall("CTouchFinger::Inactive"); }
