#include "Effect/CEffectDoor.h"

#include "Base/NeighbourCalls.h"

namespace {

void noteLoad(const char* what, const std::string& name) {
  if (!name.empty()) noteNeighbourCall(std::string("CEffectDoor::") + what + " " + name);
}

}  // namespace

void CEffectDoor::loadOpen(const std::string& name) { noteLoad("loadOpen", name); }

void CEffectDoor::loadClose(const std::string& name) { noteLoad("loadClose", name); }

void CEffectDoor::loadOpened(const std::string& name) { noteLoad("loadOpened", name); }

void CEffectDoor::loadClosed(const std::string& name) { noteLoad("loadClosed", name); }

void CEffectDoor::updateLocal(const CCMapPoint& tile) {
  noteNeighbourCall("CEffectDoor::updateLocal " + std::to_string(tile._X) + "," +
                    std::to_string(tile._Y));
}
