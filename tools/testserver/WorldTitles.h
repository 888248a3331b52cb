// What the game server's world keeps of a role's titles, and how it
// answers the client's title requests. The role block lists the titles
// the role owns, each with its state (0 owned, 1 worn and shown, 2 worn
// and hidden) and time; without any title line the world answers no title
// request. The title request gets the kept list (for the connection's
// role); wearing a title it owns makes it the one worn and shown (any
// other worn one goes back to owned), taking off the worn one leaves it
// owned, showing or hiding the worn one sets its state 1 or 2, and buying
// a title the role does not own adds it (told with "NET_SIS_net_titles"
// before the answer). A request that cannot be applied gets code 1
// (kBadRequest) and changes nothing; a refused one (the scenario's code)
// gets that code, and a refused list holds no title.
//
// The role block's lines and the step lines (`title` and then):
//   title 101 state 1 time 3600   # an owned title (state 0, time 0 when
//                                 # not given)
//   title add 105 time 600        # the role gains a title
//   title delete role 105         # a title of the role, or of a player in
//   title delete 9001 105         # view, is deleted
//   title change 9001 105 shown   # a player's (or the role's) worn title
//   title change role 105 hidden  # is broadcast, shown or hidden
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "testserver/WorldInventory.h"

namespace testserver {

struct KeptRole;

struct KeptTitle {
  uint32_t time = 0;
  uint32_t state = 0;
};

// The role's titles by id.
using TitleDesk = std::map<uint32_t, KeptTitle>;

// The client's requests answered here.
bool isTitleRequest(const std::string& name);

// The answer to the role's request `name`; `refusal` is the scenario's
// code for it (0: none). `lines` get what was done, for the traces.
void answerTitle(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                 uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines);

// A role block's line "title ID [state S] [time T]", its words after the
// keyword; false when it does not read.
bool readOwnedTitle(const std::vector<std::string>& words, uint32_t& id, KeptTitle& title);

// A step line "title ...", its words after the keyword: checked as the
// scenario loads (false with the line's form in `form`), then acted on
// when its step is due.
bool checkTitleLine(const std::vector<std::string>& words, std::string& form);
void actOnTitle(const std::vector<std::string>& words, KeptRole& role, uint32_t roleId, Sent& out,
                std::vector<std::string>& lines);

// The role's list, as the world writes it.
Named titleList(uint32_t code, uint32_t roleId, const TitleDesk& titles);

}  // namespace testserver
