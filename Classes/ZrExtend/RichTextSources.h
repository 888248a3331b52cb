// What the rich text and its links need of the roles and of the maps, as
// two narrow interfaces that the role manager and the map manager
// implement and register (both stand above the widget library). Until one
// is registered there is no local player, so live values show nothing and
// walks go nowhere; every creature record is empty and no map has a file
// name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Base/CCMapPoint.h"

// The fields of a creature record the links (and the NPC function
// service) read.
struct LinkCreature {
  std::string creatureName;
  std::string mapname;
  int32_t xpos = 0;
  int32_t ypos = 0;
  int32_t funtype = 0;  // an NPC's function type, its id and open flag
  int32_t funid = 0;
  int32_t doopen = 0;
};

class RichTextRoles {
 public:
  enum class Live { HP, MP, EXP };

  virtual ~RichTextRoles() = default;
  // The local player's current and largest life, mana or experience of the
  // level; none while there is no local player.
  virtual std::optional<std::pair<int64_t, int64_t>> liveValues(Live which) const = 0;
  virtual LinkCreature getCreatureInfo(unsigned id) const = 0;
  // The local player's automatic walks; nothing while there is none.
  virtual void GotoMapForName(const std::string& map, const CCMapPoint& tile, int taskId) = 0;
  virtual void GotoNPCForID(const std::string& map, int npcId, int taskId) = 0;
};

class RichTextMaps {
 public:
  virtual ~RichTextMaps() = default;
  // The file name of the map id; empty when it has none.
  virtual std::string GetMapTmxName(unsigned id) const = 0;
};

// Main thread only; a source must outlive its registration. Null takes it
// off.
void setRichTextRoles(RichTextRoles* roles);
void setRichTextMaps(const RichTextMaps* maps);
// Never none: without a registration, the stand-ins above answer.
RichTextRoles& richTextRoles();
const RichTextMaps& richTextMaps();
