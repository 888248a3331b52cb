#include "Email/EmailMgr.h"

#include "Base/NeighbourCalls.h"

EmailMgr* EmailMgr::getInstance() {
  static EmailMgr manager;
  return &manager;
}

unsigned int EmailMgr::onNoreadMail(s_net_cmd*) {
  noteNeighbourCall("EmailMgr::onNoreadMail");
  return 0;
}
