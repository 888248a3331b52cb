// The scenario the test server's world plays: what new roles start with,
// the remote players and creatures it shows, and steps run in order, each
// waiting for one thing and then sending its messages.
//
// The text has one block per role, player, creature or step; a block starts with its
// keyword and its lines follow (indenting them is only for the eye). `#`
// starts a comment, except on a json line, whose rest is the document;
// blank lines are skipped. Positions are tiles: a position on the wire is
// the tile's centre; tiles run from 0 to 10000.
//
//   role                        # new roles of the game server
//     map 10 at 5 5 face 0 -1   # map, tile, facing (facing optional)
//     hp 1000 1000              # current and maximum
//     level 10
//     speed 150 150             # walk and run speeds, sent at each load report
//     damage 100                # each NET_SIC_skill naming a monster in view
//                               # takes that much of its HP (none without it)
//   player 9001                 # a remote player (otherwise level 1, HP 100/100)
//     name Lin                  # letters and digits; the name queries' answer
//     level 20
//     hp 500 500
//     speed 120                 # its walks' and runs' speed
//     sex woman                 # man (the default) or woman: the look's fall-back row
//     inspect guild 300 Wolves  # what inspecting him shows (WorldInspect.h)
//   monster 7001                # a creature: monster, npc or gather, and its id
//     type 3001                 # its creature record (needed)
//     at 6 6 face 0 1           # its tile and facing (otherwise 0 0, facing down)
//     level 10
//     hp 300 300
//     owner role                # a monster's summoner makes it a pet: an id, or
//                               # `role`, the role of the connection
//     transformed
//     dead
//   npc 7101
//   gather 7201
//   step arrive                 # a step and its label for the traces
//     on NET_SIC_load_complete  # the next such client message,
//     on NET_SIC_load_complete 2   # or its 2nd arrival of the whole run,
//     at 12 5                   # or the role's kept position on the tile
//                               # (or a run's crossing it)
//     trigger 5001 at 2 2 size 48 32 model 1   # lines in a row: one message
//     walk 9001 from 7 5 to 8 5
//     run 9001 from 8 5 to 10 5
//     stand 9001 at 10 5 face 0 -1
//     leave 9001 9002 7001     # players or creatures leave the view
//     appear 7001 7101          # creatures come into view with their states
//                               # (the _ex twin when the world is 64-bit)
//     buff 9001 add 1001 30000 60000     # a buff of a role (or `role`): its
//     buff role update 1001 20000 60000  # type, time left and longest time
//                               # (ms; cut to 32 bits unless the world is 64-bit)
//     buff role remove 1001
//     say 7001 好久不见          # a role's speech: the rest of the line (up to a
//                               # `#`), at most 255 UTF-16 units
//     message NET_SIS_set_state u32:role i32:3   # any message: its fields in
//                               # order after the header, TYPE:VALUE, with TYPE
//                               # u8 i8 u16 i16 u32 i32 i64 f32, utf16[N] or
//                               # char[N] (a word, zero-filled to N units or
//                               # bytes), hex (bytes as pairs of digits); a u32
//                               # of `role` is the connection's role id
//     hp -120 from 9002         # an HP change of the role (and its source)
//     attribute 9 880           # one attribute
//     attributes 8 1200 9 880   # several: index, value, ...
//     level 11
//     exp 5400 400              # the total and the change
//     death by 9002             # the role dies, killed by that role
//     revive
//     firsthurt 8002 by 9001    # who hit a creature first: an id, or `role`
//     map 11 at 4 4 face 0 -1   # a change of map
//     json {"MsgName": "SdkInfo", "ID": "x"}   # the rest of the line
//     notice 城主 上线          # a rising notice: the rest of the line (up to a
//                               # `#`), at most 255 UTF-16 units
//     flood 10000               # that many players appear by the role, walk
//                               # one tile and leave, in one burst
//     stream 9001               # that player's stands without end, in frames as
//                               # fast as the socket takes them, until the
//                               # connection closes
//
// The role's inventory (its lines in the role block; without any the world
// answers no inventory message; WorldInventory.h says how it answers):
//
//   role
//     bag 40 storage 24         # the capacities
//     item 5001 1001001 count 15 at bag 0   # serial, type, count (1 when not
//                               # given), container and slot; then, optional
//                               # and in any order: bind N, uses N, mode N
//                               # (the create mode)
//     equip 5101 2001001 at equip 0 luck 2 quality 3 attr 8 120 9 40
//                               # a piece of equipment: bind, uses, mode and
//                               # its properties luck N, quality N, rating N,
//                               # holes N, consolidate N, gems ID..., attr
//                               # ATTRIBUTE VALUE ... (at most 5 gems, 25 pairs)
//     purse gold 1500 bindgold 0 yuanbao 0 bindyuanbao 0 honour 0   # any of them
//     stack 1001003 10          # a type's stack limit (otherwise 20)
//
// Containers: bag, task, storage, equip (worn), consign, mounts, mountbag,
// extra (the extra worn slots), or a number. The inventory's step lines,
// each in the world's layout where twins exist:
//
//     gain item 5201 1001001 count 3 at bag 6 mode 2   # a new item or piece
//     gain equip 5202 2009002 at bag 8 mode 2          # (the forms above); kept
//                               # unless it goes to the consignment
//     update item 5001 1001001 count 12 at bag 0       # a record replaced
//     update equip 5101 2001001 at equip 0 luck 3
//     count 5001 17 mode 2      # a stack's new count ("NET_SIS_item_add")
//     remove 5001 left 4        # a removal with the count left (0 when not given)
//     money gold 1300 -200      # a purse's (or the honour's) balance and change:
//                               # gold, bindgold, yuanbao, bindyuanbao, honour
//     change 5101 luck 3 attr 8 150   # a piece's properties ("NET_SIS_equip_change");
//                               # those not named stay
//     newness 5101 280          # a piece's use count
//     luck -3 -1 code 0         # a luck oil's answer: current luck and change
//     extend bag 48 code 0      # bag or storage: the new capacity (kept with code 0)
//     refuse NET_SIC_equip 9    # the next such request gets the code
//
// The role's skills (its lines in the role block; without any the world
// answers no skill message; WorldSkills.h says how it answers):
//
//   role
//     skill 1 level 1 cooldown 1000              # type, level, then optional:
//     skill 10102 level 1 proficiency 20 cooldown 1500   # proficiency, cooldown (ms)
//
// The skills' step lines:
//
//     teach 10106 level 1 cooldown 2000   # a skill learned ("NET_SIS_add_skill")
//     upgrade 10102 level 2 proficiency 0 # its new level or proficiency
//                               # ("NET_SIS_update_skill"); the cooldown stays
//     forget 10106              # removed from the book ("NET_SIS_remove_skill")
//     levelup 10102 code 24     # a level-up result
//     follow 8005               # the follow creature (`none`: no more)
//     pet fighting              # the pet's state: fighting or resting
//     cast 8002 skill 101       # a creature's cast at the role, landing on
//     cast 8002 skill 101 far   # it, or far off the map (-20000, -20000)
//     refuse NET_SIC_skill 5    # the next cast gets the code, no cooldown
//
// Loot (WorldLoot.h says how the world answers a pick-up). A monster's
// block lists what it drops when the role's skill kills it; one drop is
// reported alone, several in one batch, each a fresh drop owned by the
// killer (team none), or by nobody with `free`:
//
//   monster 8002
//     drop 6001 1001001 count 2           # serial, type, count (1 when not
//     drop 6002 2009001 at 9 6 free       # given), a tile (otherwise the
//                               # monster's), `free`, `quality Q`
//     drop 6003 2009003 equip             # a piece of equipment: its pick-up
//                               # brings it as new equipment
//
// The loot's step lines:
//
//     ground 6101 1001002 count 3 at 6 6 map 11 free   # an item lying on a
//                               # map (otherwise the role's): reported at once
//                               # on the role's map, else with the change of
//                               # map that enters it (and to a reconnect's
//                               # load report); the role's unless `free`
//     vanish 6101 6102          # items leave the map ("..._disappear")
//     slag 7301 at 6 7 count 3 map 11   # a slag heap added or its count
//                               # changed: at once on the role's map, else in
//                               # the whole list sent with the map's entry
//     slag 7301 remove          # a heap taken away
//     slags                     # the whole list of the role's map
//     announce 2001001 map 12 at 30 40  # an equipment drop told to everyone
//     refuse NET_SIC_role_pickup_item 12   # the next pick-up gets the code
//                               # (1 to 13) and the item stays
//
// Item use, stalls, trade and the market (WorldItemUse.h, WorldStalls.h,
// WorldTrade.h, WorldConsign.h say how the world answers them): their
// requests can be refused (`refuse NAME CODE`), and the step lines that
// start with `use`, `stall`, `trade` or `consign` are those files' own:
//
//     use potion 1001001 hp 200 mp 50   # what a use of the type restores
//     stall open 9001 Herbs     # a player's stall opens with its title
//     stall goods 9001 0 item 7001 1001001 count 5 price 100 money 0
//                               # a slot of his stall: item or equip
//     stall close 9001          # his stall closes, told to the role
//     stall buy 9002 0 2        # a player buys from the role's own stall
//     trade invite 9001         # a player invites the role; then his side:
//     trade offer 7002 2009001 equip   # an item into his first free slot
//     trade money 250           # also: withdraw SERIAL, lock, confirm,
//                               # cancel, fail CODE (the server ends it)
//     consign goods 8001 1001001 price 300 seller 9001   # kept on the market
//     consign price 8001 price 280   # a single price update sent
//     consign error 3 6         # a market error (operation, code)
//     consign auction total 2 item 8101 1001001 price 50 equip 8102 2009001
//                               # an auction page (`count C`: what it says)
//     shop goods 1001001 price 10   # the NPC shop and forging (WorldShop.h):
//     shop buys 1001001 price 4     # also repair COST, formula ID makes
//                               # TYPE ..., talk gives TYPE [count N]
//
// Rewards (WorldRewards.h says how the world answers their requests); the
// step lines that start with `reward` are that file's own and need no
// inventory:
//
//     reward entry 3 0 1001001 count 2   # a pending reward: source, index
//     reward gift 1001004 count 1 time 0 # the new role's gift
//     reward sign 3             # the sign-in level
//     reward activity 2 10 20 30 40 50 60 70   # the server-activity day, values
//     reward code NET_SIC_get_sign_reward 5    # the next such request's code
// The mall (WorldMall.h says how the world answers it): a line of its own,
// outside every block, gives the time the login server tells the client
// (NET_SIS_synchronize_time before each proof result), from which the
// mall's windows count; a step's `mall` lines keep goods in the mall, and
// its purchases can be refused (`refuse NET_SIC_mall_buy_item CODE`):
//
//   clock 2025 6 1 12 0 0       # year, month, day, hour, minute, second
//     mall goods 101 1001001 sheet 0 price 10 sale 8 from -3600 to 3600 shelf -86400 86400
// The growth report, upgrade results and common notices (WorldGrowth.h):
// step lines that start with `growth`:
//
//     growth report soul 10 jinghua 1 2 3 4 5 slot 0 2 1   # the growth report
//     growth result qh 0 value 3   # an upgrade's result
//     growth errortext 背包已满    # a server text in GBK (also: error CODE,
//                               # switch TEXT, bottom TEXT, extend ROLE TEXT N)
// The role's titles and their step lines (WorldTitles.h says how the world
// answers; its requests can be refused too):
//
//   role
//     title 101 state 1 time 3600   # an owned title: its state and time
//
//     title add 105 time 600        # the role gains a title
//     title delete role 105         # the role's title is deleted, or a
//     title delete 9001 105         # player's in view
//     title change 9001 105 shown   # a worn title broadcast: shown or hidden
//
// The team (WorldTeams.h says how the world answers it and what its
// lines send): a step's `team` lines bring the other players' side, and
// its requests can be refused (`refuse NET_SIC_change_leader CODE`):
//
//     team invite 9001 Lin level 20 hp 500 500
//     team apply 9002 Mei level 20 hp 500 500
//     team leader role
//     team hurt 9001 380
//
// The guilds (WorldGuild.h says how the world answers them): role block
// lines keep the guilds, their members, applicants and texts (a scenario
// player who is a member shows the guild over his head), and a step's
// `guild` lines bring the other players' side:
//
//   role
//     guild 300 Wolves leader 9001 level 2 funds 12000 takes
//     guild 300 member 9001 Lin pos 1 level 20
//
//     guild invite 300 9001
//     guild appoint role 4
// The friends, black list, foes and card (WorldSocial.h says how the
// world answers them): a step's `social` lines keep the role's lists and
// bring the other players' side:
//
//     social friend 9001 online
//     social lists
//     social login 9002
// The NPCs' scripts (WorldNpcTalk.h): a step's `npctalk` line gives an NPC
// the script message that answers its "NET_SIC_lua_npc"; no inventory is
// needed:
//
//     npctalk 8101 NpcTalk NpcTalk.Open open Welcome to the field
//
// A step waiting for the next message of a name needs one that comes
// while it is the current step (a trigger request no step takes is
// answered with the unlock); a count or a tile holds as soon as it is
// reached, so such a step may follow the one before it at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "testserver/ItemRecords.h"
#include "testserver/RemoteCreatures.h"
#include "testserver/RemoteRoles.h"
#include "testserver/WorldConsign.h"
#include "testserver/WorldGrowth.h"
#include "testserver/WorldGuild.h"
#include "testserver/WorldInspect.h"
#include "testserver/WorldInventory.h"
#include "testserver/WorldItemUse.h"
#include "testserver/WorldLoot.h"
#include "testserver/WorldMall.h"
#include "testserver/WorldNpcTalk.h"
#include "testserver/WorldRewards.h"
#include "testserver/WorldShop.h"
#include "testserver/WorldSkills.h"
#include "testserver/WorldSocial.h"
#include "testserver/WorldStalls.h"
#include "testserver/WorldTeams.h"
#include "testserver/WorldTitles.h"
#include "testserver/WorldTrade.h"

