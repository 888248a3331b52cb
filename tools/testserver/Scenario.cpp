/*
 * Turns the text of a scenario into a Scenario value, or into the number and message of the first
 * bad line. parseScenario hands each line to one Parser, which splits it with Words. A block
 * keyword closes the open block and starts another, and other lines go to the reader of the block
 * that is open. Readers return false once they have filled the error, and that ends the parse.
 * Checks that span blocks wait for end(), because blocks may stand in any order. The tile helpers
 * at the bottom convert between tiles and map positions.
 */
#include "testserver/Scenario.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "Base/tagDWORDTime.h"
#include "platform/engine/Utf.h"
#include "testserver/WorldChat.h"
#include "testserver/WorldInstances.h"
#include "testserver/WorldMail.h"
#include "testserver/WorldQuests.h"

namespace testserver {
namespace {

// The bound used by attributeIndex(), whose error text spells out 0 to 149 and has to change along
// with it.
constexpr int kAttributes = 150;
// Still a legal coordinate: Words::tile accepts 0 to 10000, both ends included.
constexpr int kMaxTile = 10000;

// The words of one line, read from the front.
class Words {
 public:
  // Splits at white space, so a word is never empty and quotes have no meaning. Texts with inner
  // spaces are taken from the raw line instead, as "say" and "notice" do.
  explicit Words(const std::string& text) {
    std::istringstream in(text);
    for (std::string w; in >> w;) m_words.push_back(w);
  }
  // Takes the word only when it matches. A caller can therefore try one optional word after
  // another without losing its place.
  bool keyword(const char* expected) {
    if (m_at >= m_words.size() || m_words[m_at] != expected) return false;
    ++m_at;
    return true;
  }
  bool text(std::string& out) {
    if (m_at >= m_words.size()) return false;
    out = m_words[m_at++];
    return true;
  }
  // The whole word has to be a number that fits T: "300" fails for a uint8_t, "-1" for an unsigned
  // type and "+5" for any. A refused word stays unread, but out may have changed: "12x" leaves 12
  // in it. Callers must go by the result, not by the value.
  template <class T>
  bool integer(T& out) {
    if (m_at >= m_words.size()) return false;
    const std::string& w = m_words[m_at];
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    if (ec != std::errc() || end != w.data() + w.size()) return false;
    ++m_at;
    return true;
  }
  // Unlike integer(), this sets out only once the word has passed. The finite test refuses "nan"
  // and "inf", and also "1e99", which overflows a float to infinity.
  bool number(float& out) {
    if (m_at >= m_words.size()) return false;
    const std::string& w = m_words[m_at];
    char* end = nullptr;
    const float v = std::strtof(w.c_str(), &end);
    if (w.empty() || end != w.c_str() + w.size() || !std::isfinite(v)) return false;
    out = v;
    ++m_at;
    return true;
  }
  // The coordinates are consumed before their range is tested, so after a false return the reading
  // position has moved and the caller cannot try another form.
  bool tile(Tile& out) {
    const auto onMap = [](int v) { return v >= 0 && v <= kMaxTile; };
    return integer(out.x) && integer(out.y) && onMap(out.x) && onMap(out.y);
  }
  // An optional "face FX FZ".
  bool face(float& x, float& z) { return !keyword("face") || (number(x) && number(z)); }
  // An id, or `role` for the connection's role.
  bool roleOrId(uint32_t& id, bool& ofRole) {
    // For "role" the id keeps its earlier value and only the flag tells; the caller must look at
    // ofRole before using the id.
    ofRole = keyword("role");
    return ofRole || integer(id);
  }
  // The next word reads as an integer.
  bool integerNext() const {
    if (m_at >= m_words.size()) return false;
    // Looks without taking the word, and reads it as 64 bits whatever type the caller wants. A
    // word can thus pass here and still be refused by integer() for a narrower type.
    int64_t v = 0;
    const std::string& w = m_words[m_at];
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    return ec == std::errc() && end == w.data() + w.size();
  }
  // The words not read yet, all taken.
  std::vector<std::string> rest() {
    // Moving the position to the end makes a later end() true, so a line handed on this way needs
    // no check for words left over.
    std::vector<std::string> left(m_words.begin() + static_cast<std::ptrdiff_t>(m_at),
                                  m_words.end());
    m_at = m_words.size();
    return left;
  }
  bool more() const { return m_at < m_words.size(); }
  bool end() const { return !more(); }

 private:
  std::vector<std::string> m_words;
  size_t m_at = 0;
};

bool validJson(const std::string& text) {
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  // The order matters: HasMember may be asked only of an object, and the member can be looked up
  // only once it is known to exist.
  return !doc.HasParseError() && doc.IsObject() && doc.HasMember("MsgName") &&
         doc["MsgName"].IsString();
}

// Holds the state between lines: which block is open, the line it began on, and pointers to the
// player or creature being filled. Those pointers go into m_out and matter only while their block
// is open. Feed the lines in order through line(), then call end() once; after a false return the
// scenario is half filled and should be dropped.
class Parser {
 public:
  Parser(Scenario& out, ScenarioError& error) : m_out(out), m_error(error) {}

  // Returns true for a line that was taken or skipped and false after an error. The number is kept
  // in m_line first, since fail() reports it by default.
  bool line(int number, const std::string& raw) {
    m_line = number;
    // Counting \r as blank lets a file with CRLF line ends have empty lines.
    const size_t first = raw.find_first_not_of(" \t\r");
    if (first == std::string::npos || raw[first] == '#') return true;
    std::string text = raw.substr(first);
    // A # starts a comment in the other lines but may be part of a JSON text, so "json" lines keep
    // theirs. Without a #, find() gives npos and substr() returns the whole line.
    if (text.compare(0, 5, "json ") != 0 && text.compare(0, 5, "json\t") != 0)
      text = text.substr(0, text.find('#'));
    Words w(text);
    std::string keyword;
    w.text(keyword);
    // endBlock() runs first, and && keeps the new block from opening when the old one is
    // incomplete. The error then names the line on which the old block began.
    if (keyword == "role") return endBlock() && startRole(w);
    if (keyword == "player") return endBlock() && startPlayer(w);
    if (keyword == "step") return endBlock() && startStep(w);
    // A clock line closes the open block but opens none, so a block's own lines cannot go on after
    // it.
    if (keyword == "clock") return endBlock() && clock(w);
    if (keyword == "monster" || keyword == "npc" || keyword == "gather")
      return endBlock() && startCreature(keyword, w);
    switch (m_block) {
      case Block::None:
        return fail("'" + keyword + "' outside a role, player, creature or step block");
      case Block::Role:
        return roleLine(keyword, w);
      case Block::Player:
        return playerLine(keyword, w);
      case Block::Creature:
        return creatureLine(keyword, w);
      case Block::Step:
        return stepLine(keyword, w, text);
    }
    return true;
  }

