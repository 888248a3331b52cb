/*
 * Gives a role its picture layers and fills them. makeLayers adds the missing nodes and assemble
 * then puts an actor on each node and loads a file into it, so makeLayers has to run first: a slot
 * without a node gets no actor, and its load is skipped silently. Both record their results in the
 * role's slot arrays and pass over slots already filled, so either can run again when the look
 * changes.
 */
#include "Role/PlayerLook.h"

#include <string>

#include "Act/CActorRole.h"
#include "GameLogic/PackageManager.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/Role.h"
#include "platform/engine/nodes/Node.h"

namespace PlayerLook {

namespace {

struct Layer {
  Role::emRoleBody slot;
  int z;
};
// Three slots share RZN_BODY, so their z value alone does not order them; the row order here is
// the order in which they are added.
constexpr Layer kLayers[] = {{Role::RO_Body, RZN_BODY},         {Role::RO_BodySimple, RZN_BODY},
                             {Role::RO_Head, RZN_Head},         {Role::RO_Weapon, RZN_WEAPONFRONT},
                             {Role::Ro_Shield, RZN_WEAPONBACK}, {Role::RO_Wing, RZN_BODY},
                             {Role::RO_Cloak, RZN_CloakFront},  {Role::RO_Ride, RZN_Ride}};

constexpr unsigned kManOnFootRow = 100;
constexpr unsigned kWomanOnFootRow = 101;
constexpr float kLayerLift = 20;

std::string bodyFile(Role& role, bool woman, bool rider) {
  std::string file = role.getDisplayFile(role._displayAttrId[PDA_Body], woman, rider);
  if (file.empty()) {
    if (rider)
      file = woman ? Role::gStrRoleRiderW : Role::gStrRoleRiderM;
    else
      file = woman ? Role::gStrRoleLuotiW : Role::gStrRoleLuotiM;
  }
  // The built-in names can be empty too, hence this last lookup. It still passes the rider flag,
  // so the row also serves a mounted role, and its result is returned even when empty.
  if (file.empty())
    file = role.getDisplayFile(woman ? kWomanOnFootRow : kManOnFootRow, woman, rider);
  return file;
}

// The first id that is set decides: a hat whose lookup gives no file does not fall through to the
// head or the hair.
std::string headFile(Role& role, bool woman, bool rider) {
  if (role._isShowFashion) return {};
  if (const uint64_t hat = role._displayAttrId[PDA_BambooHat])
    return role.getDisplayFile(hat, woman, rider);
  if (const uint64_t head = role._displayAttrId[PDA_Head])
    return role.getDisplayFile(head, woman, rider);
  const auto hair = static_cast<int>(role.getAttribute(ERA_Hair));
  // Hair ids start at 1; 0 or less gives an empty name without asking for a record.
  if (hair < 1) return {};
  const stuHumanOrgan& organ = PackageManager::getInstance()->getHumanOrgan(hair);
  return rider ? organ.RideView : organ.view;
}

void makeActors(Role& role) {
  for (int slot = 0; slot < Role::RO_Max; ++slot) {
    engine::Node* layer = role._pSpriteBody[slot];
    if (role._pActorBody[slot] || !layer) continue;
    CActorPlayer* actor = CActorPlayer::create();
    if (!actor) continue;
    layer->addChild(actor);
    // The lift goes on the layer, not on the actor, and is set just once, when the slot gets its
    // actor.
    layer->setPosition(0, kLayerLift);
    role._pActorBody[slot] = actor;
  }
}

// An empty name is passed on to the actor rather than skipped.
void load(Role& role, Role::emRoleBody slot, const std::string& file) {
  if (CActorRole* actor = role._pActorBody[slot]) actor->loadActor(file);
}

}  // namespace

// Held by the role node alone from the start, as the role holds its node:
// a role built where no autorelease pool drains leaves nothing behind.
void makeLayers(Role& role) {
  for (const Layer& layer : kLayers) {
    if (role._pSpriteBody[layer.slot]) continue;
    auto* node = new engine::Node();
    node->init();
    role.getNode()->addChild(node, layer.z);
    // addChild has taken its own reference, so this drops the one from new; releasing before
    // addChild would destroy the node. The slot array holds a plain pointer.
    node->release();
    role._pSpriteBody[layer.slot] = node;
  }
}

void assemble(Role& role) {
  role._isAniLoaded = role._bNewTexture = role._bLoadTexture = true;
  if (RoleHeadBloodUi* bar = role.getHeadBloodUi()) {
    bar->showHPProgress(true);
    bar->setVisible(false);
  }
  const bool rider = role.isRider();
  const bool woman = role.getAttribute(ERA_SEX) == 0;
  if (rider)
    role._bodySimpleAnimFile = woman ? Role::gStrRoleRiderSimpleW : Role::gStrRoleRiderSimpleM;
  else
    role._bodySimpleAnimFile = woman ? Role::gStrRoleSimpleW : Role::gStrRoleSimpleM;
  const auto display = [&](ePlayerDisplayAttr at) {
    return role.getDisplayFile(role._displayAttrId[at], woman, rider);
  };
  makeActors(role);
  // The simplified body is hidden here but still loaded below.
  if (engine::Node* simple = role._pSpriteBody[Role::RO_BodySimple]) simple->setVisible(false);
  load(role, Role::RO_Body, bodyFile(role, woman, rider));
  load(role, Role::RO_BodySimple, role._bodySimpleAnimFile);
  load(role, Role::RO_Weapon, display(PDA_Weapon));
  load(role, Role::RO_Wing, display(PDA_Wing));
  load(role, Role::RO_Head, headFile(role, woman, rider));
  load(role, Role::RO_Cloak, display(PDA_Cloak));
  load(role, Role::Ro_Shield, display(PDA_Shield));
  if (CActorRole* mount = role._pActorBody[Role::RO_Ride]) {
    // The mount's file is looked up with both flags false, so it does not vary with the rider's
    // sex.
    mount->loadActor(rider ? role.getDisplayFile(role._displayAttrId[PDA_Ride], false, false)
                           : std::string());
    mount->setVisible(rider);
  }
}

}  // namespace PlayerLook
