// The chat manager, as far as the world manager calls it so far: its life-cycle
// calls, each noted for the tests; it does nothing else yet.
#pragma once

class ChatMgr {
 public:
  static ChatMgr* getInstance();

  void Init();
  void Destroy();

  ChatMgr(const ChatMgr&) = delete;
  ChatMgr& operator=(const ChatMgr&) = delete;

 private:
  ChatMgr() = default;
};
