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

void EmailMgr::Init() { noteNeighbourCall("EmailMgr::Init"); }

void EmailMgr::Destroy() { noteNeighbourCall("EmailMgr::Destroy"); }

void EmailMgr::Reset() { noteNeighbourCall("EmailMgr::Reset"); }
