#include "Role/PlayerLook.h"

#include "Base/NeighbourCalls.h"

namespace PlayerLook {

void makeLayers(Role&) { noteNeighbourCall("PlayerLook::makeLayers"); }

void assemble(Role&) { noteNeighbourCall("PlayerLook::assemble"); }

}  // namespace PlayerLook
