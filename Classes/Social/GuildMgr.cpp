#include "Social/GuildMgr.h"

#include <string>

#include "Base/NeighbourCalls.h"

GuildMgr* GuildMgr::getInstance() {
  static GuildMgr instance;
  return &instance;
}

void GuildMgr::init() { noteNeighbourCall("GuildMgr::init"); }

void GuildMgr::destroy() { noteNeighbourCall("GuildMgr::destroy"); }

void GuildMgr::initData() { noteNeighbourCall("GuildMgr::initData"); }

void GuildMgr::sendCastleDataRequest() { noteNeighbourCall("GuildMgr::sendCastleDataRequest"); }

void GuildMgr::clearAlliaList() { noteNeighbourCall("GuildMgr::clearAlliaList"); }

void GuildMgr::AddAlliaListInfo(const AlliaListInfo& info) {
  noteNeighbourCall("GuildMgr::AddAlliaListInfo " + std::to_string(info.id) + " " +
                    std::to_string(info.duration) + " " + info.name);
}
