// The skill book's twelve handlers with arbitrary bodies, through a real
// connection to the project's test server. The first byte of the input
// picks the message name, the rest is its body. Nothing may be read past a
// message or one of its records, and no wire value may reach a conversion
// it overflows. The book holds a few learned skills (one locked, one
// cooling, one not usable) whose rows cover the kinds the handlers treat
// apart; the roles in view are the local player and a standing monster, so
// that casts reach the caster's state machine. Each input meets a new role
// manager, director and Lua state (FreshStart.h).
#include "FreshStart.h"
#include "FuzzRoles.h"
#include "GameLogic/SkillManager.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayer.h"
#include "Role/Monster.h"
#include "Role/RoleManager.h"
#include "Role/RoleStates.h"
#include "support/SkillBook.h"

namespace {

constexpr const char* kNames[] = {
    "NET_SIS_get_role_init_state_skill",
    "NET_SIS_get_role_init_state_skill_ex",
    "NET_SIS_add_skill",
    "NET_SIS_add_skill_ex",
    "NET_SIS_remove_skill",
    "NET_SIS_update_skill",
    "NET_SIS_update_skill_ex",
    "NET_SIS_level_up_skill",
    "NET_SIS_follow_creature_change",
    "NET_SIS_stop_pet_move",
    "NET_SIS_skill",
    "NET_SIS_start_skill_cooldwon",
};
constexpr size_t kKinds = sizeof kNames / sizeof kNames[0];
static_assert(kKinds == 12);

constexpr uint32_t kLocal = 1;
constexpr uint32_t kMonster = 1000000005;

// Rows of each kind the handlers tell apart, and two levels of one type.
void enterRows() {
  const auto add = [](int id, int warrior, int target, int replace, int readyMs) {
    SkillTypeData r = testskills::row(id);
    r.iCD = 1500;
    r._warriorType = warrior;
    r.iSkillTarget = target;
    r.iReplace = replace;
    r.iReadyTime = readyMs;
    testskills::addSkillType(r);
  };
  add(101, 0, 0, -1, 0);
  add(1010201, 0, 0, -1, 0);
  add(1010202, 0, 0, -1, 0);
  add(1010501, ESWT_Blaze, 0, -1, 0);
  add(1011001, ESWT_Charge, TARGET_FaceDash, -1, 0);
  add(1020301, 0, TARGET_Buffer, -1, 0);
  add(1020501, 0, 0, 10206, 0);
  add(1020601, 0, 0, 10205, 0);
  add(1030201, 0, 0, -1, 0);
  add(1030301, 0, 0, -1, 0);
  add(1030701, 0, 0, -1, 0);
  add(90401, 0, 0, -1, 3000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  if (size == 0) return 0;
  static fuzz::RoleScene world;
  static fuzz::FlatRoleMap map;
  RoleManager* roles = fuzz::freshRoles(world, map, kLocal);
  LocalPlayer* local = roles->getLocalPlayer();
  local->setAttribute(ERA_ROLETYPE, 2);
  local->setAttribute(ERA_MP, 100);
  Monster* monster = roles->newMonster();
  monster->initBloodUi();
  monster->_id = kMonster;
  monster->initFsm();
  monster->loadAnimate(0);
  monster->getStateMachine()->SetCurrentState(RoleStateStand::getInstance());
  roles->AddRole(monster);

  SkillManager* skills = SkillManager::getInstance();
  testskills::forgetBook();
  enterRows();
  skills->init();
  for (int id : {1010201, 1010501, 1011001, 1020301, 1020501, 1030301, 90401})
    skills->addSkill(id, true);
  skills->addSkill(1030201, false);
  skills->useSkill(1010201, true);
  skills->useSkill(1010501, false);

  const fuzz::Bytes body(data + 1, data + size);
  FUZZ_CHECK(server.deliver({testserver::message(message_id_crc(kNames[data[0] % kKinds]), body)}));
  skills->update(0.1f);
  roles->update(0.1f);
  engine::Director::getInstance()->tick(0.1f);

  skills->destroy();
  testskills::forgetBook();
  fuzz::endRoles();
  fuzz::quietLog().endInput();
  return 0;
}
