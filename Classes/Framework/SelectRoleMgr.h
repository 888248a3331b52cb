#pragma once

class SelectRoleMgr {
 public:
  static SelectRoleMgr* getInstance();
  static void destroyInstance();

  void open();
  void close();
  void onBackToLogin();

 private:
  static SelectRoleMgr* m_instance;
};
