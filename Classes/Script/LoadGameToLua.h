#pragma once

class LoadGameToLua {
 public:
  static LoadGameToLua* getInstance();

  void Init();
};
