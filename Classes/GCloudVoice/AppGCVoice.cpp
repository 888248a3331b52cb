#include "GCloudVoice/AppGCVoice.h"

AppGCVoice* AppGCVoice::getInstance() {
  static AppGCVoice voice;
  return &voice;
}

int AppGCVoice::SetOpenID(const std::string& roleId) {
  m_strOpenID = roleId;
  return 0;
}
