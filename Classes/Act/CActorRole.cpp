#include "Act/CActorRole.h"

CActorRole* CActorRole::create() { return engine::create<CActorRole>(); }
