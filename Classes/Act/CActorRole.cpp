#include "Act/CActorRole.h"

#include "Base/NeighbourCalls.h"

void CActorRole::onRoleStandUpdata(float) { noteNeighbourCall("CActorRole::onRoleStandUpdata"); }