  // Every creature that appears has its block, wherever the block stands.
  bool end() {
    // The last block has no following keyword to close it, so its checks run here.
    if (!endBlock()) return false;
    // A scenario player in a role block's guild shows it over his head.
    if (m_out.entry)
      for (auto& [id, player] : m_out.players)
        if (player.record.guild == kGuildNobody)
          player.record.guild = guildOfPlayer(m_out.entry->guilds, id);
    // The presence of these two optionals is the whole test: the first inventory or skill line of
    // the role block creates them, even when it adds no item.
    const bool kept = m_out.entry && m_out.entry->inventory;
    const bool book = m_out.entry && m_out.entry->skills;
    for (const ScenarioStep& step : m_out.steps)
      for (const Action& a : step.actions) {
        // The range test relies on the order of the enum: a kind placed between Teach and Cast
        // counts as a skill line. Refusing a cast belongs here too, though its kind is Refuse.
        const bool ofSkills = (a.kind >= Action::Teach && a.kind <= Action::Cast) ||
                              (a.kind == Action::Refuse && a.text == "NET_SIC_skill");
        const bool ofLoot = a.kind == Action::Refuse && a.text == "NET_SIC_role_pickup_item";
        const bool ofRewards = a.kind == Action::Trading && a.text == "reward";
        const bool ofSocial = a.kind == Action::Trading && a.text == "social";
        // The mailbox, quests and instances need no inventory either.
        const bool ofDesks = a.kind == Action::Trading &&
                             (a.text == "mail" || a.text == "quest" || a.text == "instance");
        // Despite the name, guild lines and refused guild requests are covered as well; none of
        // them needs an inventory.
        const bool ofTeam = (a.kind == Action::Trading && a.text == "team") ||
                            (a.kind == Action::Refuse && isTeamRequest(a.text)) ||
                            (a.kind == Action::Trading && a.text == "guild") ||
                            (a.kind == Action::Refuse && isGuildRequest(a.text));
        const bool ofTalk = a.kind == Action::Trading && a.text == "npctalk";
        // An npctalk line leaves the loop here, before the checks for titles, skills and
        // inventory.
        if (ofTalk) continue;
        const bool ofTitles =
            a.kind == Action::Titles || (a.kind == Action::Refuse && isTitleRequest(a.text));
        if (ofTitles && !(m_out.entry && m_out.entry->titles))
          return fail("a title line needs the role block's titles", a.line);
        // With the titles present, the line has passed; going on would make a title line ask for
        // an inventory as well.
        if (ofTitles) continue;
        if (ofSkills && !book) return fail("a skill line needs the role block's skills", a.line);
        // Use, stall, trade and market lines act on the inventory too.
        const bool ofChat = (a.kind == Action::Trading && a.text == "chat") ||
                            (a.kind == Action::Refuse && isChatRequest(a.text));
        // A kind at Gain or later in the enum needs the inventory unless one of the flags above
        // lets it off. A new kind placed there falls under this check by default, so one that
        // works without an inventory needs its own flag.
        if (!ofSkills && !ofLoot && !ofRewards && !ofTeam && !ofChat && !ofSocial && !ofDesks &&
            a.kind >= Action::Gain && !kept)
          return fail("an inventory line needs the role block's inventory", a.line);
        // A cast names its target by id, and the target's block may stand after the step, so this
        // can be tested only when the text has been read to its end.
        if (a.kind == Action::Cast && !m_out.creatures.contains(a.id))
          return fail("no monster block of " + std::to_string(a.id), a.line);
      }
    // A second pass, so an error of the first loop is reported before a missing creature even if
    // it stands further down. For other kinds the loop runs over an empty list.
    for (const ScenarioStep& step : m_out.steps)
      for (const Action& a : step.actions)
        for (uint32_t id : a.kind == Action::Appear ? a.ids : std::vector<uint32_t>{})
          if (!m_out.creatures.contains(id))
            return fail("no monster, npc or gather block of " + std::to_string(id), a.line);
    return true;
  }

 private:
  // None holds before the first block, after a clock line and between endBlock() and the next
  // begin(); an ordinary line is refused then.
  enum class Block { None, Role, Player, Creature, Step };

  // Returns false so that a reader can end with "condition || fail(...)". A line of 0 stands for
  // the current one; checks that run later pass the line they mean.
  bool fail(const std::string& message, int line = 0) {
    m_error.line = line ? line : m_line;
    m_error.message = message;
    return false;
  }
  bool expected(const char* form) { return fail(std::string("expected '") + form + "'"); }
  bool expected(const std::string& form) { return expected(form.c_str()); }

  // A role needs its map, a step its wait.
  bool endBlock() {
    // Map id 0 means that no map line was read, since roleLine() refuses 0 as a value.
    if (m_block == Block::Role && m_out.entry->mapId == 0)
      return fail("the role block has no map", m_blockLine);
    // Slots are measured only when the block closes, because the bag line may follow the items.
    // With slot 40 on one line and a smaller bag given further down, the error still names the
    // item's line, which m_startLines has kept.
    if (m_block == Block::Role && m_out.entry->inventory)
      for (const auto& [line, serial] : m_startLines) {
        // Safe to dereference: inventoryLine() stores the record after noting its serial, and a
        // line that fails between the two ends the parse before this runs.
        const ItemRecord& r = *m_out.entry->inventory->find(serial);
        if (r.slot >= m_out.entry->inventory->capacity(r.container))
          return fail("slot " + std::to_string(r.slot) + " is past the end of container " +
                          std::to_string(r.container),
                      line);
      }
    if (m_block == Block::Creature && m_creature->typeId == 0)
      return fail("the block of " + std::to_string(m_creature->id) + " has no type", m_blockLine);
    // An "at" wait leaves the message empty and tile 0 0 is a legal place, so the separate flag is
    // needed to tell it from no wait.
    if (m_block == Block::Step && m_out.steps.back().wait.message.empty() && !m_stepHasTile)
      return fail("step '" + m_out.steps.back().label + "' waits for nothing", m_blockLine);
    m_block = Block::None;
    return true;
  }
  // Remembers the opening line, which endBlock() reports for something the block lacks. Call it
  // after endBlock(), which would otherwise judge the old block by the new line.
  void begin(Block block) {
    m_block = block;
    m_blockLine = m_line;
  }

  bool startRole(Words& w) {
    if (!w.end()) return expected("role");
    if (m_out.entry) return fail("a second role block");
    m_out.entry.emplace();
    begin(Block::Role);
    return true;
  }
  bool startPlayer(Words& w) {
    uint32_t id = 0;
    if (!w.integer(id) || !w.end()) return expected("player ID");
    // Players and creatures share one range of ids, so the same number may not be used for one of
    // each.
    if (m_out.players.contains(id) || m_out.creatures.contains(id))
      return fail(std::string("a second block of ").append(std::to_string(id)));
    // Creates the entry; the following lines write straight into it until another block starts.
    m_player = &m_out.players[id];
    m_player->record.id = id;
    begin(Block::Player);
    return true;
  }
  bool startCreature(const std::string& keyword, Words& w) {
    uint32_t id = 0;
    if (!w.integer(id) || !w.end()) return expected((keyword + " ID").c_str());
    if (m_out.players.contains(id) || m_out.creatures.contains(id))
      return fail(std::string("a second block of ").append(std::to_string(id)));
    m_creature = &m_out.creatures[id];
    m_creature->id = id;
    // A pet has no keyword of its own: it starts as a monster and becomes a pet by its owner line.
    m_creature->kind = keyword == "npc"      ? RemoteCreature::Npc
                       : keyword == "gather" ? RemoteCreature::Gather
                                             : RemoteCreature::Monster;
    // The tile is a member and would still hold the place of the creature before. After the reset,
    // a block without an "at" line puts its creature at the centre of the default tile.
    m_creatureTile = {};
    m_creature->x = centreX(m_creatureTile);
    m_creature->z = centreZ(m_creatureTile);
    begin(Block::Creature);
    return true;
  }
  bool clock(Words& w) {
    if (m_out.clock) return fail("a second clock line");
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!w.integer(year) || !w.integer(month) || !w.integer(day) || !w.integer(hour) ||
        !w.integer(minute) || !w.integer(second) || !w.end() || year < 2000 || year > 2063 ||
        month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 ||
        hour < 0 || minute < 0 || second < 0)
      return expected("clock YEAR MONTH DAY HOUR MINUTE SECOND, a year from 2000 to 2063");
    // The year is stored as its distance from 2000, so the accepted years give 0 to 63: 2024
    // becomes 24.
    m_out.clock = static_cast<uint32_t>(
        tagDWORDTime(static_cast<uint32_t>(year - 2000), static_cast<uint32_t>(month),
                     static_cast<uint32_t>(day), static_cast<uint32_t>(hour),
                     static_cast<uint32_t>(minute), static_cast<uint32_t>(second)));
    return true;
  }
  bool startStep(Words& w) {
    std::string label;
    if (!w.text(label) || !w.end()) return expected("step LABEL");
    // Labels must differ over the whole scenario, not just from the step before.
    for (const ScenarioStep& s : m_out.steps)
      if (s.label == label) return fail("a second step '" + label + "'");
    // The step is added before its wait is known and filled through back(); endBlock() refuses it
    // if no wait came. The line number is kept with it.
    m_out.steps.push_back({label, m_line, {}, {}});
    m_stepHasTile = false;
    begin(Block::Step);
    return true;
  }

