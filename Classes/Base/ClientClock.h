// The client clock of the network pump (ClientUpdate: milliseconds since
// start, moved by each frame's step), which the cooldown end times use, as
// a narrow interface for the folders below the pump: windows, item slots
// and the double-click check read it. The pump registers itself when it is
// made; until then the clock reads 0, and says so once in the log.
//
// Also the double-click time the map's taps and the windows share.
#pragma once

#include <cstdint>

class ClientClockSource {
 public:
  virtual ~ClientClockSource() = default;
  virtual int64_t clientMillis() const = 0;
};

// Registration, answering the source it replaces; none unregisters. The
// registered object must outlive its use.
const ClientClockSource* setClientClockSource(const ClientClockSource* source);
// Never none: without a registered source, one that reads 0 answers.
const ClientClockSource& clientClockSource();
int64_t clientClockMillis();

// Seconds between the two taps of a double click, until the tuning table's
// "doubleclicktime" row sets it; 0 would make every double click impossible.
constexpr float kDefaultDoubleClickTime = 0.4f;
// The one value (Role::gDoubleClickTime names it for the roles).
extern float g_doubleClickTime;
