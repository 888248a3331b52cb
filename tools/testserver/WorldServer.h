// The world of the game server: it keeps, per role, where the role stands
// (from its moves), its HP, level, experience and death, the remote
// players in its view and the triggers of its map, writes that back to the
// role's record of the game servers (so a reconnect's map entry and
// initial state are the kept state), and plays a scenario: steps in order,
// each waiting for a client message or for the role's arrival on a tile,
// then sending its messages in one frame, in the 32-bit or the _ex layout
// as the game servers' layout says.
//
// It answers every state request for the players and creatures in view,
// and after a reconnect's load report it shows, once, the players and
// creatures in view again (as stands the client then asks about) and the
// triggers, and it answers the name queries for the scenario's players. A move or stand that would
// carry the role more than one step (two tiles) from where it is kept is
// refused, as a game server refuses a place the role cannot have reached:
// logged, answered with "NET_SIS_move_failed" at the kept position, and
// not kept. Between a map entry (the choice's or a change of map's) and
// the client's load report, moves and stands are only noted: the client
// may still report places on the map it left. On request it drops the game connection once right
// after a change of map or a death; the messages of a dropped connection are noted but not acted
// on.
//
// After a drop at a team answer, no step runs on the reconnect before its
// load report: the client resets its world when the role's state comes
// again, so what a step sent before would be lost. The steps due
// meanwhile (by a count, a tile, or the message a step waits for, the
// dropping answer's included, which stays taken) run at the reconnect's
// load report, after the view and the team are served again.
//
// A flood brings its players, all at once, with ids from kFloodFirst: each
// stands on the role's place, walks a tile east and leaves; they are not
// kept in the view. A stream sends a player's stand again and again, in
// frames as fast as the socket takes them, from a thread of its own, until
// the connection closes or the world goes; the world's going waits for it,
// so the client's end must close (or read) first.
//
// The role's skills fight: each "NET_SIC_skill" naming a living monster
// in view takes the scenario's damage from its HP, answered with the HP
// change (its source the role, its misc the skill) and the monster's HP;
// the blow that leaves none kills it ("NET_SIS_role_dead", the role the
// killer) and leaves its corpse ("NET_SIS_Creature_Boby", one body, kept
// in view as dead). A charge, a skill among the 100 ids from 1010700,
// carries the role two tiles along the point it sent (the facing, taken
// to the nearest of the eight directions; none for a zero one, and never
// below tile 0), kept there, answered with the assault move
// ("NET_SIS_special_move") and at once its end ("NET_SIS_Collide_End").
// A trigger request ("NET_SIC_role_map_trigger") that no waiting step
// takes leads nowhere: it is answered with "NET_SIS_trigger_unlock".
//
// With the scenario's skills, it keeps the role's book and answers the
// skill init-state request (type 1) and each cast (WorldSkills.h) before
// the blow lands; a refused cast lands none. On request it drops the game
// connection once at a cast, before its answer.
//
// With the scenario's inventory, it keeps the role's containers and purses
// and answers the item and money init-state requests (types 2 and 7) and
// the inventory requests (WorldInventory.h), one trace line each; a
// reconnect's requests get the kept state.
//
// The loot: a monster the role kills drops what the scenario lists, kept
// on the role's map and reported as fresh drops; the items lying on a map
// and its slag heaps go to the role with the change of map that enters it
// (right after the map entry, before a drop after it) and to a reconnect's load
// report; each "NET_SIC_role_pickup_item" is answered (WorldLoot.h), one
// trace line each.
//
// Item use, stalls, trade, the market and the mall are answered by their
// own files (WorldItemUse.h, WorldStalls.h, WorldTrade.h, WorldConsign.h,
// WorldMall.h), with the scenario's refusals; their step lines go to those
// files. So are the rewards (WorldRewards.h), with their own scripted
// codes, and the titles, when the role block lists some (WorldTitles.h).
// Inspecting a scenario player is answered by WorldInspect.h. The
// scenario's clock is the time the login server gives.
//
// Every message is written byte by byte at the protocol's offsets, never
// from the client's structs. It runs on the game connections' reader
// threads; every operation is safe from any thread. It may go while the
// game server runs: a handler under way ends first, later ones find none.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "testserver/GameServers.h"
#include "testserver/KeptRole.h"
#include "testserver/RemoteCreatures.h"
#include "testserver/RemoteRoles.h"
#include "testserver/Scenario.h"
#include "testserver/WorldChat.h"
#include "testserver/WorldInventory.h"
#include "testserver/WorldLoot.h"

