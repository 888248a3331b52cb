// The Linux host's job: what the Java side and the player do, frame by
// frame, once the application object is launched.
//
// It plays the Java side and the screens not built yet: it chooses the
// test server on the server list, starts the login music and logs in at
// the login stage with the account, creates a role named by the random
// names when the list is empty, and chooses the first role. Where the
// resources hold a stage's front-end script ("Script/SceneServerList.lua",
// "Script/SceneLogin.lua", "Script/SceneSelectRole.lua") it does so as a
// player on the window the script built, through the touch input: the
// test server's row tapped (a list without it is chosen from as without
// the script), the account and password typed into the boxes and "Login"
// tapped, "Create" tapped when the list is empty, then "Enter". In the world it walks the plan's
// tiles in order, tapping the map as a player would (again whenever the
// player stands idle off the tile, as after a drop or a death); a fight
// of the plan taps its monster and presses the attack button (again while
// the player stands idle out of attack mode or with the monster no longer
// selected, as after a drop) until the monster is dead; a
// battle switches automatic battle on, as its button would, until that
// many monsters died and nothing is left that its loop picks up, then off; a trigger of the plan is
// a tile walked to whose request the client makes, done once the server answered it. It answers the
// revive question with a revive in place, and follows the silent replay after each drop. When the
// plan is done (and the map it names last is entered) it reports the channel SDK's exit event, and
// the pump ends the process in its next frame.
//
// Each step it reaches is one trace line and one report to the observer:
// logged in, role chosen, entered map N at x,y, walked to x,y, map change
// to M at x,y, died, revived, a connection dropped (when: while dead,
// after the map change, on the way to a tile or standing on one) and
// restored (where the role is then), exit. Each is traced in the frame
// the client's state shows it, a drop's restore included. What the client
// shows of the world in between is traced too, one line each: other
// players coming into view, moving and leaving, the head bar each came
// with (its name, HP text and bar percentage, once the bar shows its
// picture from the sample's package), the role's HP, level and
// experience, the HP the HUD's bar and text show; each attack the player
// cast (the skill, its target and the cooldown the server names, or its
// refusal once the skill's lock is released), the book when the server's
// list first fills it (each skill's level and bound key) and each skill
// learned or levelled on the way, each item coming to lie on the map (a
// fresh drop or one lying there) with its tile, each pick-up refused with
// its chat text or taken into the bag, each slag heap and each announced
// drop, each creature's cast at the player,
// each monster's death, each new
// target of the automatic battle and each trigger request (the teleport
// lock) and its unlock; each potion used with the HP before and after it;
// the own stall's states, goods and sales, each trade event and the
// market's listing; each line of the
// main window's notice board as it rises into its band and leaves it; and,
// once the word filter's lists are in, their count; each floating number
// or word shown over a role (its text, colour, the role it stands over and
// where it goes) and its label's return to the pool. So is the login
// music's road: queued when its file is missing, downloaded, started; each
// role's look as its body package is set (its kind, id, name and package),
// and each buff that comes on the player and ends. A
// move the game server refuses fails the job. No password or digest is
// ever printed. Main thread only.
//
// It takes a screenshot, as the screenshot button would, of the server
// list, the login screen and role selection once each shows, and of the
// world once the map is entered (unless the plan's screenshot step takes
// it through the camera window's script): "serverlist.jpg", "login.jpg",
// "roleselection.jpg" and "world.jpg" in the device's camera folder. Each one
// saved is traced with the size and format of the file written.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Base/CCMapPoint.h"
#include "Base/s_net_cmd.h"
#include "GameUI/Scene/SceneManager.h"
#include "platform/engine/base/Vec2.h"

class LoginUi;
class MultiText;
class Role;
class SkillManager;

