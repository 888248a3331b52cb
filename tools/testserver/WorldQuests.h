// What the game server's world keeps of a role's quests, and how it
// answers the client's quest requests. Every message is written at its
// offsets (Fields.h). The NPC's dialog (the answer to "NET_SIC_lua_npc")
// is not here.
//
// The requests, as the server does them (a scripted code, `quest code`,
// goes to the next such request; nothing is applied with a code):
// - "NET_SIC_npc_accept_quest": an offered quest becomes one in progress
//   with its count at 0: the answer, then "NET_SIS_Del_Can_Accept_Quest";
//   a quest not offered, or already in progress, is a bad request;
// - "NET_SIC_complete_quest": a quest in progress whose count reached its
//   total is done and gone: the answer; otherwise a bad request;
// - "NET_SIC_delete_quest": a quest in progress given up: the answer; its
//   16 bits are the quest id, unsigned (quest 40000 too);
// - "NET_SIC_buy_loop_quest", "NET_SIC_refresh_biaoche_level": traced.
// "NET_SIS_accept_quest" and "NET_SIS_complete_quest" carry the quest id
// and the code.
//
// A kill of a monster of a quest's target type counts for each quest in
// progress that wants it, up to its total
// ("NET_SIS_quest_update_kill_creature").
//
// The scenario's step lines (after the keyword `quest`):
//
//     quest offer 40000 kill 1003 3   # acceptable ("NET_SIC_Add_Can_Accept_Quest"):
//                               # kill 3 monsters of type 1003, or
//     quest offer 40001 item 3001 2   # collect 2 items of type 3001
//     quest withdraw 40001      # no longer acceptable ("NET_SIS_Del_Can_Accept_Quest")
//     quest collect 40001 2     # the collect count of a quest in progress
//                               # ("NET_SIS_quest_update_item")
//     quest limit 12 1 3        # a map's entries: map, entered, limit ("NET_SIS_map_limit")
//     quest interrupt skill 10001   # a gather of the role's interrupted: by a skill,
//     quest interrupt ride      # by a ride, or
//     quest interrupt item 5001 1001   # by an item's use (serial, type)
//     quest code NET_SIC_complete_quest 5   # the next such request gets the code
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "testserver/WorldInventory.h"

namespace testserver {

struct KeptRole;

struct KeptQuest {
  bool kill = true;     // else a collect quest
  uint32_t target = 0;  // the creature or item type
  int32_t total = 1;
  int32_t count = 0;
};

struct QuestDesk {
  std::map<uint16_t, KeptQuest> offered;
  std::map<uint16_t, KeptQuest> doing;
  std::map<std::string, std::deque<uint32_t>> codes;  // by request: the next ones'
};

// The client's requests answered here.
inline constexpr const char* kQuestRequests[] = {
    "NET_SIC_npc_accept_quest", "NET_SIC_complete_quest",        "NET_SIC_delete_quest",
    "NET_SIC_buy_loop_quest",   "NET_SIC_refresh_biaoche_level",
};
bool isQuestRequest(const std::string& name);

// The answer to the role's request `name`; `refusal` is the world's code
// for it (0: none), before the scenario's own.
void answerQuest(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                 uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines);

// A monster of `typeId` killed by the role.
void countQuestKill(uint32_t typeId, KeptRole& role, Sent& out, std::vector<std::string>& lines);

// A scenario line "quest ...", its words after the keyword.
bool checkQuestLine(const std::vector<std::string>& words, std::string& form);
void actOnQuest(const std::vector<std::string>& words, KeptRole& role, uint32_t roleId, Sent& out,
                std::vector<std::string>& lines);

}  // namespace testserver
