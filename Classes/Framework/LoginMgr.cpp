#include "Framework/LoginMgr.h"

#include "Base/NeighbourCalls.h"

LoginMgr* LoginMgr::m_instance = nullptr;

LoginMgr* LoginMgr::getInstance() {
  if (!m_instance) m_instance = new LoginMgr;
  return m_instance;
}

void LoginMgr::destroyInstance() {
  noteNeighbourCall("LoginMgr::destroyInstance");
  delete m_instance;
  m_instance = nullptr;
}

void LoginMgr::open() { noteNeighbourCall("LoginMgr::open"); }

void LoginMgr::close() { noteNeighbourCall("LoginMgr::close"); }