// A step of the plan on a map: a tile to walk to, a monster to fight, a
// battle of so many kills, a trigger's tile, the bag window's acts, the
// potion protection set, a stall kept, a trade accepted or goods put on
// the market; a step of a map the player has left (a portal on the way
// took it elsewhere) is passed over.
struct HostWalk {
  enum Kind {
    Walk,
    Fight,
    Battle,
    Trigger,
    Items,
    Potions,
    Stall,
    Trade,
    Market,
    Reward,
    Mall,
    Titles,
    NewEquip,
    Inspect,
    Shop,
    Team,
    Menu,
    Bag,
    Widgets,
    Guild,
    Friends,
    Mail,
    Hud,
    NpcTalk,
    Settings,
    Recharge,
    Screenshot,
    AutoPlay,
    Maps,
    Chat,
    NpcList
  };
  unsigned map = 0;
  CCMapPoint tile;  // Walk, Trigger
  Kind kind = Walk;
  uint32_t monster = 0;  // Fight
  int kills = 0;         // Battle, Hud
};

// A step as the options give it: "MAP:X,Y" (a walk), "MAP:monster:ID",
// "MAP:battle:N" (N from 1), "MAP:trigger:X,Y", "MAP:items",
// "MAP:potions", "MAP:stall", "MAP:trade", "MAP:market", "MAP:reward",
// "MAP:mall", "MAP:titles", "MAP:newequip", "MAP:inspect", "MAP:shop", "MAP:team",
// "MAP:chat" or "MAP:menu",
// "MAP:hud:N" (N from 1), "MAP:settings", "MAP:recharge",
// "MAP:screenshot", "MAP:autoplay", "MAP:maps", "MAP:npclist",
// with a map from 1 and tiles from 0; false for any other text.
bool hostPlanStep(const char* text, HostWalk& step);

struct HostPlan {
  std::string host = "127.0.0.1";
  int port = 0;
  std::string user;
  std::string password;
  std::vector<HostWalk> walks;  // in order
  unsigned finalMap = 0;        // the map entered last; 0 for the map the walks end on
  // The front end's native screens are tapped as a player would, in place
  // of the managers being called.
  bool nativeScreens = false;
  // What the real-name form is filled with when the login server asks.
  std::string legalName;
  std::string identity;
};

struct HostStep {
  enum Kind {
    LoggedIn,
    RoleChosen,
    EnteredMap,
    Walked,
    MapChanged,
    Died,
    Revived,
    Restored,
    Killed,     // a monster died: map and tile where it lies
    Battle,     // automatic battle switched on or off
    Triggered,  // the server answered the trigger request of the plan
    Exit,
  };
  Kind kind;
  std::string line;
  unsigned map = 0;  // EnteredMap, MapChanged
  CCMapPoint tile;   // EnteredMap, Walked, MapChanged
};

// What the Java side hands over before the load hook, and nothing the
// product does itself: the resource and writable folders (made absolute,
// so that a found file's path resolves as it is) and the device state
// (the application id, the version, no channel platform, a network
// whenever asked), and the camera folder, made when missing (none: the
// writable folder).
void hostWiring(const std::string& resources, const std::string& writable,
                const std::string& camera = "");

const char* hostStageName(SCENE_TYPE stage);

// One line of the host's trace, in the log under the tag "host".
void hostTrace(const std::string& line);

// The trace's line of a role's look once its body actor has its package
// key ("monster 7001 灰狼: body package m01"); empty before.
std::string hostLookLine(const Role& role);
// A role in the trace's lines: its kind, id and name ("monster 8002
// 灰狼"), or "the role" and its name.
std::string hostRoleName(const Role& role);
// The trace's lines of the buffs that came on the player and those that
// ended between two of its buff lists, in the lists' order.
std::vector<std::string> hostBuffLines(const std::vector<int>& before,
                                       const std::vector<int>& after,
                                       const std::function<std::string(int)>& name);

