// What the game server's world keeps of a role's instances, and how it
// answers the client's instance requests. Every message is written at its
// offsets (Fields.h). The map change into an instance map and back out is
// the scenario's own step (`map ...`) waiting on the request.
//
// The requests, as the server does them (a scripted code, `instance code`,
// goes to the next such request):
// - "NET_SIC_posthouse": "NET_SIS_enter_instance" with the time limit and
//   the crossing rules kept, and the code;
// - "NET_SIC_instance_saodang": a sweep begun: the answer with its index
//   and code, then (code 0) "NET_SIS_get_saodang_data" with the index and
//   the begin time kept; a second sweep while one runs is a bad request;
// - "NET_SIC_saodang_over": the sweep ended: "NET_SIS_saodang_over" (a bad
//   request without one running);
// - "NET_SIS_initiative_leave_map" (so named by the client): traced.
//
// The scenario's step lines (after the keyword `instance`):
//
//     instance limit 1800       # the next entries' time limit in seconds
//     instance cross 1 0        # the next entries' crossing rules: people, monsters
//     instance begin 123456     # the next sweeps' begin time (a packed server time)
//     instance data 3           # the role's instance data ("NET_SIS_set_instance_data")
//     instance code NET_SIC_posthouse 16   # the next such request gets the code
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "testserver/WorldInventory.h"

namespace testserver {

struct KeptRole;

struct InstanceDesk {
  uint32_t timeLimit = 0;
  int32_t crossPeople = 0;
  int32_t crossMonster = 0;
  uint32_t sweepBegin = 0;
  bool sweeping = false;
  std::map<std::string, std::deque<uint32_t>> codes;  // by request: the next ones'
};

inline constexpr const char* kInstanceRequests[] = {
    "NET_SIC_posthouse",
    "NET_SIC_instance_saodang",
    "NET_SIC_saodang_over",
    "NET_SIS_initiative_leave_map",
};
bool isInstanceRequest(const std::string& name);

void answerInstance(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                    uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines);

bool checkInstanceLine(const std::vector<std::string>& words, std::string& form);
void actOnInstance(const std::vector<std::string>& words, KeptRole& role, uint32_t roleId,
                   Sent& out, std::vector<std::string>& lines);

}  // namespace testserver