  bool roleLine(const std::string& keyword, Words& w) {
    Entry& e = *m_out.entry;
    // The pattern of most readers here: the words are read in order, && stops at the first that
    // does not fit, end() refuses extra words, and || turns a failure into the expected form.
    // Values go directly into the entry, so a repeated line replaces the earlier one.
    if (keyword == "map")
      return (w.integer(e.mapId) && e.mapId != 0 && w.keyword("at") && w.tile(e.tile) &&
              w.face(e.faceX, e.faceZ) && w.end()) ||
             expected("map ID at X Y [face FX FZ]");
    if (keyword == "hp") return hp(w, e.hp, e.maxHp);
    if (keyword == "level") return (w.integer(e.level) && w.end()) || expected("level N");
    if (keyword == "damage")
      return (w.integer(e.damage) && e.damage >= 0 && w.end()) || expected("damage N, N >= 0");
    if (keyword == "speed")
      return (w.number(e.walkSpeed) && e.walkSpeed > 0 && w.number(e.runSpeed) && e.runSpeed > 0 &&
              w.end()) ||
             expected("speed WALK RUN");
    if (keyword == "bag" || keyword == "item" || keyword == "equip" || keyword == "purse" ||
        keyword == "stack")
      return inventoryLine(keyword, w);
    if (keyword == "title") {
      uint32_t id = 0;
      KeptTitle title;
      if (!readOwnedTitle(w.rest(), id, title)) return expected("title ID [state S] [time T]");
      // Creating the map here, on the first title, is what lets title lines in steps pass the
      // check in end().
      if (!e.titles) e.titles.emplace();
      // emplace() leaves an existing entry as it was, so a repeated id shows as a false second
      // member and not as an overwritten title.
      if (!e.titles->emplace(id, title).second) return fail("a second title " + std::to_string(id));
      return true;
    }
    if (keyword == "skill") {
      LearnedSkill s;
      if (!learned(w, s, true)) return false;
      if (!e.skills) e.skills.emplace();
      if (e.skills->contains(s.type))
        return fail("a second skill of type " + std::to_string(s.type));
      (*e.skills)[s.type] = s;
      return true;
    }
    if (keyword == "guild") {
      std::string form;
      return readGuildLine(w.rest(), e.guilds, form) || expected(form);
    }
    if (keyword == "mail") {
      if (!w.keyword("unread") || !w.end()) return expected("mail unread");
      e.unreadMail = true;
      return true;
    }
    return fail("'" + keyword + "' is not a line of a role block");
  }

  bool inventoryLine(const std::string& keyword, Words& w) {
    // Whichever of the five keywords comes first creates the inventory; "bag" is not required to
    // lead.
    if (!m_out.entry->inventory) m_out.entry->inventory.emplace();
    Inventory& inv = *m_out.entry->inventory;
    if (keyword == "bag")
      return (w.integer(inv.bagSize) && inv.bagSize >= 0 && w.keyword("storage") &&
              w.integer(inv.storageSize) && inv.storageSize >= 0 && w.end()) ||
             expected("bag N storage N");
    if (keyword == "stack") {
      uint32_t type = 0;
      // Reading into an int16_t limits the stack to 32767; a larger number fails as a word that
      // does not fit.
      int16_t limit = 0;
      if (!w.integer(type) || !w.integer(limit) || limit < 1 || !w.end())
        return expected("stack TYPE N, N >= 1");
      inv.stackLimits[type] = limit;
      return true;
    }
    if (keyword == "purse") {
      // Reads name and value pairs up to the line's end, so "purse gold 500 honour 20" sets two
      // purses. A name without a value is an error.
      while (w.more()) {
        std::string name;
        Purse purse = Purse::Gold;
        int64_t value = 0;
        if (!w.text(name) || !purseNamed(name, purse) || !w.integer(value))
          return expected("purse gold|bindgold|yuanbao|bindyuanbao|honour N ...");
        purseChange(inv.purses, purse, value, 0, false);
      }
      return true;
    }
    ItemRecord r;
    if (!record(keyword == "equip", w, r, nullptr)) return false;
    // The line is noted together with the serial so that endBlock() can point at it when the slot
    // turns out to be too high.
    m_startLines.emplace_back(m_line, r.serial);
    // Two separate rules: a serial names one record in the whole inventory, and a slot of a
    // container holds one record.
    if (inv.find(r.serial)) return fail("a second record of serial " + std::to_string(r.serial));
    if (inv.at(r.container, r.slot))
      return fail("slot " + std::to_string(r.slot) + " of container " +
                  std::to_string(r.container) + " holds a record already");
    inv.store(r);
    return true;
  }

  static bool purseNamed(const std::string& name, Purse& purse) {
    static const std::pair<const char*, Purse> kPurses[] = {{"gold", Purse::Gold},
                                                            {"bindgold", Purse::BindGold},
                                                            {"yuanbao", Purse::Yuanbao},
                                                            {"bindyuanbao", Purse::BindYuanbao},
                                                            {"honour", Purse::Honour}};
    // Leaves purse untouched when no name matches; the result tells whether it was set.
    for (const auto& [n, p] : kPurses)
      if (name == n) purse = p;
    return std::any_of(std::begin(kPurses), std::end(kPurses),
                       [&](const auto& p) { return name == p.first; });
  }

  static bool containerNamed(Words& w, int32_t& container) {
    static const std::pair<const char*, int32_t> kContainers[] = {
        {"bag", kBag},           {"task", kTaskBag},        {"storage", kStorage},
        {"equip", kWorn},        {"consign", kConsignment}, {"mounts", kMounts},
        {"mountbag", kMountBag}, {"extra", kExtraWorn}};
    // Names are tried first, and keyword() takes nothing on a mismatch, so the same word can then
    // be read as a container number.
    for (const auto& [name, id] : kContainers)
      if (w.keyword(name)) {
        container = id;
        return true;
      }
    return w.integer(container);
  }

  // "SERIAL TYPE [count N] at CONTAINER SLOT" and the options; a piece of
  // equipment takes its properties too.
  bool record(bool equip, Words& w, ItemRecord& r, std::set<std::string>* given) {
    const char* form = equip ? "equip SERIAL TYPE at CONTAINER SLOT [OPTION...]"
                             : "item SERIAL TYPE [count N] at CONTAINER SLOT [OPTION...]";
    r.equip = equip;
    if (!w.integer(r.serial) || r.serial <= 0 || !w.integer(r.typeId) || r.typeId == 0)
      return expected(form);
    // "count" is looked for on items only. On an equip line the word is left standing and the test
    // for "at" below fails on it.
    if (!equip && w.keyword("count") && (!w.integer(r.count) || r.count < 1)) return expected(form);
    // Only the lower end of the slot is tested here. The upper end depends on the container's
    // size, which endBlock() tests for the role's starting records.
    if (!w.keyword("at") || !containerNamed(w, r.container) || !w.integer(r.slot) || r.slot < 0)
      return expected(form);
    // Each turn takes an option's name and its values, so options may come in any order and the
    // loop ends with the line.
    while (w.more())
      if (!option(equip, w, r, given)) return false;
    return true;
  }

