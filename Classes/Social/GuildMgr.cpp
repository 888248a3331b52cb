#include "Social/GuildMgr.h"

#include "Base/NeighbourCalls.h"

GuildMgr* GuildMgr::getInstance() {
  static GuildMgr instance;
  return &instance;
}

void GuildMgr::init() { noteNeighbourCall("GuildMgr::init"); }

void GuildMgr::destroy() { noteNeighbourCall("GuildMgr::destroy"); }

void GuildMgr::initData() { noteNeighbourCall("GuildMgr::initData"); }

void GuildMgr::sendCastleDataRequest() { noteNeighbourCall("GuildMgr::sendCastleDataRequest"); }
