// What the item rules need from the role manager, as a narrow interface
// the role manager implements and registers; the script host reads the
// local player through it too. Until one is registered there is no local
// player, so the rules answer false or empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The local player as the rules and the script host see it.
struct LocalPlayerFacts {
  int64_t roleClass = 0;  // the class attribute: 1, 2 or 3
  int roleType = 0;       // 0, 2, 4 male warrior, mage, taoist; 1, 3, 5 female
  uint32_t id = 0;        // the role id
  int level = 0;
  std::string name;  // UTF-8
};

class LocalPlayerSource {
 public:
  virtual ~LocalPlayerSource() = default;
  // None while there is no local player.
  virtual std::optional<LocalPlayerFacts> localPlayer() const = 0;
};

// Registration; none unregisters. The registered object must outlive its use.
void setLocalPlayerSource(const LocalPlayerSource* source);
// Never none: without a registered source, an empty one answers.
const LocalPlayerSource& localPlayerSource();