  // One option of a record, or one property of a change.
  bool option(bool equip, Words& w, ItemRecord& r, std::set<std::string>* given) {
    std::string name;
    w.text(name);
    // A "change" line passes a set to learn which properties were named, as a value alone cannot
    // show whether it was given or is a default. Other callers pass null.
    if (given) given->insert(name);
    const auto bad = [&] { return fail("option '" + name + "' is not one of the record's"); };
    if (name == "bind") return w.integer(r.bind) || bad();
    if (name == "uses") return w.integer(r.useTimes) || bad();
    if (name == "mode") return w.integer(r.createMode) || bad();
    // From here on the options belong to equipment; an item knows only bind, uses and mode.
    if (!equip) return bad();
    if (name == "luck") return w.integer(r.luck) || bad();
    if (name == "quality") return w.integer(r.quality) || bad();
    if (name == "rating") return w.integer(r.rating) || bad();
    if (name == "holes") return w.integer(r.holes) || bad();
    if (name == "consolidate") return w.integer(r.consolidate) || bad();
    if (name == "gems") {
      size_t n = 0;
      // Stops at the first word that is no integer, so another option can follow: "gems 11 12 bind
      // 1" takes two ids. An id too large for its field is not consumed by integer(), so the last
      // test still sees a number and refuses the line, as it does for one id too many.
      for (; n < r.gems.size() && w.integerNext(); ++n) w.integer(r.gems[n]);
      return (n > 0 && !w.integerNext()) || fail("gems ID..., 1 to 5 ids");
    }
    if (name == "attr") {
      // A second "attr" on the same line replaces the first list instead of adding to it.
      r.attributes.clear();
      while (w.integerNext()) {
        // Values come in pairs: "attr 8 500 9 20" gives (8, 500) and (9, 20). An odd number of
        // integers fails at the missing value.
        int32_t id = 0;
        int64_t value = 0;
        if (!w.integer(id) || !w.integer(value)) return fail("attr ATTRIBUTE VALUE ...");
        r.attributes.emplace_back(id, value);
      }
      return (!r.attributes.empty() && r.attributes.size() <= 25) ||
             fail("attr ATTRIBUTE VALUE ..., 1 to 25 pairs");
    }
    return bad();
  }

  bool playerLine(const std::string& keyword, Words& w) {
    RemotePlayer& p = m_player->record;
    if (keyword == "name") {
      std::string name;
      // isalnum() needs a value in the range of unsigned char; a plain char above 127 could be
      // negative.
      const auto plain = [](unsigned char c) { return std::isalnum(c) != 0; };
      if (!w.text(name) || !w.end() || name.size() > kNameUnits ||
          !std::all_of(name.begin(), name.end(), plain))
        return expected("name WORD, letters and digits, at most 31");
      m_player->name.assign(name.begin(), name.end());
      return true;
    }
    if (keyword == "level") return (w.integer(p.level) && w.end()) || expected("level N");
    if (keyword == "hp") {
      // hp() is shared with the role and the creatures and works in 64 bits, while a player's
      // record has 32. Testing the maximum is enough, because hp() has made sure that the current
      // value is not above it.
      int64_t hpValue = 0;
      int64_t maxHp = 0;
      if (!hp(w, hpValue, maxHp)) return false;
      if (maxHp > INT32_MAX) return expected("hp HP MAX");
      p.hp = static_cast<int32_t>(hpValue);
      p.maxHp = static_cast<int32_t>(maxHp);
      return true;
    }
    if (keyword == "speed")
      return (w.number(m_player->speed) && m_player->speed > 0 && w.end()) ||
             expected("speed PIXELS");
    if (keyword == "sex") {
      std::string sex;
      if (!w.text(sex) || !w.end() || (sex != "man" && sex != "woman"))
        return expected("sex man|woman");
      p.sex = sex == "man" ? 1 : 0;
      return true;
    }
    if (keyword == "inspect") {
      std::string form;
      return checkInspectLine(w.rest(), m_player->inspect, form) || expected(form);
    }
    return fail("'" + keyword + "' is not a line of a player block");
  }

  bool creatureLine(const std::string& keyword, Words& w) {
    RemoteCreature& c = *m_creature;
    if (keyword == "type")
      return (w.integer(c.typeId) && c.typeId != 0 && w.end()) || expected("type ID");
    if (keyword == "at") {
      if (!w.tile(m_creatureTile) || !w.face(c.faceX, c.faceZ) || !w.end())
        return expected("at X Y [face FX FZ]");
      c.x = centreX(m_creatureTile);
      c.z = centreZ(m_creatureTile);
      return true;
    }
    if (keyword == "level") return (w.integer(c.level) && w.end()) || expected("level N");
    if (keyword == "hp") return hp(w, c.hp, c.maxHp);
    if (keyword == "owner") {
      bool ofRole = false;
      // Pet is accepted as well as Monster, so a second owner line is allowed and replaces the
      // first.
      if (c.kind != RemoteCreature::Monster && c.kind != RemoteCreature::Pet)
        return fail("only a monster has an owner");
      if (!w.roleOrId(c.owner, ofRole) || !w.end()) return expected("owner ID");
      c.kind = RemoteCreature::Pet;
      // The erase matters for a repeated line: "owner role" followed by "owner 7" must not leave
      // the creature marked as the role's.
      if (ofRole)
        m_out.ownedByRole.insert(c.id);
      else
        m_out.ownedByRole.erase(c.id);
      return true;
    }
    if (keyword == "drop") {
      // An owner line turns the kind to Pet, so a drop line is refused after it but accepted
      // before it.
      if (c.kind != RemoteCreature::Monster) return fail("only a monster drops items");
      LootDrop d;
      if (!w.integer(d.serial) || d.serial <= 0 || !w.integer(d.typeId) || d.typeId == 0 ||
          (w.keyword("count") && (!w.integer(d.count) || d.count < 1 || d.count > INT16_MAX)))
        return expected("drop SERIAL TYPE [count N] [at X Y] [free] [quality Q] [equip]");
      // The options may come in any order. A turn either takes at least one word or returns, so
      // the loop ends. When "at" is followed by a bad tile, none of the later tests matches a
      // valid option and the form is reported.
      while (w.more()) {
        if (w.keyword("at") && w.tile(d.tile)) {
          // Tells a tile that was given from the default one, which is itself a legal tile.
          d.placed = true;
          continue;
        }
        if (w.keyword("free")) {
          d.free = true;
          continue;
        }
        if (w.keyword("quality") && w.integer(d.quality)) continue;
        if (w.keyword("equip")) {
          d.equip = true;
          continue;
        }
        return expected("drop SERIAL TYPE [count N] [at X Y] [free] [quality Q] [equip]");
      }
      // Registered last, once the rest of the line has been read without error.
      if (!lootSerial(d.serial)) return false;
      m_out.drops[c.id].push_back(d);
      return true;
    }
    if (keyword == "transformed" || keyword == "dead") {
      (keyword == "dead" ? c.dead : c.transformed) = true;
      return w.end() || expected(keyword.c_str());
    }
    return fail("'" + keyword + "' is not a line of a creature block");
  }

