#pragma once

class LoginMgr {
 public:
  static LoginMgr* getInstance();
  static void destroyInstance();

  void open();
  void close();
  bool isLuaLogin() const { return false; }

 private:
  static LoginMgr* m_instance;
};
