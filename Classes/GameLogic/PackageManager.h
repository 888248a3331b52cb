// The item manager, as far as the shell and the role selection use it so
// far: its teardown, the account's recharge total and the role errors'
// texts.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class PackageManager {
 public:
  static PackageManager* getInstance();

  void destroy();
  // The text of a role error code from the table "RoleError", kept once
  // looked up; empty when the table has no such code.
  std::string getMSG(int code);

  int64_t _totalChargeYuanBao = 0;

 private:
  std::map<int, std::string> m_roleErrors;
};
