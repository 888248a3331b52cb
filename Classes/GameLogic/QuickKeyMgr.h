/*
 * Declares a class reached through one shared instance and its init.
 */
#pragma once

class QuickKeyMgr {
 public:
  static QuickKeyMgr* getInstance();

  void init();
};
