// The role's colour on its body actors and its touch rectangles.
#include <algorithm>
#include <iterator>

#include "Act/CActorRole.h"
#include "Role/Role.h"

void Role::setRoleColor(const engine::Color3B& colour) {
  for (CActorRole* actor : _pActorBody)
    if (actor) actor->setColor(colour);
}

void Role::setRoleBound(const engine::Rect (&bounds)[8]) {
  std::copy(std::begin(bounds), std::end(bounds), std::begin(_rcBound));
}