namespace testserver {

inline constexpr uint32_t kFloodFirst = 1000000;

class WorldServer {
 public:
  // Takes the game server's messages and its choices; the scenario's role
  // becomes the game servers' new roles.
  WorldServer(GameServers& servers, Scenario scenario);
  ~WorldServer();
  WorldServer(const WorldServer&) = delete;
  WorldServer& operator=(const WorldServer&) = delete;

  // Close (CloseAfter) or reset (ResetAfter) the game connection right
  // after the next change of map's message, or the next death's; once.
  // Any other kind arms nothing.
  void dropAfterMapChange(Reply::Kind how);
  void dropWhileDead(Reply::Kind how);
  void dropAtCast(Reply::Kind how);
  // The same right after the answer to the next team request, or to that
  // request's n-th arrival of the whole run.
  void dropAtTeam(Reply::Kind how);
  void dropAtTeam(Reply::Kind how, const std::string& request, int occurrence);
  // The same right after the answer to that guild request's n-th arrival.
  void dropAtGuild(Reply::Kind how, const std::string& request, int occurrence);
  int drops() const;
  // Moves and stands refused for their distance.
  int refused() const;
  // The streams' messages written so far.
  uint64_t streamed() const;

  std::optional<KeptRole> kept(uint32_t roleId) const;
  // The labels of the steps done, in order.
  std::vector<std::string> stepsDone() const;
  // Names of the client's messages on that game connection, in arrival
  // order, and of the messages the world sent on it.
  std::vector<std::string> received(size_t connection) const;
  std::vector<std::string> sent(size_t connection) const;
  // The casts the client asked for on that game connection, as received.
  std::vector<CastRequest> casts(size_t connection) const;
  // One line per message received and per step done, from the
  // connections' threads.
  using Trace = std::function<void(const std::string& line)>;
  void setTrace(Trace trace);

 private:
  struct Link {
    uint32_t roleId = 0;
    bool serveOnLoad = false;  // a reconnect: show the view again at the load report
    bool loading = true;       // a map entry went out; its load report has not come
    bool dropped = false;
    bool leaving = false;  // back to role selection once this message is done
  };
  // What a step or a handler sends: the messages, a flood's burst (not
  // named in the record of what was sent), then a drop when asked, or a
  // stream of the one message.
  struct Out {
    std::vector<std::pair<std::string, Bytes>> messages;
    std::vector<Bytes> burst;
    Reply::Kind drop = Reply::Answer;
    Bytes stream;
    std::vector<std::pair<size_t, Named>> elsewhere;  // to other connections, by index
  };