// A window's script function the host stands in for, by its global or
// dotted name ("Consign.MsgShowAllItems"): defined, unless the scripts
// define it, to keep each call's arguments as texts. The calls kept since
// the last look, emptied; none before the scripts run.
std::vector<std::vector<std::string>> hostScriptCalls(const std::string& function);
// A script window's own function watched: each call is kept, as a stand-in
// keeps it, under `keptAs` (`verb` first when given), then the function
// runs. Watch again after the window's script ran anew. False when the
// function is not there.
bool hostWatchScript(const std::string& function, const std::string& keptAs,
                     const std::string& verb = "");

// "screenshot saved: world.jpg, 1280 x 853 JPEG": the file of the camera
// folder as it reads.
std::string hostShotLine(const std::string& name);
// The script window is there and shown.
bool hostWindowShows(const std::string& window);
// The text typed into the window's named edit box, as the keyboard would
// leave it there, and told; false when the box is not there.
bool hostType(const std::string& window, const std::string& box, const std::string& text);

// The trace's line of the book: "skills: Basic Attack, Crushing Blow 1
// (key 1)", in the book's walking order, the hidden ids without a level.
std::string hostBookLine(SkillManager& book);
// "Crushing Blow on 森林狼: ready again in 1.5 s"; with an empty target
// "Basic Attack with no target: ready again in 0.8 s".
std::string hostCooldownLine(const std::string& skill, const std::string& target, uint32_t ms);

class HostJob {
 public:
  using Observer = std::function<void(const HostStep&)>;

  HostJob(HostPlan plan, Observer observer = {});
  ~HostJob();
  HostJob(const HostJob&) = delete;
  HostJob& operator=(const HostJob&) = delete;

  // One look per frame.
  void frame();

  const std::string& failure() const { return m_failure; }
  SCENE_TYPE stage() const { return m_stage; }
  int port() const { return m_plan.port; }
  bool exiting() const { return m_exiting; }
  // Steps, messages watched by name and drops, in one line.
  std::string summary() const;
  int drops() const { return m_drops; }
  // The summary's messages: how many of each name the client handled.
  const std::map<std::string, int>& watched() const { return m_watched; }
  const std::vector<HostStep>& steps() const { return m_steps; }

