#include "Act/CActorRole.h"

#include "Base/NeighbourCalls.h"

CActorRole* CActorRole::create() { return engine::create<CActorRole>(); }

void CActorRole::onRoleStandUpdata(float) { noteNeighbourCall("CActorRole::onRoleStandUpdata"); }