  void onChosen(Connection& conn, uint32_t roleId);
  void onMessage(Connection& conn, const Bytes& msg);
  // Under the lock from here on: the role's move, the state request, the
  // reconnect's view, then the steps that are due.
  void track(const std::string& name, Link& link, const Bytes& msg, Out& out,
             std::vector<std::string>& lines);
  // True when the role cannot have reached (x, z) from its kept position.
  bool refuseFar(const KeptRole& role, float x, float z, Out& out, std::vector<std::string>& lines);
  void answerRequest(const KeptRole& role, const Bytes& msg, Out& out);
  void answerNames(const Bytes& msg, Out& out, const GuildDesk* guilds = nullptr);
  // A skill's blow at a monster in view, and a charge.
  void strike(KeptRole& role, uint32_t roleId, const Bytes& msg, Out& out,
              std::vector<std::string>& lines);
  void charge(KeptRole& role, uint32_t roleId, const Bytes& msg, Out& out,
              std::vector<std::string>& lines);
  // A creature's state, in the world's layout.
  void appear(const RemoteCreature& creature, Out& out);
  void serveView(const KeptRole& role, Out& out);
  // `passed`: the tiles the role's move crossed before its end.
  // True when a step took the message.
  bool runDueSteps(const std::string& name, std::vector<Tile> passed, Link& link, Out& out,
                   std::vector<std::string>& lines);
  // Whether the current step waits for the next message of this name.
  bool waitsFor(const std::string& name) const;
  void act(const ScenarioStep& step, size_t& at, Link& link, Out& out,
           std::vector<std::string>& lines);
  // Nothing more is sent after a drop.
  static void emit(Out& out, const char* name, Bytes msg);
  void drop(Reply::Kind& armed, Link& link, Out& out);
  void setAttribute(KeptRole& role, uint32_t roleId, int32_t index, int64_t value);
  void writeBack(uint32_t roleId);
  RemotePlayer& inView(KeptRole& role, uint32_t id);
  float speedOf(uint32_t id) const;
  std::string nameOf(const Bytes& msg) const;
  bool layout64() const;
  // Outside the lock: the messages in one frame, the drop, the traces.
  void send(Connection& conn, const Out& out, const std::vector<std::string>& lines);
  void flood(const KeptRole& role, int64_t players, Out& out);
  // The init-state answers and the inventory requests; true when taken.
  bool answerInventoryRequest(const std::string& name, KeptRole& role, const Bytes& msg, Out& out,
                              std::vector<std::string>& lines);
  void actOnInventory(const Action& a, Inventory& inventory, Out& out);
  // The skill init-state answer; true when taken.
  void answerInspection(const std::string& name, const Bytes& msg, Out& out,
                        std::vector<std::string>& lines, const GuildDesk* guilds = nullptr);
  // The role's guild state of the initial state's type 9.
  bool answerGuildRequest(KeptRole& role, const Link& link, const Bytes& msg, Out& out,
                          std::vector<std::string>& lines);
  bool answerSkillRequest(const std::string& name, const KeptRole& role, const Bytes& msg, Out& out,
                          std::vector<std::string>& lines);
  // True when the cast went out, so that its blow lands.
  bool answerCast(KeptRole& role, Link& link, const Bytes& msg, Out& out,
                  std::vector<std::string>& lines);
  void actOnSkills(const Action& a, KeptRole& role, uint32_t roleId, Out& out);
  // Item use, stalls, trade and the market, and their scenario lines.
  bool answerTrading(const std::string& name, KeptRole& role, uint32_t roleId, const Bytes& msg,
                     Out& out, std::vector<std::string>& lines);
  void actOnTrading(const Action& a, KeptRole& role, uint32_t roleId, Out& out,
                    std::vector<std::string>& lines);
  // The loot's lines, the drops of a kill, what lies on the role's map.
  void actOnLoot(const Action& a, KeptRole& role, uint32_t roleId, Out& out);
  void dropLoot(const RemoteCreature& monster, KeptRole& role, uint32_t roleId, Out& out,
                std::vector<std::string>& lines);
  void serveGround(const KeptRole& role, Out& out);
  void answerPickup(KeptRole& role, uint32_t roleId, const Bytes& msg, Out& out,
                    std::vector<std::string>& lines);
  void startStream(size_t connection, const Bytes& msg);
  // The chat's requests, reaching the other connections' roles.
  void answerChatRequest(const std::string& name, Link& link, const Bytes& msg, Out& out,
                         std::vector<std::string>& lines);

  // The handlers reach the world through it, under its shared lock.
  struct Gate {
    std::shared_mutex mutex;
    WorldServer* world = nullptr;
  };

  GameServers& m_servers;
  const Scenario m_scenario;
  std::shared_ptr<Gate> m_gate;
  std::map<uint32_t, std::string> m_names;  // client message ids to names

  std::mutex m_sendMutex;  // one connection's messages go out in the order they were made
  mutable std::mutex m_mutex;
  std::map<uint32_t, KeptRole> m_roles;
  std::set<uint32_t> m_entered;  // roles that reported a load on some connection
  std::map<size_t, Link> m_links;
  size_t m_next = 0;  // the scenario's current step
  std::map<std::string, int> m_counts;
  std::vector<std::string> m_done;
  std::map<size_t, std::vector<std::string>> m_received;
  std::map<size_t, std::vector<std::string>> m_sent;
  Reply::Kind m_dropAfterMapChange = Reply::Answer;
  Reply::Kind m_dropWhileDead = Reply::Answer;
  Reply::Kind m_dropAtCast = Reply::Answer;
  Reply::Kind m_dropAtTeam = Reply::Answer;
  std::string m_dropAtTeamRequest;  // empty: any
  int m_dropAtTeamOccurrence = 0;
  Reply::Kind m_dropAtGuild = Reply::Answer;
  std::string m_dropAtGuildRequest;
  int m_dropAtGuildOccurrence = 0;
  // After a drop at a team answer no step runs until the reconnect's load
  // report; the current step's message came meanwhile (or was that answer's).
  bool m_holdUntilLoad = false;
  bool m_stepHeld = false;
  std::map<size_t, std::vector<CastRequest>> m_casts;
  int m_drops = 0;
  int m_refused = 0;
  Trace m_trace;
  std::atomic<bool> m_ending{false};
  std::atomic<uint64_t> m_streamed{0};
  std::vector<std::thread> m_streams;                      // under m_mutex
  std::map<std::string, std::deque<uint32_t>> m_refusals;  // by request: the next ones' codes
};

}  // namespace testserver
