// What the game server's world sends of the role's growth systems and of
// its common notices, as scenario step lines; nothing is kept and no
// request is answered. Every message is written at its offsets.
//
// The step lines (`growth` and then):
//   report [xf N] [xfvalue N] [shenwei N] [gongxun N] [soul N]
//          [jinghua A B C D E] [slot POS SOUL STRENGTHEN]... [for ID]
//                               # the periodic growth report
//                               # ("NET_SIS_role_extern_value"): the five
//                               # values, the five JingHua amounts and up
//                               # to 20 slots' levels; for the role unless
//                               # `for` names another id
//   result xf|wings|sw|qh|strengthen|lingbao CODE [value N] [for ID]
//                               # an upgrade's result; `value` is the heart
//                               # method's id, the ShenWei id or the slot
//   error CODE                  # "NET_SIS_common_error"
//   errortext TEXT              # "NET_SIS_common_error_string": the rest of
//   switch TEXT                 # the line in GBK (at most 511 bytes);
//                               # "NET_SIS_common_switch_string" the same
//   bottom [TEXT]               # "NET_SIS_left_bottom_string": the rest of
//                               # the line, at most 255 units (none: empty)
//   extend ROLE TEXT VALUE [TEXT VALUE]...
//                               # "NET_SIS_role_strdw_extern_data" for the
//                               # role (`role`) or an id: up to 100 pairs,
//                               # each text at most 31 units
//
// Words are joined by one space; `#` starts a comment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testserver/WorldInventory.h"

namespace testserver {

// Checked as the scenario loads (false with the line's form in `form`),
// then acted on when its step is due, in the messages to send.
bool checkGrowthLine(const std::vector<std::string>& words, std::string& form);
void actOnGrowth(const std::vector<std::string>& words, uint32_t roleId, Sent& out,
                 std::vector<std::string>& lines);

}  // namespace testserver