  // Shared by the role, player and creature blocks. Zero hit points are allowed, a maximum of zero
  // is not: "hp 0 100" passes, "hp 120 100" and "hp 0 0" fail.
  bool hp(Words& w, int64_t& hpValue, int64_t& maxHp) {
    return (w.integer(hpValue) && w.integer(maxHp) && w.end() && maxHp > 0 && hpValue >= 0 &&
            hpValue <= maxHp) ||
           expected("hp HP MAX, 0 <= HP <= MAX, MAX > 0");
  }

  bool stepLine(const std::string& keyword, Words& w, const std::string& text) {
    ScenarioStep& step = m_out.steps.back();
    if (keyword == "on" || keyword == "at") {
      // A step has one wait, either a message or a tile, so a second "on" or "at" is refused
      // whichever came first.
      if (!step.wait.message.empty() || m_stepHasTile)
        return fail("step '" + step.label + "' waits for one thing only");
      if (keyword == "at") {
        m_stepHasTile = true;
        return (w.tile(step.wait.tile) && w.end()) || expected("at X Y");
      }
      // The first end() accepts a line without a number, the second refuses words after the
      // number: "on NAME" and "on NAME 2" pass, "on NAME 2 3" does not. Occurrences count from 1.
      return (w.text(step.wait.message) &&
              (w.end() || (w.integer(step.wait.occurrence) && step.wait.occurrence >= 1)) &&
              w.end()) ||
             expected("on MESSAGE [N]");
    }
    // Filled apart from the step and added only when the whole line is good. Its line number
    // serves the checks that end() makes much later.
    Action a;
    a.line = m_line;
    const bool ok = action(keyword, w, text, a);
    if (ok) step.actions.push_back(std::move(a));
    return ok;
  }

  // Sets the kind from the first word and reads the rest into the fields that kind uses. Both the
  // split words and the raw text come in, because free texts lose their inner spaces when split.
  bool action(const std::string& keyword, Words& w, const std::string& text, Action& a) {
    if (keyword == "walk" || keyword == "run") {
      a.kind = keyword == "walk" ? Action::Walk : Action::Run;
      return (w.integer(a.id) && w.keyword("from") && w.tile(a.from) && w.keyword("to") &&
              w.tile(a.to) && w.end()) ||
             expected(keyword == "walk" ? "walk ID from X Y to X Y" : "run ID from X Y to X Y");
    }
    if (keyword == "stand") {
      a.kind = Action::Stand;
      return (w.integer(a.id) && w.keyword("at") && w.tile(a.to) && w.face(a.faceX, a.faceZ) &&
              w.end()) ||
             expected("stand ID at X Y [face FX FZ]");
    }
    if (keyword == "leave") {
      a.kind = Action::Leave;
      for (uint32_t id = 0; w.more();) {
        if (!w.integer(id)) return expected("leave ID...");
        a.ids.push_back(id);
      }
      return !a.ids.empty() || expected("leave ID...");
    }
    if (keyword == "hp") {
      a.kind = Action::Hp;
      // The value kept when the line has no "from": no particular source for the change.
      a.id = 0xFFFFFFFF;
      return (w.integer(a.value) && (w.end() || (w.keyword("from") && w.integer(a.id))) &&
              w.end()) ||
             expected("hp CHANGE [from ID]");
    }
    if (keyword == "attribute") {
      a.kind = Action::Attribute;
      if (!w.integer(a.index) || !w.integer(a.value) || !w.end())
        return expected("attribute INDEX VALUE");
      return attributeIndex(a.index);
    }
    if (keyword == "attributes") {
      a.kind = Action::Attributes;
      while (w.more()) {
        int32_t index = 0;
        int64_t value = 0;
        if (!w.integer(index) || !w.integer(value)) return expected("attributes INDEX VALUE...");
        // Reports the index itself; the general form would not tell which pair was wrong.
        if (!attributeIndex(index)) return false;
        a.attributes.emplace_back(index, value);
      }
      return !a.attributes.empty() || expected("attributes INDEX VALUE...");
    }
    if (keyword == "level") {
      a.kind = Action::Level;
      // The value field is wider than a level, so the upper limit has to be tested by hand instead
      // of by the type.
      return (w.integer(a.value) && a.value >= 1 && a.value <= INT32_MAX && w.end()) ||
             expected("level N");
    }
    if (keyword == "exp") {
      a.kind = Action::Exp;
      return (w.integer(a.value) && w.integer(a.change) && w.end()) || expected("exp TOTAL CHANGE");
    }
    if (keyword == "death") {
      a.kind = Action::Death;
      return (w.keyword("by") && w.integer(a.id) && w.end()) || expected("death by ID");
    }
    if (keyword == "firsthurt") {
      a.kind = Action::FirstHurt;
      return (w.integer(a.id) && w.keyword("by") && w.roleOrId(a.by, a.ofRole) && w.end()) ||
             expected("firsthurt ID by ID");
    }
    if (keyword == "revive") {
      a.kind = Action::Revive;
      return w.end() || expected("revive");
    }
    if (keyword == "map") {
      a.kind = Action::MapChange;
      return (w.integer(a.id) && a.id != 0 && w.keyword("at") && w.tile(a.to) &&
              w.face(a.faceX, a.faceZ) && w.end()) ||
             expected("map ID at X Y [face FX FZ]");
    }
    if (keyword == "trigger") {
      a.kind = Action::Trigger;
      return (w.integer(a.id) && w.keyword("at") && w.tile(a.to) && w.keyword("size") &&
              w.number(a.width) && w.number(a.height) && w.keyword("model") && w.integer(a.model) &&
              w.end()) ||
             expected("trigger ID at X Y size W H model M");
    }
    if (keyword == "flood") {
      // The limit comes from kMaxFlood while the message spells out 1000000; the two must be
      // changed together.
      a.kind = Action::Flood;
      return (w.integer(a.value) && a.value >= 1 && a.value <= kMaxFlood && w.end()) ||
             expected("flood N, 1 <= N <= 1000000");
    }
    if (keyword == "stream") {
      a.kind = Action::Stream;
      return (w.integer(a.id) && w.end()) || expected("stream ID");
    }
    if (keyword == "appear") {
      a.kind = Action::Appear;
      for (uint32_t id = 0; w.more();) {
        if (!w.integer(id)) return expected("appear ID...");
        a.ids.push_back(id);
      }
      return !a.ids.empty() || expected("appear ID...");
    }
    if (keyword == "buff") return buff(w, a);
    if (keyword == "say") {
      a.kind = Action::Say;
      std::u16string units;
      if (!w.roleOrId(a.id, a.ofRole)) return expected("say ID TEXT");
      // Skips "say" and the id in the raw line, so that inner spaces of the spoken text are kept.
      a.text = restAfter(text, 2);
      // The limit counts UTF-16 units, not bytes or letters: a character outside the basic plane
      // takes two of the 255. Bytes that are not valid UTF-8 fail in the conversion.
      return (!a.text.empty() && engine::utf8ToUtf16(a.text, units) &&
              units.size() <= kMaxNoticeUnits) ||
             expected("say ID TEXT, at most 255 UTF-16 units");
    }
    if (keyword == "message") return message(w, a);
    if (keyword == "json") {
      a.kind = Action::Json;
      // Drops the four letters of the keyword, then the blanks on both sides. The closing \r of a
      // CRLF line goes too.
      a.text = text.substr(4);
      a.text.erase(0, a.text.find_first_not_of(" \t"));
      a.text.erase(a.text.find_last_not_of(" \t\r") + 1);
      return validJson(a.text) || fail("not a JSON object with a text \"MsgName\"");
    }
    if (keyword == "notice") {
      a.kind = Action::Notice;
      // Cuts by the keyword's length and trims. A # cannot occur in a notice, since line() has
      // already cut the text there.
      a.text = text.substr(keyword.size());
      a.text.erase(0, a.text.find_first_not_of(" \t"));
      a.text.erase(a.text.find_last_not_of(" \t\r") + 1);
      std::u16string units;
      return (!a.text.empty() && engine::utf8ToUtf16(a.text, units) &&
              units.size() <= kMaxNoticeUnits) ||
             expected("notice TEXT, at most 255 UTF-16 units");
    }
    if (keyword == "ground" || keyword == "vanish" || keyword == "slag" || keyword == "slags" ||
        keyword == "announce")
      return lootAction(keyword, w, a);
    // This set decides what reaches inventoryAction(). A keyword handled there but absent here
    // would end in the error at the bottom.
    static const std::set<std::string> kInventory = {"gain",   "update", "count",   "remove",
                                                     "money",  "change", "newness", "luck",
                                                     "extend", "refuse"};
    if (kInventory.contains(keyword)) return inventoryAction(keyword, w, a);
    static const std::set<std::string> kSkills = {"teach",  "upgrade", "forget", "levelup",
                                                  "follow", "pet",     "cast"};
    if (kSkills.contains(keyword)) return skillAction(keyword, w, a);
    // The words are kept as they are and only checked now, so a mistake is reported with its line
    // before anything runs. The checker supplies the form for the error text.
    if (keyword == "reward") {
      a.kind = Action::Trading;
      a.text = keyword;
      a.words = w.rest();
      std::string form;
      return checkRewardLine(a.words, form) || expected(form);
    }
    if (keyword == "title") {
      a.kind = Action::Titles;
      a.words = w.rest();
      std::string form;
      return checkTitleLine(a.words, form) || expected(form);
    }
    if (keyword == "stall" || keyword == "trade" || keyword == "consign" || keyword == "use" ||
        keyword == "mall" || keyword == "shop" || keyword == "team" || keyword == "guild") {
      // These lines share one kind, and the keyword in a.text tells them apart; end() compares
      // that text to decide what a line needs.
      a.kind = Action::Trading;
      a.text = keyword;
      a.words = w.rest();
      std::string form;
      // "consign" is the last branch and has no test of its own. A keyword added to the condition
      // above without a branch here would be checked as a consign line.
      const bool fine = keyword == "stall"   ? checkStallLine(a.words, form)
                        : keyword == "trade" ? checkTradeLine(a.words, form)
                        : keyword == "use"   ? checkUseLine(a.words, form)
                        : keyword == "mall"  ? checkMallLine(a.words, form)
                        : keyword == "shop"  ? checkShopLine(a.words, form)
                        : keyword == "team"  ? checkTeamLine(a.words, form)
                        : keyword == "guild" ? checkGuildLine(a.words, form)
                                             : checkConsignLine(a.words, form);
      return fine || expected(form);
    }
    if (keyword == "chat") {
      a.kind = Action::Trading;
      a.text = keyword;
      a.words = w.rest();
      std::string form;
      return checkChatLine(a.words, form) || expected(form);
    }
    if (keyword == "growth") {
      a.kind = Action::Trading;
      a.text = keyword;
      a.words = w.rest();
      std::string form;
      return checkGrowthLine(a.words, form) || expected(form);
    }
    if (keyword == "npctalk") {
      a.kind = Action::Trading;
      a.text = keyword;
      a.words = w.rest();
      std::string form;
      return checkNpcTalkLine(a.words, form) || expected(form);
    }
    if (keyword == "social") {
      a.kind = Action::Trading;
      a.text = keyword;
      a.words = w.rest();
      std::string form;
      return checkSocialLine(a.words, form) || expected(form);
    }
    if (keyword == "mail") {
      a.kind = Action::Trading;
      a.text = keyword;
      a.words = w.rest();
      std::string form;
      return checkMailLine(a.words, form) || expected(form);
    }
    if (keyword == "quest" || keyword == "instance") {
      a.kind = Action::Trading;
      a.text = keyword;
      a.words = w.rest();
      std::string form;
      const bool fine =
          keyword == "quest" ? checkQuestLine(a.words, form) : checkInstanceLine(a.words, form);
      return fine || expected(form);
    }
    return fail("'" + keyword + "' is not a wait or an action");
  }

