// The mail manager, as far as role selection binds it so far: the note of
// unread mail that the game server may send before the world opens. Its
// calls are noted for the tests; it keeps and shows no mail yet.
#pragma once

#include "Base/s_net_cmd.h"

class EmailMgr {
 public:
  static EmailMgr* getInstance();

  // Life-cycle calls of the world: noted, and nothing else yet.
  void Init();
  void Destroy();
  void Reset();

  // "NET_SIS_inform_noread_mail": unread mail is waiting.
  unsigned int onNoreadMail(s_net_cmd* cmd);

  EmailMgr(const EmailMgr&) = delete;
  EmailMgr& operator=(const EmailMgr&) = delete;

 private:
  EmailMgr() = default;
};
