#include "Social/SocialMgr.h"

#include "Base/NeighbourCalls.h"
#include "GameLogic/ManagerSources.h"

namespace {

class SocialRequests : public ManagerSocial {
 public:
  void onAddFriend(unsigned roleId, const std::string& name) override {
    SocialMgr::getInstance()->onAddFriend(roleId, name);
  }
};

}  // namespace

SocialMgr* SocialMgr::getInstance() {
  static SocialMgr manager;
  return &manager;
}

void SocialMgr::CancelCompractice() { noteNeighbourCall("SocialMgr::CancelCompractice"); }

void SocialMgr::onAddFriend(uint32_t roleId, const std::string& name) {
  noteNeighbourCall("SocialMgr::onAddFriend " + std::to_string(roleId) + " [" + name + "]");
}

void SocialMgr::Init() {
  noteNeighbourCall("SocialMgr::Init");
  static SocialRequests requests;
  setManagerSocial(&requests);
}

void SocialMgr::Destroy() {
  noteNeighbourCall("SocialMgr::Destroy");
  setManagerSocial(nullptr);
}

void SocialMgr::InitData() { noteNeighbourCall("SocialMgr::InitData"); }

bool SocialMgr::has_black(uint32_t) const { return false; }
