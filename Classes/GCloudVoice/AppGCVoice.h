// The voice service, as far as role selection uses it so far: the open id
// under which the chosen role speaks, "0" until a role is chosen.
#pragma once

#include <string>

class AppGCVoice {
 public:
  static AppGCVoice* getInstance();

  int SetOpenID(const std::string& roleId);
  const std::string& getOpenID() const { return m_strOpenID; }

  AppGCVoice(const AppGCVoice&) = delete;
  AppGCVoice& operator=(const AppGCVoice&) = delete;

 private:
  AppGCVoice() = default;

  std::string m_strOpenID = "0";
};
