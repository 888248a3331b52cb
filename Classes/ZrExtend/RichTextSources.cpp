// The registered roles and maps of the rich text, with stand-ins that know
// none.
#include "ZrExtend/RichTextSources.h"

#include "Base/MissingSource.h"

namespace {

class NoRoles : public RichTextRoles {
 public:
  std::optional<std::pair<int64_t, int64_t>> liveValues(Live) const override {
    // None differs from a pair of zeros, which would read as a player whose values are 0.
    return std::nullopt;
  }
  LinkCreature getCreatureInfo(unsigned) const override { return {}; }
  void GotoMapForName(const std::string&, const CCMapPoint&, int) override {}
  void GotoNPCForID(const std::string&, int, int) override {}
};

class NoMaps : public RichTextMaps {
 public:
  std::string GetMapTmxName(unsigned) const override { return {}; }
};

// Not const, since richTextRoles returns a reference through which the walk methods, which are not
// const, can be called.
NoRoles g_noRoles;
NoMaps g_noMaps;
RichTextRoles* g_roles = nullptr;
const RichTextMaps* g_maps = nullptr;

MissingSource g_missingRoles("RichTextRoles", "no local player and no creature record");
MissingSource g_missingMaps("RichTextMaps", "no map has a file name");

}  // namespace

void setRichTextRoles(RichTextRoles* roles) {
  g_roles = roles;
  g_missingRoles.rearm();
}

void setRichTextMaps(const RichTextMaps* maps) {
  // Only the pointer is kept; null brings g_noMaps back.
  g_maps = maps;
  g_missingMaps.rearm();
}

RichTextRoles& richTextRoles() {
  // Looked up anew on each call, so a reference kept by a caller would not follow a later
  // registration or removal.
  if (g_roles) return *g_roles;
  g_missingRoles.note();
  return g_noRoles;
}

const RichTextMaps& richTextMaps() {
  if (g_maps) return *g_maps;
  g_missingMaps.note();
  return g_noMaps;
}