 private:
  void enter(SCENE_TYPE stage);
  void choose_server();
  void login();
  void choose();
  // The front end the sample's scripts build, in HostFrontEnd.cpp, one
  // look per frame on the stage's window; each stage's act once.
  static bool scripted(const char* table);
  void script_server_list();
  void script_login();
  void script_roles();
  void world();
  // What the client shows: the map, other players, death, attributes.
  void follow_state();
  void follow_map();
  void answer_revive();
  void follow_attributes();
  void follow_hud();
  void follow_notices();
  void tap_notice_link(const MultiText* text);
  void follow_players();
  void follow_looks();
  void follow_buffs();
  // The head bar a player came with, once its picture shows.
  static bool tell_head_bar(const std::string& player, const Role* role);
  void follow_numbers();
  std::string drop_moment() const;
  void walk();
  void tap(const CCMapPoint& tile);
  // The plan's fight, battle and trigger, one look per frame; true when
  // the step is done.
  bool fight(const HostWalk& step);
  bool battle(const HostWalk& step);
  bool trigger(const HostWalk& step);
  // A tap at the tile until the player stands on it; true once it does.
  bool reach(const CCMapPoint& goal);
  // Attacks, deaths, the battle's targets and the trigger's lock.
  void follow_fight();
  // What the bag window's script will do, one act at a time, each once
  // the server answered the one before: the better ring put on, a potion
  // stack split, the bag sorted, a potion dropped; true when done.
  bool items();
  // The inventory as the client holds it: the bag and worn equipment when
  // the list first comes, then each gain line, each slot that changes and
  // the purses as they change.
  void follow_items();
  // The potion protection, in HostPotions.cpp: slot 0 set, as the
  // protection window's script would, to the bag's largest potion stack
  // below 50 % of the HP (done at once); each potion used is told with the
  // HP it was used at and the HP it brought back.
  bool potions();
  void follow_potions();
  // The automatic-play settings, in HostAutoPlay.cpp, set by the sample's
  // Script/AutoPlay.lua once the bag came (done at once): what the
  // settings then hold, and the tile the script reads with the map's rows
  // counted from its foot.
  bool autoplay();
  unsigned int on_use(s_net_cmd* cmd);
  // The own stall, in HostStall.cpp, by taps on the stall window, one act
  // at a time, each once the server answered the one before: set up, the
  // bag's first stack that is neither equipment nor a potion put on sale,
  // titled (which opens it); once a sale is told with its buyer's name,
  // closed; true then.
  bool stall();
  // The stall's state and each sale with its buyer once the name came.
  void follow_stall();
  // The trade, in HostTrade.cpp, by taps on the trade windows: the first
  // invitation agreed to, two of a potion stack and 100 gold offered; the
  // window's script locks the own side once the partner locked, then
  // confirms; true when the trade ended.
  bool trade();
  // Each trade event the window's script hears, with what it names.
  void follow_trade();
  // The market, in HostMarket.cpp, by taps on the market window: the
  // first piece of equipment in the bag put up for sale, then, once it is
  // listed as the role's own, the whole market asked for and told in price
  // order; true once the window is closed.
  bool market();
  void follow_market();
  // The rewards, in HostReward.cpp, as the reward window's script would:
  // the day's sign-in claimed (unless done today); true once the server
  // answered, its yes told with the sign-in level it brought.
  bool reward();
  unsigned int on_sign_reward(s_net_cmd* cmd);
  unsigned int on_day_counters(s_net_cmd* cmd);
  // The mall, in HostMall.cpp, by taps on the mall window: the window
  // opened, which asks for the mall, once the goods came each sheet's tab
  // tapped and its goods on the shelf told with their prices, two of sheet
  // 0's first potion bought; true once the result came and the window is
  // closed.
  bool mall();
  unsigned int on_mall_result(s_net_cmd* cmd);
  // The growth report, in HostGrowth.cpp: once one came, the soul value,
  // the JingHua amounts and the slots' QiHun and strengthening totals.
  void follow_growth();
  unsigned int on_growth(s_net_cmd* cmd);
  // The titles, in HostTitles.cpp, by taps on the title window: once the
  // list put the worn title over the head, another owned one's row, then
  // "Close"; true when it shows over the head.
  bool titles();
  // The list when it first comes, and the title over the head at each
  // change.
  void follow_titles();
  // The new-equipment tip, in HostRecommend.cpp, standing in for its
  // script: each call told with the piece it offers; the step is done once
  // it offered one.
  bool new_equip();
  void follow_new_equip();
  // The inspection and the keys, in HostInspect.cpp, as the scripts would:
  // player 9001 inspected and what his window shows told once it opened,
  // then the PK-mode key pressed twice, each mode sent told; true then.
  bool inspect();
  // The shop and forging, in HostShop.cpp: the first NPC in view walked
  // up to, everything the shop takes sold (its question answered with OK),
  // then the first option of the NPC's dialogue chosen; true once the
  // forged item is in the bag.
  bool shop();
  // The team, in HostTeam.cpp, as the team window's script would: the
  // map's teams asked, the invitation accepted, the roster told, the
  // leadership taken, an application accepted, a member's HP and the
  // role's buffs told, then the team left; true once the role is out.
  bool team();
  // The script windows, in HostWindows.cpp: each registered one told when
  // it shows, changes or closes, with its named nodes (kind, name, text).
  void follow_windows();
  // The main menu's "Map" tapped, then the map window's "Close", as a
  // player would; true once the map window is closed again.
  bool menu();
  // The guild window, in HostGuild.cpp: the sample's Guild.lua opened, its
  // list told once it fills from the server, the first row of a guild that
  // takes applications tapped, the own guild told once it arrives, the
  // window closed and the guild left; true once the role is in none.
  bool guild();
  // The friends, in HostFriends.cpp, as a player would use the friend
  // window's script: opened, Lin added, a request accepted, a foe's place
  // asked; true once the place and the flowers came and it is closed.
  bool friends();
  // The mail, in HostMail.cpp, through the sample's mail window script:
  // the mails asked for, the world's system mail read and its
  // attachments taken, then a mail to Wolfie; true once it is sent.
  bool mail();
  // The unread-mail tip role selection was told of, once it is set.
  void follow_mail_tip();
  // A tap at the centre of the window's named button, through the touch
  // input; "" when the button is not there, else its Lua function.
  std::string tap_button(const std::string& window, const std::string& button);
  // The bag window of Script/Bag.lua, in HostBag.cpp, as a player: opened,
  // the best ring's box and its tip's "Equip" tapped, "Sort" tapped, the
  // smallest potion stack's box and its tip's "Drop" tapped, each once the
  // server answered the act before, then closed; true once it is.
  bool bag();
  // What the bag window's labels show, told as it changes.
  void follow_bag();
  // The widgets of the sample's scripts, in HostWidgets.cpp: the sound
  // check box tapped and the volume slider dragged; true once its volume
  // is told.
  bool widgets();
  // What the widgets show: each skill bar button's cool-down, the first
  // entry's guide, each broadcast the board shows, the NPCs' effects and
  // the consignment window's table view.
  void follow_widgets();
  // The fight by the HUD's buttons, in HostHud.cpp, as a player would tap
  // them: the target button, the bar's skill with a key, hang-up on and,
  // after that many kills with nothing left to pick, off; the panel, the
  // target and the hang-up button's caption told as they show; true then.
  bool hud(const HostWalk& step);
  // The NPC talk, in HostNpcTalk.cpp, by taps: the first NPC in view's
  // window and its "Talk", then the server's answer's option; true once
  // both windows are closed.
  bool npc_talk();
  // The NPC list, in HostNpcList.cpp, by taps: once the map's first NPC
  // is in view, the list window's row of it, the travel to it told with
  // the tile reached, then the option of the talk its arrival asks for;
  // true once that window is closed.
  bool npc_list();
  // The settings window, in HostSettings.cpp, by taps: the music volume,
  // the map zoom, the frame rate, the joystick mode and the kept tab set,
  // closed (which saves), each told as the settings file holds it; true
  // then.
  bool settings();
  // The recharge, in HostRecharge.cpp, by taps: its window's "Pay 600",
  // the address handed to the Java side told with its signature masked,
  // then "Close"; true once the window is gone.
  bool recharge();
  // The screenshot, in HostShot.cpp, by the camera window's "Shot": the
  // script's capture of the world as "world.jpg", told once its function
  // heard the file was written; true then.
  bool shot();
  // The map views, in HostMaps.cpp, as a player: the mini map of
  // Script/MiniMap.lua on the main window told once it marks every role in
  // view; the world map opened by its button, the field's wall tapped and
  // the run to the free tile beside it, a press held on a tile until the
  // script's function runs the player there, the world map closed; the
  // first NPC in view tapped on the map, then run to; true once the talk
  // window his second click opened is closed.
  bool maps();
  // The chat window, in HostChat.cpp, as a player: the automatic reply
  // on, Script/Chat.lua opened, the input tapped, a line typed and "Send"
  // tapped; each line its list shows told; true once the echo, a whisper
  // and the automatic reply's echo are shown.
  bool chat();
  // The book, its news and the refused casts, in HostSkills.cpp.
  void follow_skills();
  // The loot, in HostLoot.cpp: the items on the map with their tiles, the
  // pick-ups' answers and their items in the bag, the slag heaps and the
  // announced drops.
  void follow_loot();
  // Something is left that the hang-up loop would pick up.
  bool loot_left() const;
  void finish();
  // The native front-end screens, in HostNativeFront.cpp, tapped through
  // the touch input once each part shows its picture, one act a frame: on
  // the server list the zone row holding the plan's server, its row, the
  // agreement box when it is not ticked, then OK; on the login screen
  // with no saved account the registration screen's random fill and
  // Register (the login follows), the real-name form filled and sent when
  // it is asked for, and with a saved account the countdown waited out; on
  // role selection, when the list is empty, Create, the random name (once
  // the word filter's lists are in) and OK, then Enter on the role picked.
  void tap_native_front(SCENE_TYPE stage);
  void tap_server_list();
  void tap_login();
  void tap_role_selection();
  void tap_registration(LoginUi* screen);
  void tap_real_name();
  void follow_capture();
  // Once per stage; the file's name is the stage's.
  void screenshot(SCENE_TYPE stage);
  void find_box();
  void follow_tooltip();
  void follow_music();
  void follow_update();
  void follow_replay();
  void step(HostStep::Kind kind, const std::string& line, unsigned map = 0, CCMapPoint tile = {});
  std::string address() const;