  // Serials of items lying or dropped are the world's, one item each.
  bool lootSerial(int64_t serial) {
    // Drops and ground items use the same set, so a serial given to a creature's drop cannot lie
    // on the ground as well. insert() reports a repeat through its second member.
    return m_lootSerials.insert(serial).second ||
           fail("a second item of serial " + std::to_string(serial));
  }

  // An optional "map ID" (0: the role's).
  static bool onMap(Words& w, uint32_t& id) {
    // Without the word "map" the id is left alone and the result is true; with it, 0 is refused
    // because 0 already stands for the role's map.
    return !w.keyword("map") || (w.integer(id) && id != 0);
  }

  bool lootAction(const std::string& keyword, Words& w, Action& a) {
    if (keyword == "ground") {
      static constexpr const char* kForm =
          "ground SERIAL TYPE [count N] at X Y [map ID] [free], a map other than 0";
      a.kind = Action::Ground;
      // The count is held to 1 up to INT16_MAX. "count" is tried before "at" and may be absent,
      // the tile may not.
      if (!w.integer(a.serial) || a.serial <= 0 || !w.integer(a.typeId) || a.typeId == 0 ||
          (w.keyword("count") && (!w.integer(a.count) || a.count < 1 || a.count > INT16_MAX)) ||
          !w.keyword("at") || !w.tile(a.to) || !onMap(w, a.id))
        return expected(kForm);
      // "free" is accepted only at the very end, after the optional map.
      a.free = w.keyword("free");
      if (!w.end()) return expected(kForm);
      return lootSerial(a.serial);
    }
    if (keyword == "vanish") {
      a.kind = Action::Vanish;
      for (int64_t serial = 0; w.more();) {
        if (!w.integer(serial)) return expected("vanish SERIAL...");
        a.serials.push_back(serial);
      }
      return !a.serials.empty() || expected("vanish SERIAL...");
    }
    if (keyword == "slag") {
      static constexpr const char* kForm =
          "slag ID at X Y count N [map ID], 0 <= N <= 65535, or slag ID remove";
      if (!w.integer(a.serial)) return expected(kForm);
      // The two forms part after the id, so "remove" is tried first and, when it does not match,
      // the position is still right for "at".
      if (w.keyword("remove")) {
        a.kind = Action::SlagRemove;
        return w.end() || expected(kForm);
      }
      a.kind = Action::Slag;
      return (w.keyword("at") && w.tile(a.to) && w.keyword("count") && w.integer(a.value) &&
              a.value >= 0 && a.value <= UINT16_MAX && onMap(w, a.id) && w.end()) ||
             expected(kForm);
    }
    if (keyword == "slags") {
      a.kind = Action::Slags;
      return w.end() || expected("slags");
    }
    // Whatever the caller sends here beyond the words handled above is read as an announcement, so
    // a new loot keyword needs its branch before this point.
    a.kind = Action::Announce;
    return (w.integer(a.code) && a.code != 0 && w.keyword("map") && w.integer(a.id) && a.id != 0 &&
            w.keyword("at") && w.tile(a.to) && w.end()) ||
           expected("announce TYPE map ID at X Y");
  }

