// The voice service, as far as role selection and the local player use it
// so far: the open id under which the chosen role speaks ("0" until a role
// is chosen), and the poll through which the voice engine delivers its
// callbacks on the main thread. Recording, uploading and playing are not
// built yet: a poll is only counted.
#pragma once

#include <string>

class AppGCVoice {
 public:
  static AppGCVoice* getInstance();

  int SetOpenID(const std::string& roleId);
  const std::string& getOpenID() const { return m_strOpenID; }
  void DoPoll() { ++m_polls; }

  int m_polls = 0;

  AppGCVoice(const AppGCVoice&) = delete;
  AppGCVoice& operator=(const AppGCVoice&) = delete;

 private:
  AppGCVoice() = default;

  std::string m_strOpenID = "0";
};