  void on_connected();
  void on_disconnected();
  unsigned int on_proof(s_net_cmd* cmd);
  unsigned int on_join(s_net_cmd* cmd);
  unsigned int on_list(s_net_cmd* cmd);
  unsigned int on_created(s_net_cmd* cmd);
  unsigned int on_choice(s_net_cmd* cmd);
  unsigned int on_state(s_net_cmd* cmd);
  unsigned int on_watched(s_net_cmd* cmd);
  unsigned int on_refused(s_net_cmd* cmd);
  unsigned int on_unlock(s_net_cmd* cmd);
  unsigned int on_skill_list(s_net_cmd* cmd);
  unsigned int on_skill_news(s_net_cmd* cmd);
  unsigned int on_cast(s_net_cmd* cmd);
  unsigned int on_cooldown(s_net_cmd* cmd);
  unsigned int on_ground_report(s_net_cmd* cmd);
  unsigned int on_pickup(s_net_cmd* cmd);

  HostPlan m_plan;
  Observer m_observer;
  SCENE_TYPE m_stage = ET_NULL;
  bool m_confirmed = false;
  bool m_created = false;
  bool m_chosen = false;
  int m_nativeAct = 0;         // the act of the native screen shown
  bool m_rolesListed = false;  // the role list came since role selection showed
  // The script-built front end: the login typed, the role list come, the
  // new role's name as the script gave it.
  bool m_loginTyped = false;
  bool m_listCame = false;
  std::string m_createdName;
  // The account registered on the native screens, the captures there were
  // before, and whether its capture and the real-name form were told.
  std::string m_registered;
  std::vector<std::string> m_capturesBefore;
  bool m_captureTold = false;
  int m_realNameAct = 0;    // 1: the form sent; 2: told
  int m_autoWait = 0;       // the countdown's seconds when the saved account showed
  std::string m_createdAs;  // the class and sex of the role created on the native screen
  bool m_exiting = false;
  bool m_keyWordsTold = false;
  // The hot update's state and percent last traced.
  int m_updateState = -1;
  int m_updatePercent = -1;
  enum class Music { None, Asked, Queued, Downloaded, Started };
  Music m_music = Music::None;
  uint16_t m_attempts = 0;
  std::string m_failure;
  static constexpr const char* kConnectionBox = "连接服务器失败";
  static constexpr int kMostBoxesAnswered = 3;
  int m_boxesAnswered = 0;

