#include "Framework/SelectRoleMgr.h"

#include "Base/NeighbourCalls.h"

SelectRoleMgr* SelectRoleMgr::m_instance = nullptr;

SelectRoleMgr* SelectRoleMgr::getInstance() {
  if (!m_instance) m_instance = new SelectRoleMgr;
  return m_instance;
}

void SelectRoleMgr::destroyInstance() {
  noteNeighbourCall("SelectRoleMgr::destroyInstance");
  delete m_instance;
  m_instance = nullptr;
}

void SelectRoleMgr::open() { noteNeighbourCall("SelectRoleMgr::open"); }

void SelectRoleMgr::close() { noteNeighbourCall("SelectRoleMgr::close"); }

void SelectRoleMgr::onBackToLogin() { noteNeighbourCall("SelectRoleMgr::onBackToLogin"); }
