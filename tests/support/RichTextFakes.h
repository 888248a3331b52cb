// What the rich-text tests put behind the roles and maps faces: a local
// player with fixed live values (or none), creature records by id, the
// walks recorded, and map file names by id; and a dump of a rich text's
// tree, one "[x,y: ...]" per line, for comparing with a table.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/RichTextSources.h"
#include "ZrExtend/TouchText.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/engine/Utf.h"
#include "platform/engine/label/TextMetric.h"

class FakeRichTextRoles : public RichTextRoles {
 public:
  std::optional<std::pair<int64_t, int64_t>> liveValues(Live which) const override {
    if (!hasPlayer) return std::nullopt;
    switch (which) {
      case Live::HP:
        return std::make_pair<int64_t, int64_t>(120, 300);
      case Live::MP:
        return std::make_pair<int64_t, int64_t>(45, 90);
      case Live::EXP:
        return std::make_pair<int64_t, int64_t>(7000000000, 9000000000);
    }
    return std::nullopt;
  }
  LinkCreature getCreatureInfo(unsigned id) const override {
    const auto known = creatures.find(id);
    return known == creatures.end() ? LinkCreature{} : known->second;
  }
  void GotoMapForName(const std::string& map, const CCMapPoint& tile, int taskId) override {
    walks.push_back("map " + map + " " + std::to_string(tile._X) + "," + std::to_string(tile._Y) +
                    " " + std::to_string(taskId));
  }
  void GotoNPCForID(const std::string& map, int npcId, int taskId) override {
    walks.push_back("npc '" + map + "' " + std::to_string(npcId) + " " + std::to_string(taskId));
  }

  bool hasPlayer = true;
  std::map<unsigned, LinkCreature> creatures{{12, {"Guard", "town", 5, 6}}};
  std::vector<std::string> walks;
};

class FakeRichTextMaps : public RichTextMaps {
 public:
  std::string GetMapTmxName(unsigned id) const override {
    const auto known = files.find(id);
    return known == files.end() ? std::string() : known->second;
  }
  std::map<unsigned, std::string> files{{3, "maps/forest.tmx"}, {4, "a/b/x.t"}};
};

// The metric's width of a text, as every label measures it.
inline int metricWidth(const std::string& text, float fontSize) {
  std::u32string wide;
  engine::utf8ToUtf32(text, wide);
  return engine::TextMetric::width(wide, fontSize);
}

// "'text'" for a label (with "#rrggbb" when not white and "/size" when not
// `fontSize`), "<caption>" for a link, "P" a picture, "N" a nine-slice,
// "S" an item slot, "F" a line frame; each "@x" or "@x,y" when y is not 0.
inline std::string dumpRichText(const MultiText* text, float fontSize) {
  std::ostringstream out;
  auto colour = [&](const engine::Color3B& c) {
    if (c == engine::Color3B(255, 255, 255)) return;
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.r, c.g, c.b);
    out << hex;
  };
  auto at = [&](const engine::Node* n) {
    out << "@" << n->getPositionX();
    if (n->getPositionY() != 0) out << "," << n->getPositionY();
  };
  for (int t = MultiText::kFirstTag; t < MultiText::kFirstTag + int(text->getChildrenCount());
       ++t) {
    const engine::Node* line = text->getChildByTag(t);
    if (!line) continue;
    out << "[" << line->getPositionX() << "," << line->getPositionY() << ":";
    for (int e = MultiText::kFirstTag; e < MultiText::kFirstTag + int(line->getChildrenCount());
         ++e) {
      const engine::Node* n = line->getChildByTag(e);
      if (!n) continue;
      out << " ";
      if (n->getLocalZOrder() == 0) {
        out << "F";
      } else if (auto* label = dynamic_cast<const ZrLabel*>(n)) {
        out << "'" << label->getString() << "'";
        colour(label->getColor());
        if (label->getTTFConfig().fontSize != fontSize)
          out << "/" << label->getTTFConfig().fontSize;
      } else if (auto* link = dynamic_cast<const TouchText*>(n)) {
        out << "<" << (link->m_pWord ? link->m_pWord->getString() : std::string()) << ">";
        colour(link->m_WordColor);
      } else if (dynamic_cast<const CCLuaScale9Sprite*>(n)) {
        out << "N";
      } else if (dynamic_cast<const CLuaNode*>(n)) {
        out << "P";
      } else if (dynamic_cast<const ItemNode*>(n)) {
        out << "S";
      } else {
        out << "?";
      }
      at(n);
    }
    out << "]";
  }
  return out.str();
}