  // The world.
  unsigned m_map = 0;         // the map last entered
  std::set<unsigned> m_left;  // maps the player has left
  bool m_lost = false;
  bool m_restored = false;  // the replay's initial state came
  int m_drops = 0;
  std::string m_dropMoment;  // of the last drop: "while dead", ...
  CCMapPoint m_dropTile;     // where the role stood at it
  bool m_dead = false;
  size_t m_walk = 0;       // the next tile of the plan
  uint32_t m_lastTap = 0;  // client millis of the last tap
  bool m_tapped = false;
  int m_quietFrames = 0;        // frames since the plan was done
  std::set<SCENE_TYPE> m_shot;  // stages whose screenshot was taken
  std::vector<HostStep> m_steps;
  std::map<std::string, int> m_watched;  // messages by name

  // What the trace last said of the role, once the world is entered.
  int64_t m_hp = 0;
  int64_t m_maxHp = 0;
  int32_t m_level = 0;
  int64_t m_exp = 0;
  std::string m_hud;                             // what the HUD showed
  std::map<std::string, std::string> m_windows;  // what each script window showed
  int m_menuAct = 0;
  int m_mailAct = 0;
  uint32_t m_mailId = 0;  // the mail read
  size_t m_mailAttachments = 0;
  std::string m_mailTitle;
  std::string m_mailSummary;
  bool m_mailTipTold = false;
  int m_npcTalkAct = 0;
  int m_npcListAct = 0;
  int m_settingsAct = 0;
  int m_rechargeAct = 0;
  size_t m_rechargeCalls = 0;  // the Java side's address calls before the tap
  int m_shotAct = 0;
  int m_chatAct = 0;
  size_t m_chatTold = 0;
  std::vector<bool> m_noticeInBand;  // per line of the notice board
  std::string m_noticeLink;          // the function of the link tapped, until it is called
  bool m_noticeRose = false;         // a line rose into the band
  std::string m_tooltip;             // the centred notice's text while it shows
  float m_tooltipLeft = 0;           // and its time left
  // The other players in the client's view.
  struct Seen {
    std::string name;
    CCMapPoint tile;
    bool told = false;     // its coming into view was traced
    bool barTold = false;  // its head bar was traced
  };
  static std::string who(uint32_t id, const Seen& seen);
  std::map<uint32_t, Seen> m_players;
  std::map<uint32_t, std::string> m_looks;  // the line told of each role in view
  std::vector<int> m_buffs;                 // the player's, as last told
  // The floating labels on screen, by label.
  struct Number {
    std::string text;  // "-120 in yellow over 7001"
    engine::Vec2 first;
    bool told = false;  // its showing was traced
  };
  std::map<const void*, Number> m_numbers;