  // "TYPE level N", then, in any order, "proficiency P" and (with
  // `cooling`) "cooldown MS".
  bool learned(Words& w, LearnedSkill& s, bool cooling) {
    const char* form = cooling ? "TYPE level N [proficiency P] [cooldown MS], 0 <= N <= 99"
                               : "TYPE level N [proficiency P], 0 <= N <= 99";
    // The limit on the type is 42949671. With a level of at most 99, type * 100 + level then
    // reaches 4294967199, which still fits in 32 bits.
    if (!w.integer(s.type) || s.type == 0 || s.type > UINT32_MAX / 100 - 1 || !w.keyword("level") ||
        !w.integer(s.level) || s.level < 0 || s.level > 99)
      return expected(form);
    // The two options may come in either order. A cooldown where none is allowed matches neither
    // test and gives the error.
    while (w.more()) {
      if (w.keyword("proficiency") && w.integer(s.proficiency)) continue;
      if (cooling && w.keyword("cooldown") && w.integer(s.cooldown)) continue;
      return expected(form);
    }
    return true;
  }

  bool skillAction(const std::string& keyword, Words& w, Action& a) {
    if (keyword == "teach" || keyword == "upgrade") {
      a.kind = keyword == "teach" ? Action::Teach : Action::Upgrade;
      // Only "teach" may carry a cooldown; for "upgrade" the word is an error.
      return learned(w, a.skill, a.kind == Action::Teach);
    }
    if (keyword == "forget") {
      a.kind = Action::Forget;
      return (w.integer(a.skill.type) && w.end()) || expected("forget TYPE");
    }
    if (keyword == "levelup") {
      a.kind = Action::LevelUp;
      return (w.integer(a.skill.type) && w.keyword("code") && w.integer(a.code) && w.end()) ||
             expected("levelup TYPE code C");
    }
    if (keyword == "follow") {
      a.kind = Action::Follow;
      // Stays in place for "none", which reads no id.
      a.id = 0xFFFFFFFF;
      return ((w.keyword("none") || w.integer(a.id)) && w.end()) || expected("follow ID|none");
    }
    if (keyword == "pet") {
      a.kind = Action::Pet;
      // The flag is set before the word is known to be good: anything but "resting" gives 0, and
      // the next line then insists on "fighting".
      a.value = w.keyword("resting") ? 1 : 0;
      return ((a.value == 1 || w.keyword("fighting")) && w.end()) ||
             expected("pet fighting|resting");
    }
    // Reached for "cast", the one keyword of the caller's set without a test above.
    a.kind = Action::Cast;
    if (!w.integer(a.id) || !w.keyword("skill") || !w.integer(a.code))
      return expected("cast ID skill S [far]");
    a.far = w.keyword("far");
    return w.end() || expected("cast ID skill S [far]");
  }

  bool inventoryAction(const std::string& keyword, Words& w, Action& a) {
    if (keyword == "gain" || keyword == "update") {
      a.kind = Action::Gain;
      a.update = keyword == "update";
      const bool equip = w.keyword("equip");
      // The word after the keyword picks the record's kind, and record() reads the rest. "equip"
      // is tried first and leaves the word in place when it is "item".
      if (!equip && !w.keyword("item")) return expected((keyword + " item|equip ...").c_str());
      return record(equip, w, a.item, nullptr);
    }
    if (keyword == "count") {
      a.kind = Action::Count;
      return (w.integer(a.serial) && w.integer(a.value) && a.value >= 0 && a.value <= INT16_MAX &&
              (w.end() || (w.keyword("mode") && w.integer(a.index))) && w.end()) ||
             expected("count SERIAL N [mode M]");
    }
    if (keyword == "remove") {
      a.kind = Action::Remove;
      return (w.integer(a.serial) && (w.end() || (w.keyword("left") && w.integer(a.value))) &&
              a.value >= 0 && a.value <= INT16_MAX && w.end()) ||
             expected("remove SERIAL [left N]");
    }
    if (keyword == "money") {
      a.kind = Action::Money;
      std::string name;
      return (w.text(name) && purseNamed(name, a.purse) && w.integer(a.value) &&
              w.integer(a.change) && w.end()) ||
             expected("money gold|bindgold|yuanbao|bindyuanbao|honour BALANCE CHANGE");
    }
    if (keyword == "change") {
      a.kind = Action::Change;
      if (!w.integer(a.serial)) return expected("change SERIAL PROPERTY...");
      // Makes option() accept the properties of equipment. The item serves only as a carrier here:
      // a.given lists which of its fields were named, and at least one must be.
      a.item.equip = true;
      while (w.more())
        if (!option(true, w, a.item, &a.given)) return false;
      return !a.given.empty() || expected("change SERIAL PROPERTY...");
    }
    if (keyword == "newness") {
      a.kind = Action::Newness;
      return (w.integer(a.serial) && w.integer(a.index) && w.end()) ||
             expected("newness SERIAL TIMES");
    }
    if (keyword == "luck") {
      a.kind = Action::Luck;
      // Reading into 8-bit variables limits both numbers to -128 to 127; they are widened only
      // after the whole line has passed.
      int8_t current = 0;
      int8_t change = 0;
      if (!w.integer(current) || !w.integer(change) ||
          !(w.end() || (w.keyword("code") && w.integer(a.code))) || !w.end())
        return expected("luck CURRENT CHANGE [code N]");
      a.value = current;
      a.change = change;
      return true;
    }
    if (keyword == "extend") {
      a.kind = Action::Extend;
      // The index is 1 for the storage and 0 for the bag, and a word that is neither fails on the
      // next line.
      a.index = w.keyword("storage") ? 1 : 0;
      if (a.index == 0 && !w.keyword("bag")) return expected("extend bag|storage N [code C]");
      return (w.integer(a.value) && a.value >= 0 && a.value <= INT16_MAX &&
              (w.end() || (w.keyword("code") && w.integer(a.code))) && w.end()) ||
             expected("extend bag|storage N [code C]");
    }
    // Has its own branch because its codes are limited to a range. keyword() takes the name only
    // on a match, so for another request the general branch below still finds it unread.
    if (keyword == "refuse" && w.keyword("NET_SIC_role_pickup_item")) {
      a.kind = Action::Refuse;
      a.text = "NET_SIC_role_pickup_item";
      return (w.integer(a.code) && a.code >= kPickCodeFirst && a.code <= kPickCodeLast &&
              w.end()) ||
             expected("refuse NET_SIC_role_pickup_item CODE, 1 <= CODE <= 13");
    }
    if (keyword == "refuse") {
      a.kind = Action::Refuse;
      // A request can be refused only if one of these tests knows its name, so a misspelt one is
      // caught here and not by a wait that never ends.
      const auto refusable = [](const std::string& name) {
        return isInventoryRequest(name) || name == "NET_SIC_skill" || isUseRequest(name) ||
               isStallRequest(name) || isTradeRequest(name) || isConsignRequest(name) ||
               isMallRequest(name) || isTitleRequest(name) || isShopRequest(name) ||
               isTeamRequest(name) || isChatRequest(name) || isGuildRequest(name);
      };
      return (w.text(a.text) && refusable(a.text) && w.integer(a.code) && a.code != 0 && w.end()) ||
             expected(
                 "refuse REQUEST CODE, an inventory, use, stall, trade, market, mall or team "
                 "request or "
                 "NET_SIC_skill and a code other than 0");
    }
    return fail("'" + keyword + "' is not an inventory line");
  }

  // The line's text after its first `words` words.
  static std::string restAfter(const std::string& text, int words) {
    // Steps over a word's start and then its end, once per word. For "say 12 hi  all" and two
    // words the position goes to 3, then to 6, and the trimmed rest is "hi  all". If the line ends
    // with the last counted word the result is empty, which "say" refuses.
    size_t at = 0;
    for (int i = 0; i < words; ++i) {
      at = text.find_first_not_of(" \t", at);
      at = text.find_first_of(" \t", at);
      if (at == std::string::npos) return {};
    }
    std::string rest = text.substr(at);
    rest.erase(0, rest.find_first_not_of(" \t"));
    rest.erase(rest.find_last_not_of(" \t\r") + 1);
    return rest;
  }

