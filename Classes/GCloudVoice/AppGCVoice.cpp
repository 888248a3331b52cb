#include "GCloudVoice/AppGCVoice.h"

AppGCVoice* AppGCVoice::getInstance() {
  static AppGCVoice instance;
  return &instance;
}