  // The fights.
  size_t m_begun = SIZE_MAX;  // the plan step whose counts were taken
  int m_kills = 0;            // monster deaths seen
  int m_killsAtStart = 0;     // at the start of the step
  int m_unlocks = 0;          // trigger unlocks handled
  int m_unlocksAtStart = 0;
  bool m_transLocked = false;           // the player waited for a trigger's answer
  uint32_t m_battleTarget = 0;          // the battle's selection last told
  std::map<uint32_t, bool> m_monsters;  // in view: dead or not

  // The inventory.
  bool m_itemsTold = false;                                // the first list was traced
  std::map<std::pair<int, int>, std::string> m_slotsTold;  // (container, slot): what it held
  std::vector<int64_t> m_purses;                           // as last told
  size_t m_chatSeen = 0;                                   // chat lines traced
  int m_itemAct = 0;        // the next act; odd: waiting for its answer
  int64_t m_actSerial = 0;  // the record the act is about

  // The skills.
  bool m_bookDue = false;   // the server's list came; the book is told next frame
  bool m_bookTold = false;  // the first list was traced
  std::vector<std::pair<uint32_t, bool>> m_skillNews;  // types learned (false) or updated
  std::map<uint32_t, uint32_t> m_castTargets;          // skill -> the target of its last cast
  struct RefusedCast {
    uint32_t skill = 0;
    uint32_t target = 0;
    uint32_t code = 0;
  };
  std::vector<RefusedCast> m_refusedCasts;  // told once the lock is released

  // The potions: the use answers not yet told, each with the HP at its
  // coming.
  struct PotionUse {
    uint32_t type = 0;
    uint32_t code = 0;
    int64_t hp = 0;
    bool answered = false;  // its refusal or its HP is told
  };
  std::vector<PotionUse> m_potionUses;

