// The game's bindings for the scripts, as far as the world starts them so
// far: the start is noted for the tests; it binds nothing yet.
#pragma once

class LoadGameToLua {
 public:
  static LoadGameToLua* getInstance();

  void Init();
};
