/*
 * Checks that key and value both survive the config file's line format before setting the text in
 * section "general"; a refusal logs the key but not the value, and flushing is left to callers.
 */
#include "GameUI/FrontEnd/FrontEndConfig.h"

#include "Base/ClientCfg.h"
#include "platform/android/Log.h"

bool isStorableConfigText(const std::string& text) {
  return text.find_first_of("[]=\r\n") == std::string::npos;
}

bool storeGeneralText(const std::string& key, const std::string& value) {
  if (!isStorableConfigText(value) || !isStorableConfigText(key)) {
    android::log_print(android::LogPriority::Warn, "FrontEnd",
                       "ClientConfig.cfg: \"%s\" not stored, its text cannot be kept whole",
                       key.c_str());
    return false;
  }
  ClientCfg::getInstance()->setString("general", key, value);
  return true;
}