  bool m_growthDue = false;  // a growth report came; told at the next look
  // The shop and forging.
  int m_shopAct = 0;       // the next act
  uint32_t m_shopNpc = 0;  // the NPC walked up to
  uint32_t m_shopNpcType = 0;
  std::vector<int64_t> m_shopSold;  // the serials the sale takes
  unsigned m_forgedType = 0;        // what the chosen formula makes
  int m_forgedBefore = 0;           // pieces of it in the bag before
  std::string m_boxAwaited;         // a question of the plan, answered with OK

  // The stall.
  int m_stallAct = 0;                     // the next act; odd: waiting for its answer
  int m_stallState = 0;                   // as last told
  size_t m_salesTold = 0;                 // sales traced, oldest first
  std::vector<std::string> m_stallGoods;  // per slot, as last told

  // The trade.
  int m_tradeAct = 0;
  bool m_tradeOver = false;  // the trade's end came
  uint32_t m_tradePartner = 0;

  // The market.
  int m_marketAct = 0;
  int64_t m_marketSerial = 0;   // the record put up for sale
  bool m_marketListed = false;  // the whole market came

  // The rewards.
  int m_rewardAct = 0;
  std::vector<uint32_t> m_signAnswers;  // the sign-in answers' codes
  bool m_dayCountersCame = false;       // the server sent the day's counters
  // The mall.
  int m_mallAct = 0;
  int m_mallHeard = 0;  // the goods' calls heard before the opening
  int32_t m_mallResult = -1;
  bool m_mallResultCame = false;
  // The titles.
  int m_titleAct = 0;
  bool m_titlesTold = false;  // the list was traced
  unsigned m_titleHead = 0;   // the title over the head, as last told
  unsigned m_titleWorn = 0;   // the one the host wears
  // The new-equipment tip.
  bool m_tipOffered = false;
  // The inspection.
  int m_inspectAct = 0;
  // The team.
  int m_teamAct = 0;
  std::string m_teamTold;  // the roster's last line
  // The guild window.
  int m_guildAct = 0;
  uint32_t m_guildTapped = 0;  // the guild whose row was tapped
  int m_guildTalk = 0;         // the talk log's lines before the role spoke
  // The friends.
  int m_friendsAct = 0;
  int64_t m_friendsCharm = 0;   // as the window opened
  uint32_t m_friendsAsker = 0;  // the request accepted

  // The HUD's fight.
  int m_hudAct = 0;
  std::string m_hudSkill;                                 // the name of the bar's skill tapped
  uint32_t m_hudTarget = 0;                               // the selection it was tapped at
  std::vector<std::pair<uint32_t, uint32_t>> m_hudCasts;  // since its tap: skill, target
  // The loot.
  std::set<int64_t> m_freshDrops;                           // reported fresh, not yet told
  std::map<int64_t, std::string> m_groundTold;              // live serial: "Red Potion*2 at 14,6"
  std::vector<std::pair<int64_t, uint32_t>> m_pickAnswers;  // serial, code; not yet told
  std::map<int64_t, std::string> m_picked;                  // taken, not yet seen in the bag
  std::map<int64_t, short> m_heaps;                         // slag heap id: count

  // The bag window.
  int m_bagAct = 0;
  int64_t m_bagSerial = 0;  // the record the act is about
  std::string m_bagTold;    // what its labels showed
  // The HUD's widgets.
  int m_widgetsAct = 0;
  std::string m_widgetsTold;              // the check box's state before its tap
  std::vector<const void*> m_barButtons;  // the skill bar's buttons, as last seen
  std::vector<bool> m_barRunning;         // and whether each cooled down
  std::string m_guideTold;
  std::string m_marqueeTold;                               // the board's text
  std::map<uint32_t, std::set<std::string>> m_npcEffects;  // by NPC
  std::string m_consignTold;                               // the table view's rows
  // The map views.
  int m_mapsAct = 0;
  int m_mapsDrops = 0;     // drops when the run went out
  uint32_t m_mapsNpc = 0;  // the NPC tapped
};