namespace testserver {

// The tiles of the sample maps, in pixels.
inline constexpr int kTileWidth = 48;
inline constexpr int kTileHeight = 32;

struct Tile {
  int x = 0;
  int y = 0;
  bool operator==(const Tile&) const = default;
};

// Pixels of the tile's centre; the tile a pixel lies on, (-1, -1) for one
// off any map.
float centreX(const Tile& tile);
float centreZ(const Tile& tile);
Tile tileOf(float x, float z);

struct Wait {
  std::string message;  // a client message; empty for a tile
  int occurrence = 0;   // its n-th arrival of the whole run; 0: the next one
  Tile tile;
};

struct Action {
  enum Kind {
    Walk,
    Run,
    Stand,
    Leave,
    Hp,
    Attribute,
    Attributes,
    Level,
    Exp,
    Death,
    Revive,
    MapChange,
    Trigger,
    Json,
    Notice,
    Flood,
    Stream,
    Appear,
    BuffAdd,
    BuffUpdate,
    BuffRemove,
    Say,
    Message,
    FirstHurt,
    Ground,
    Vanish,
    Slag,
    SlagRemove,
    Slags,
    Announce,
    Gain,
    Count,
    Remove,
    Money,
    Change,
    Newness,
    Luck,
    Extend,
    Refuse,
    Teach,
    Upgrade,
    Forget,
    LevelUp,
    Follow,
    Pet,
    Cast,
    Trading,  // a use, stall, trade, market, growth or shop line: `text` its keyword, `words` the
              // rest
    Titles,   // a title line: `words` the words after its keyword
  };
  Kind kind = Walk;
  int line = 0;
  // The remote player, the trigger, the map; the killer of a death, the
  // source of an HP change (0xFFFFFFFF: none).
  uint32_t id = 0;
  bool ofRole = false;  // the id is the connection's role: a buff's, a speech's, a first hit's
  uint32_t by = 0;      // who hit a creature first
  std::vector<uint32_t> ids;  // of a leave, an appearance
  Tile from;
  Tile to;  // of a move; where a stand, a trigger or a map change puts it
  float faceX = 0;
  float faceZ = -1;
  // An HP change, a level, an experience total, one attribute's value, a
  // flood's players.
  int64_t value = 0;
  int64_t change = 0;  // an experience change
  int32_t index = 0;   // one attribute's
  std::vector<std::pair<int32_t, int64_t>> attributes;
  float width = 0;  // a trigger's box
  float height = 0;
  int64_t model = 0;
  std::string text;  // a JSON document, a notice, a speech; a message's name
  // A buff's type, time left and longest time.
  uint32_t buffType = 0;
  int64_t timeLeft = 0;
  int64_t timeMax = 0;
  // A message's body after its header, and where the role's id goes in it.
  std::vector<uint8_t> body;
  std::vector<size_t> roleAt;
  // A gained or updated record; a change's properties, with the names of
  // those given.
  ItemRecord item;
  bool update = false;
  std::set<std::string> given;
  int64_t serial = 0;  // of a count, a removal, a change, a newness
  uint32_t code = 0;   // a luck oil's, an extension's, a refusal's
  Purse purse = Purse::Gold;
  // A skill taught or upgraded (its type also forgotten, levelled up); a
  // cast's creature is `id`, its skill `code`.
  LearnedSkill skill;
  bool far = false;
  // An item lying (its serial `serial`, its map `id`, 0 for the role's, on
  // `to`), a heap (id `serial`, map `id`, on `to`, count `value`), the
  // serials that vanish (`serials`), an announced drop (type `code`, map
  // `id`, on `to`).
  uint32_t typeId = 0;
  int32_t count = 1;
  bool free = false;
  std::vector<int64_t> serials;
  std::vector<std::string> words;
};

// What a monster drops when the role kills it.
struct LootDrop {
  int64_t serial = 0;
  uint32_t typeId = 0;
  int32_t count = 1;
  bool free = false;    // owned by nobody
  bool placed = false;  // on `tile`; otherwise where the monster lies
  Tile tile;
  uint8_t quality = 0;
  bool equip = false;  // a piece of equipment: picked up as new equipment
};

struct ScenarioStep {
  std::string label;
  int line = 0;
  Wait wait;
  std::vector<Action> actions;
};

// What the game server's new roles start with.
struct Entry {
  uint32_t mapId = 0;
  Tile tile;
  float faceX = 0;
  float faceZ = -1;
  int64_t hp = 100;
  int64_t maxHp = 100;
  int32_t level = 1;
  // The local player's speeds (0: none sent); a client moves only once it
  // has them.
  float walkSpeed = 0;
  float runSpeed = 0;
  int64_t damage = 0;                  // each skill at a monster; 0: skills take no HP
  std::optional<Inventory> inventory;  // none: the world answers no inventory message
  std::optional<SkillBook> skills;     // none: the world answers no skill message
  std::optional<TitleDesk> titles;     // none: the world answers no title request
  GuildDesk guilds;                    // WorldGuild.h's role lines
  // Role selection is told that unread mail waits, after each role list.
  bool unreadMail = false;
};

// The most players one flood line brings.
inline constexpr int64_t kMaxFlood = 1000000;

// The longest notice: the wire's 256 units hold its zero too.
inline constexpr size_t kMaxNoticeUnits = 255;

// The longest name: the wire's 32 units hold its zero too.
inline constexpr size_t kNameUnits = 31;

// A remote player as it first shows, the speed of its moves and its name
// (empty: the name queries are not answered for it).
struct Player {
  RemotePlayer record;
  float speed = 100;
  std::u16string name;
  Inspection inspect;  // what an inspection of him shows
};

// The longest field of text of a message, in units or bytes.
inline constexpr size_t kMaxFieldUnits = 4096;

struct Scenario {
  std::optional<Entry> entry;
  std::optional<uint32_t> clock;       // the login's time, a packed tagDWORDTime
  std::map<uint32_t, Player> players;  // others show as a default Player
  // As each first appears; the pets in `ownedByRole` are the connection's
  // role's.
  std::map<uint32_t, RemoteCreature> creatures;
  std::set<uint32_t> ownedByRole;
  std::map<uint32_t, std::vector<LootDrop>> drops;  // by creature, in order
  std::vector<ScenarioStep> steps;
};

struct ScenarioError {
  int line = 0;
  std::string message;
};

// The scenario of the text; none and the first fault, with its line, when
// it does not read.
std::optional<Scenario> parseScenario(const std::string& text, ScenarioError& error);

}  // namespace testserver