  bool buff(Words& w, Action& a) {
    static constexpr const char* kForm = "buff ID add|update TYPE LEFT MAX, or buff ID remove TYPE";
    if (!w.roleOrId(a.id, a.ofRole)) return expected(kForm);
    // Removal names only the type and returns here; "add" and "update" share the reading of type
    // and times below.
    if (w.keyword("remove")) {
      a.kind = Action::BuffRemove;
      return (w.integer(a.buffType) && w.end()) || expected(kForm);
    }
    if (w.keyword("add"))
      a.kind = Action::BuffAdd;
    else if (w.keyword("update"))
      a.kind = Action::BuffUpdate;
    else
      return expected(kForm);
    return (w.integer(a.buffType) && w.integer(a.timeLeft) && w.integer(a.timeMax) && w.end()) ||
           expected(kForm);
  }

  bool message(Words& w, Action& a) {
    a.kind = Action::Message;
    // Names are limited to letters, digits and underscores.
    const auto named = [](unsigned char c) { return std::isalnum(c) != 0 || c == '_'; };
    if (!w.text(a.text) || !std::all_of(a.text.begin(), a.text.end(), named))
      return expected("message NAME FIELD...");
    // The body grows field by field in the order written, without padding, so the scenario has to
    // spell out any gap itself. A message without fields is allowed and has an empty body.
    for (std::string field; w.text(field);)
      if (!messageField(field, a)) return false;
    return true;
  }

  // One TYPE:VALUE of a message, appended to its body.
  bool messageField(const std::string& field, Action& a) {
    // The first colon divides the field, so a char or utf16 value may contain more of them.
    const size_t colon = field.find(':');
    const std::string type = field.substr(0, colon);
    const std::string value = colon == std::string::npos ? "" : field.substr(colon + 1);
    const auto bad = [&] { return fail("field '" + field + "' is not TYPE:VALUE of its type"); };
    if (colon == std::string::npos) return bad();
    // Appends the value's bytes as they lie in memory, in the machine's own byte order. The size
    // comes from the argument's type, so callers must pass exactly the type the field is to have.
    const auto append = [&](const auto v) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(&v);
      a.body.insert(a.body.end(), bytes, bytes + sizeof v);
      return true;
    };
    // The argument serves only to choose the type. The value has to fill the whole word and fit
    // that type: "u8:255" adds one byte, "u8:256" is an error.
    const auto integer = [&](auto v) {
      Words one(value);
      return (one.integer(v) && one.end()) ? append(v) : bad();
    };
    if (type == "u8") return integer(uint8_t{});
    if (type == "i8") return integer(int8_t{});
    if (type == "u16") return integer(uint16_t{});
    if (type == "i16") return integer(int16_t{});
    if (type == "i32") return integer(int32_t{});
    if (type == "i64") return integer(int64_t{});
    if (type == "u32") {
      if (value != "role") return integer(uint32_t{});
      // The place of the connection's role id is noted before four zero bytes are appended to hold
      // it. In "u16:1 u32:role" it is offset 2, and the body is then 6 bytes long.
      a.roleAt.push_back(a.body.size());
      return append(uint32_t{0});
    }
    if (type == "f32") {
      Words one(value);
      float v = 0;
      return (one.number(v) && one.end()) ? append(v) : bad();
    }
    if (type == "hex") {
      const auto digit = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
      // Two digits make a byte, so an odd number is refused. Testing the digits here also means
      // that stoi() below cannot throw.
      if (value.empty() || value.size() % 2 != 0 || !std::all_of(value.begin(), value.end(), digit))
        return bad();
      // "hex:0aff" adds the bytes 0x0A and 0xFF, in the order written.
      for (size_t i = 0; i < value.size(); i += 2)
        a.body.push_back(static_cast<uint8_t>(std::stoi(value.substr(i, 2), nullptr, 16)));
      return true;
    }
    // utf16[N] and char[N]: the word, zero-filled to N.
    const bool wide = type.rfind("utf16[", 0) == 0;
    if (!wide && type.rfind("char[", 0) != 0) return bad();
    size_t width = 0;
    // Leaves the number and the bracket, "16]" for "utf16[16]". Reading stops at the bracket, and
    // what remains must be exactly "]", which also refuses "16]x" and a missing bracket.
    const std::string count = type.substr(wide ? 6 : 5);
    const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), width);
    if (ec != std::errc() || std::string(end) != "]" || width == 0 || width > kMaxFieldUnits)
      return bad();
    std::u16string units;
    if (wide && !engine::utf8ToUtf16(value, units)) return bad();
    // The width counts units for utf16 and bytes for char. A value of exactly the width is
    // accepted and then has no zero behind it.
    if ((wide ? units.size() : value.size()) > width) return bad();
    // Runs over the width and not the value, so the field always has its full size: "utf16[4]:ab"
    // adds 8 bytes, the last four of them zero.
    for (size_t i = 0; i < width; ++i) {
      if (wide)
        append(static_cast<uint16_t>(i < units.size() ? units[i] : 0));
      else
        a.body.push_back(i < value.size() ? static_cast<uint8_t>(value[i]) : 0);
    }
    return true;
  }

  bool attributeIndex(int32_t index) {
    return (index >= 0 && index < kAttributes) || fail(std::string("attribute ")
                                                           .append(std::to_string(index))
                                                           .append(" is not one of 0 to 149"));
  }

  Scenario& m_out;
  ScenarioError& m_error;
  Block m_block = Block::None;
  int m_line = 0;
  // Where the open block began; errors found on closing it use this line instead of the current
  // one.
  int m_blockLine = 0;
  Player* m_player = nullptr;
  RemoteCreature* m_creature = nullptr;
  Tile m_creatureTile;
  bool m_stepHasTile = false;
  std::vector<std::pair<int, int64_t>> m_startLines;  // the role's records: line, serial
  // Kept for the whole scenario and not per block or step, because a serial may not come back
  // anywhere.
  std::set<int64_t> m_lootSerials;
};

}  // namespace

// Adds half a tile, so tile 0 has its centre half a tile width from the map's edge and not on it.
float centreX(const Tile& tile) { return static_cast<float>(kTileWidth * tile.x + kTileWidth / 2); }

float centreZ(const Tile& tile) {
  return static_cast<float>(kTileHeight * tile.y + kTileHeight / 2);
}

// Positions off any map (not finite, or past a billion pixels) lie on no
// tile of one.
Tile tileOf(float x, float z) {
  const auto tile = [](float pixels, int size) {
    // This has to come before the conversion: turning a float into an int that cannot hold it is
    // undefined. -1 lies outside the range that Words::tile accepts.
    if (!std::isfinite(pixels) || std::fabs(pixels) > 1e9f) return -1;
    // floor() and not a plain cast, which rounds towards zero: one pixel left of the edge belongs
    // to tile -1, not to tile 0.
    return static_cast<int>(std::floor(pixels / static_cast<float>(size)));
  };
  return {tile(x, kTileWidth), tile(z, kTileHeight)};
}

std::optional<Scenario> parseScenario(const std::string& text, ScenarioError& error) {
  Scenario scenario;
  // The parser keeps references to both, so scenario and error must outlive it; it writes into
  // them as the lines go by.
  Parser parser(scenario, error);
  std::istringstream in(text);
  int number = 0;
  // Lines are numbered from 1, with blank and comment lines counted, so the number matches what an
  // editor shows.
  for (std::string line; std::getline(in, line);)
    if (!parser.line(++number, line)) return std::nullopt;
  // Without this call the last block would stay unchecked and no rule between blocks would be
  // tested.
  if (!parser.end()) return std::nullopt;
  return scenario;
}

}  // namespace testserver
