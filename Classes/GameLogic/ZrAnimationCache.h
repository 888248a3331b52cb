// The animation cache: owner of the loader threads, the resource index and
// the animation tables. This part keeps the selected server's id, which the
// custom resource folder, the package paths and the per-server updates use.
#pragma once

#include <mutex>
#include <string>

class ZrAnimationCache {
 public:
  static ZrAnimationCache* getInstance();

  // A server id is decimal digits only, at most 9 of them, and at least 1:
  // it becomes a folder name and a number, so nothing else is accepted.
  static bool isValidServerID(const std::string& text);

  // Stores the id when it is valid; otherwise keeps the old one.
  void setServerID(const std::string& text);
  // The stored id; empty until one was set.
  std::string getServerID() const;

  ZrAnimationCache(const ZrAnimationCache&) = delete;
  ZrAnimationCache& operator=(const ZrAnimationCache&) = delete;

 private:
  ZrAnimationCache() = default;

  mutable std::mutex m_mutexServer;  // loader threads read the id too
  std::string _strServerID;
};
