// The quests' 14 handlers and the instances' 6 with arbitrary bodies,
// through a real connection to the project's test server. The first byte
// of the input picks the message name, the rest is its body. Nothing may
// be read past a message; whatever came, the states, the progress, the
// map limits and the sweep answer. Every face above the managers records.
#include "FreshStart.h"
#include "GameLogic/InstanceMgr.h"
#include "Task/TaskManager.h"
#include "support/ManagerFaces.h"

namespace {

const char* const kMessages[] = {"NET_SIS_accept_quest",
                                 "NET_SIS_complete_quest",
                                 "NET_SIS_get_role_init_state_complete_quest",
                                 "NET_SIS_get_role_init_state_incomplete_quest",
                                 "NET_SIS_add_quest",
                                 "NET_SIS_delete_quest",
                                 "NET_SIC_Add_Can_Accept_Quest",
                                 "NET_SIS_Del_Can_Accept_Quest",
                                 "NET_SIS_quest_update_kill_creature",
                                 "NET_SIS_quest_update_item",
                                 "NET_SIS_skill_interrupt",
                                 "NET_SIS_interrupt_begin_ride",
                                 "NET_SIS_use_item_interrupt",
                                 "NET_SIS_map_limit",
                                 "NET_SIS_get_saodang_data",
                                 "NET_SIS_instance_saodang",
                                 "NET_SIS_saodang_over",
                                 "NET_SIS_set_instance_data",
                                 "NET_SIS_goto_new_map",
                                 "NET_SIS_enter_instance"};
constexpr size_t kKinds = sizeof kMessages / sizeof kMessages[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  if (size == 0) return 0;
  static testfaces::RecordedFaces faces;
  faces.clear();
  faces.localId = 1;
  faces.registerAll();
  TaskManager* tasks = TaskManager::GetInstance();
  InstanceMgr* instances = InstanceMgr::getInstance();
  tasks->Init();
  instances->Init();

  const fuzz::Bytes body(data + 1, data + size);
  FUZZ_CHECK(
      server.deliver({testserver::message(message_id_crc(kMessages[data[0] % kKinds]), body)}));
  for (const auto& [id, state] : tasks->m_mapTaskState)
    FUZZ_CHECK(tasks->GetTaskState(id) <= TASK_SUBMIT_FINISH);
  for (const auto& [id, doing] : tasks->m_mapTaskDoing) FUZZ_CHECK(tasks->GetTaskDoing(id));
  tasks->UpdateItemTask();
  instances->update(1);
  (void)instances->IsPlayerInInstanceMap();

  tasks->Destroy();
  instances->Destroy();
  instances->m_Index = -1;
  instances->m_YanHuoTimeLeft = -1;
  testfaces::RecordedFaces::unregisterAll();
  fuzz::quietLog().endInput();
  return 0;
}
