#include "Social/SocialMgr.h"

SocialMgr* SocialMgr::getInstance() {
  static SocialMgr manager;
  return &manager;
}
