/*
 * Keeps the player's master and prentice relations: the master's id, the member list and the
 * applications awaiting an answer. Requests are checked locally first and mostly end in a notice
 * when a condition fails; sending one changes no relation, since m_master_id and the list follow
 * the server's messages handled here. Names come from the name cache, and OnServer_GetName
 * supplies late ones to pending questions and to members. Init must run before messages arrive, as
 * it resets the ids and binds the handlers.
 */
#include "Social/MasterPrenticeMgr.h"

#include <algorithm>
#include <map>

#include "Base/StringHelpers.h"
#include "Base/message_id.h"
#include "GameLogic/TeamMgr.h"
#include "Proto/MasterPrenticeMsg.h"
#include "Social/SocialCalls.h"
#include "Socket/net_view.h"

using namespace socialcalls;

namespace {

using Handler = unsigned (MasterPrenticeMgr::*)(s_net_cmd*);

// Pairs a message name with its member handler. Init and Destroy use the same table, so a new
// message needs just one row here.
struct Binding {
  const char* name;
  Handler handler;
};

// Bound by Init, in this order.
const Binding kBindings[] = {
    {"NET_SIS_make_master", &MasterPrenticeMgr::OnServer_Make_Master},
    {"NET_SIS_make_master_extend", &MasterPrenticeMgr::OnServer_Make_Master_ex},
    {"NET_SIS_make_master_result_to_master", &MasterPrenticeMgr::OnServer_Make_Master_OK2Master},
    {"NET_SIS_new_prentice", &MasterPrenticeMgr::OnServer_New_Role_2_Old},
    {"NET_SIS_master_and_prentices", &MasterPrenticeMgr::OnServer_Roles_2_NewPrentice},
    {"NET_SIS_make_prentice", &MasterPrenticeMgr::OnServer_Make_Prentice},
    {"NET_SIS_make_prentice_extend", &MasterPrenticeMgr::OnServer_Make_Prentice_ex},
    {"NET_SIS_make_prentice_result_to_prentice",
     &MasterPrenticeMgr::OnServer_Make_Prentice_OK2Prentice},
    {"NET_SIS_master_prentice_break", &MasterPrenticeMgr::OnServer_Master_Prentice_Break},
    {"NET_SIS_prentice_graduate", &MasterPrenticeMgr::OnServer_Prentice_Graduate},
    {"NET_SIS_Master_teach_Prentice", &MasterPrenticeMgr::OnServer_MasterTeachPrentice},
    {"NET_SIS_master_moral_and_gradates", &MasterPrenticeMgr::OnServer_InitMasterID},
    {"NET_SIS_Master_Login", &MasterPrenticeMgr::OnServer_MasterLogin},
    {"NET_SIS_Master_Logout", &MasterPrenticeMgr::OnServer_MasterLogout},
    {"NET_SIS_Prentice_Login", &MasterPrenticeMgr::OnServer_PrenticeLogin},
    {"NET_SIS_Prentice_Logout", &MasterPrenticeMgr::OnServer_PrenticeLogout},
};

constexpr const char* kAgree = "同意";
constexpr const char* kRefuse = "拒绝";
// Compared with the size of the whole list, so every entry counts, whatever its member type.
constexpr size_t kMaxMembers = 5;

// The error texts of the two answers; code 2 of the first is the
// player's relation.
const std::map<uint64_t, int> kMasterErrors = {
    {1, 2266}, {3, 2235},  {4, 2267},  {5, 2238},  {6, 2239},  {7, 2241}, {8, 2242},
    {9, 2237}, {10, 2236}, {42, 2274}, {43, 2278}, {45, 2285}, {47, 2289}};
// A code without an entry shows nothing. Code 42 has the same text, 2274, in both tables.
const std::map<uint64_t, int> kPrenticeErrors = {
    {11, 2266}, {12, 2273}, {13, 2267}, {14, 2246}, {15, 2247}, {16, 2244}, {17, 2250},
    {18, 2251}, {19, 2248}, {20, 2249}, {42, 2274}, {44, 2279}, {46, 2286}, {48, 2290}};

// Empty while there is no local player; the callers then give up quietly.
std::optional<LocalPlayerFacts> player() { return managerRoles().localPlayer(); }

// False when there is no local player id. The comparison is made in 64 bits, so a wide id is not
// cut down to match by accident.
bool isMe(uint64_t id) {
  const auto me = managerRoles().localPlayerId();
  return me && uint64_t{*me} == id;
}

// The cache takes 32-bit ids, so the id is narrowed here. An empty result means the name is not
// known yet, and callers must test for it.
std::string nameFor(uint64_t id) { return cachedName(static_cast<uint32_t>(id)); }

std::string named(int textId, const std::string& name) {
  return replaceStr(text(textId), "**", name);
}

}  // namespace

MasterPrenticeMgr* MasterPrenticeMgr::getInstance() {
  static MasterPrenticeMgr instance;
  return &instance;
}

// Connected for the object's whole life, so member names keep being filled in even between Destroy
// and the next Init.
MasterPrenticeMgr::MasterPrenticeMgr() {
  NameMgr2::getInstance()->_sigGetName.connect(this, &MasterPrenticeMgr::OnServer_GetName);
}

MasterPrenticeMgr::~MasterPrenticeMgr() {
  NameMgr2::getInstance()->_sigGetName.disconnect(this, &MasterPrenticeMgr::OnServer_GetName);
}

void MasterPrenticeMgr::Init() {
  // The state is reset on every call, bound or not, while the handlers are registered only once.
  // Calling Init again is therefore a plain reset.
  m_master_id = m_apply_master_role_id = m_apply_prentice_role_id = m_break_role_id = kMasterNone;
  m_bask_name_apply_master = m_bask_name_apply_prentice = false;
  Clear();
  if (!m_bound)
    for (const Binding& b : kBindings)
      c_tcp_client::getSingleton().register_net_cmd(b.name, this, b.handler);
  m_bound = true;
}

void MasterPrenticeMgr::Destroy() {
  // Only unbinds; the ids and the list stay as they are until the next Init.
  if (m_bound)
    for (const Binding& b : kBindings)
      c_tcp_client::getSingleton().unregister_net_cmd(b.name, this, b.handler);
  m_bound = false;
}

// Returns a pointer into the vector, or null when the id is absent. Adding or erasing members may
// invalidate it, so take what you need from it first.
tagMPMember_Local* MasterPrenticeMgr::findMember(uint64_t id) {
  for (tagMPMember_Local& m : m_master_prentice_member_vector)
    if (m.dw_role_id == id) return &m;
  return nullptr;
}

const tagMPMember_Local* MasterPrenticeMgr::findMember(uint64_t id) const {
  // The const_cast only shares the search: the other overload changes nothing, and the result is
  // const again.
  return const_cast<MasterPrenticeMgr*>(this)->findMember(id);
}

// m_master_id has three meanings: kMasterNone is no known master, the player's own id makes the
// player the master, and any other id is the master of this player.
bool MasterPrenticeMgr::isMaster() const { return isMe(m_master_id); }

// Applications.

void MasterPrenticeMgr::Send_add_master(uint64_t masterId) {
  const auto me = player();
  if (!me || isMe(masterId)) return;
  // Levels 10 to 60 may look for a master; 9 and 61 get the notice.
  if (me->level < 10 || me->level > 60) return notice(text(2235));
  // Having any relation rules out a new master; the text depends on whether the player is the
  // master or has one.
  if (m_master_id != kMasterNone) return notice(text(isMaster() ? 2233 : 2234));
  auto msg = net_cmd_of<NET_SIC_make_master>("NET_SIC_make_master");
  msg.dwMaster = masterId;
  send(msg, NP_NORMAL);
}

void MasterPrenticeMgr::Send_add_prentice(uint64_t prenticeId) {
  const auto me = player();
  if (!me || isMe(prenticeId)) return;
  // Taking a prentice needs level 60 or more. A player of exactly 60 passes both this check and
  // the one in Send_add_master.
  if (me->level <= 59) return notice(text(2273));
  if (m_master_prentice_member_vector.size() >= kMaxMembers) return notice(text(2244));
  auto msg = net_cmd_of<NET_SIC_make_prentice>("NET_SIC_make_prentice");
  msg.dwPrentice = prenticeId;
  send(msg, NP_NORMAL);
}

// Each box answers the role it names, whatever arrives after it.
void MasterPrenticeMgr::askApplyMaster(uint64_t applicant, const std::string& question) {
  // The id is copied into both callbacks. Reading m_apply_master_role_id at the click would answer
  // the wrong role if another application had come in between.
  managerWorld().askQuestion(
      kTitle, question, kAgree, kRefuse, [this, applicant] { answerMaster(applicant, 1); },
      [this, applicant] { answerMaster(applicant, 0); });
}

void MasterPrenticeMgr::askApplyPrentice(uint64_t master, const std::string& question) {
  managerWorld().askQuestion(
      kTitle, question, kAgree, kRefuse, [this, master] { answerPrentice(master, 1); },
      [this, master] { answerPrentice(master, 0); });
}

unsigned MasterPrenticeMgr::OnServer_Make_Master_ex(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_make_master_extend>(cmd, "NET_SIS_make_master_extend");
  if (!m) return 0;
  // Stored before the name is looked up, because OnServer_GetName compares the arriving id with
  // it. If the name is missing, the flag postpones the question until then.
  m_apply_master_role_id = m->dwPrentice;
  const std::string name = nameFor(m->dwPrentice);
  if (name.empty()) {
    m_bask_name_apply_master = true;
    return 0;
  }
  askApplyMaster(m->dwPrentice, name + text(2240));
  return 0;
}

unsigned MasterPrenticeMgr::OnServer_Make_Prentice_ex(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_make_prentice_extend>(cmd, "NET_SIS_make_prentice_extend");
  if (!m) return 0;
  // The mirror case: here a master offers to take the player as prentice, so the stored id is the
  // master's.
  m_apply_prentice_role_id = m->dwMaster;
  const std::string name = nameFor(m->dwMaster);
  if (name.empty()) {
    m_bask_name_apply_prentice = true;
    return 0;
  }
  askApplyPrentice(m->dwMaster, name + text(2252));
  return 0;
}

void MasterPrenticeMgr::OnServer_GetName(unsigned int roleId, const std::string& name) {
  // The flag is tested with the id, because this signal also fires for names that other parts
  // asked for. It is cleared once the question has been asked, so a later signal for the same role
  // does not ask again.
  if (m_bask_name_apply_master && uint64_t{roleId} == m_apply_master_role_id) {
    askApplyMaster(roleId, replaceStr("**想拜您为师，是否同意", "**", name));
    m_bask_name_apply_master = false;
  }
  if (m_bask_name_apply_prentice && uint64_t{roleId} == m_apply_prentice_role_id) {
    askApplyPrentice(roleId, replaceStr("**想收您为徒，是否同意", "**", name));
    m_bask_name_apply_prentice = false;
  }
  // appendMember stores an empty name when the cache has none, and this fills it in. The notices
  // that use role_name stay silent until then.
  if (tagMPMember_Local* m = findMember(roleId)) m->role_name = name;
}

// These four answer the role stored by the latest application, whereas the question boxes pass the
// id they captured.
void MasterPrenticeMgr::Agree_apply_master() { answerMaster(m_apply_master_role_id, 1); }
void MasterPrenticeMgr::DisAgree_apply_master() { answerMaster(m_apply_master_role_id, 0); }
void MasterPrenticeMgr::Agree_apply_prentice() { answerPrentice(m_apply_prentice_role_id, 1); }
void MasterPrenticeMgr::DisAgree_apply_prentice() { answerPrentice(m_apply_prentice_role_id, 0); }

// ack is 1 to accept and 0 to refuse. The applicant comes from the caller, and the stored id is
// cleared after sending.
void MasterPrenticeMgr::answerMaster(uint64_t applicant, uint8_t ack) {
  auto msg = net_cmd_of<NET_SIC_make_master_extend>("NET_SIC_make_master_extend");
  msg.dwPrentice = applicant;
  msg.byAck = ack;
  send(msg, NP_NORMAL);
  m_apply_master_role_id = kMasterNone;
}

void MasterPrenticeMgr::answerPrentice(uint64_t master, uint8_t ack) {
  auto msg = net_cmd_of<NET_SIC_make_prentice_extend>("NET_SIC_make_prentice_extend");
  msg.dwMaster = master;
  msg.byAck = ack;
  send(msg, NP_NORMAL);
  m_apply_prentice_role_id = kMasterNone;
}

// Only tells the player. The new prentice enters the list through OnServer_New_Role_2_Old.
unsigned MasterPrenticeMgr::OnServer_Make_Master_OK2Master(s_net_cmd* cmd) {
  const auto* m =
      net_view<NET_SIS_make_master_result_to_master>(cmd, "NET_SIS_make_master_result_to_master");
  if (!m) return 0;
  const std::string name = nameFor(m->dwPrentice);
  if (!name.empty()) notice(name + text(2243));
  return 0;
}

unsigned MasterPrenticeMgr::OnServer_Make_Prentice_OK2Prentice(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_make_prentice_result_to_prentice>(
      cmd, "NET_SIS_make_prentice_result_to_prentice");
  if (!m) return 0;
  const std::string name = nameFor(m->dwMaster);
  if (!name.empty()) notice(name + text(2253));
  return 0;
}

unsigned MasterPrenticeMgr::OnServer_Make_Master(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_make_master>(cmd, "NET_SIS_make_master");
  if (!m) return 0;
  // This code has no row in kMasterErrors, because its text depends on whether the player is the
  // master or already has one.
  if (m->dwError == 2) {
    if (player()) notice(text(isMaster() ? 2233 : 2234));
    return 0;
  }
  const auto at = kMasterErrors.find(m->dwError);
  if (at != kMasterErrors.end()) notice(text(at->second));
  return 0;
}

unsigned MasterPrenticeMgr::OnServer_Make_Prentice(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_make_prentice>(cmd, "NET_SIS_make_prentice");
  if (!m) return 0;
  const auto at = kPrenticeErrors.find(m->dwError);
  if (at != kPrenticeErrors.end()) notice(text(at->second));
  return 0;
}

// The member list.

void MasterPrenticeMgr::appendMember(const tagMPMember& wire) {
  // Neither looks for duplicates nor keeps the master in front; the callers run ReSort_Vec after
  // adding.
  tagMPMember_Local& m = m_master_prentice_member_vector.emplace_back();
  m.role_name = nameFor(wire.dw_role_id);
  m.dw_role_id = wire.dw_role_id;
  m.byLevel = wire.byLevel;
  m.bOnline = wire.bOnline != 0;
  m.eClass = wire.eClass;
  m.bySex = wire.bySex;
  m.eMemberType = static_cast<eMPMemberType>(wire.eMemberType);
}

unsigned MasterPrenticeMgr::OnServer_New_Role_2_Old(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_new_prentice>(cmd, "NET_SIS_new_prentice");
  if (!m) return 0;
  const tagMPMember member = m->stMember;
  appendMember(member);
  ReSort_Vec();
  return 0;
}

// Only the members wholly inside the message.
unsigned MasterPrenticeMgr::OnServer_Roles_2_NewPrentice(s_net_cmd* cmd) {
  const auto list =
      net_view_tail(cmd, "NET_SIS_master_and_prentices", &NET_SIS_master_and_prentices::byNumber,
                    &NET_SIS_master_and_prentices::stMember, net_overrun::clamp);
  if (!list) return 0;
  for (const tagMPMember member : list) {
    // The id is taken even when the master is already in the list, so a repeated list still sets
    // m_master_id.
    if (member.eMemberType == EMPMT_MASTER) m_master_id = member.dw_role_id;
    // A member already present keeps its old entry; its level and online state are not refreshed
    // from this message.
    if (!findMember(member.dw_role_id)) appendMember(member);
  }
  ReSort_Vec();
  return 0;
}

void MasterPrenticeMgr::ReSort_Vec() {
  auto& v = m_master_prentice_member_vector;
  // The size stands for "no master found", which also covers an empty list. If several entries are
  // masters, the last one counts.
  size_t master = v.size();
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].eMemberType == EMPMT_MASTER) master = i;
  if (master == v.size() || master == 0) return;
  // A swap, not a rotation, so the displaced first member takes the master's old place: prentice
  // A, prentice B, master becomes master, B, A.
  std::swap(v[0], v[master]);
}

unsigned MasterPrenticeMgr::OnServer_InitMasterID(s_net_cmd* cmd) {
  const auto* m =
      net_view<NET_SIS_master_moral_and_gradates>(cmd, "NET_SIS_master_moral_and_gradates");
  // Accepts the id only when it is the player's own, which is what makes isMaster true. Someone
  // else's id is learned from the member list in OnServer_Roles_2_NewPrentice.
  if (m && isMe(m->dwMasterID)) m_master_id = m->dwMasterID;
  return 0;
}

void MasterPrenticeMgr::delete_master_relation() {
  auto& v = m_master_prentice_member_vector;
  // Fellow prentices are known only through the shared master, so they go together with him. Other
  // member types stay, in their old order.
  v.erase(std::remove_if(v.begin(), v.end(),
                         [](const tagMPMember_Local& m) {
                           return m.eMemberType == EMPMT_MASTER || m.eMemberType == EMPMT_BROTHER;
                         }),
          v.end());
}

void MasterPrenticeMgr::delate_from_master_prentice(uint64_t id) {
  auto& v = m_master_prentice_member_vector;
  // Removes every entry with this id and does nothing when there is none. The order of the rest is
  // kept, so a master in front stays there.
  v.erase(std::remove_if(v.begin(), v.end(),
                         [id](const tagMPMember_Local& m) { return m.dw_role_id == id; }),
          v.end());
}

// Break.

void MasterPrenticeMgr::Master_Prentice_Break(uint64_t roleID) {
  if (roleID == kMasterNone || !player() || isMe(roleID)) return;
  const tagMPMember_Local* member = findMember(roleID);
  if (!member) return;
  // A master names the prentice to part with. A prentice sends kMasterNone instead, since only one
  // master can be meant.
  m_break_role_id = isMaster() ? roleID : kMasterNone;
  const std::string name = nameFor(roleID);
  // Without a name the question cannot be worded, so nothing is asked or sent.
  if (name.empty()) return;
  // The box keeps its own copy, so a later call that changes m_break_role_id does not redirect a
  // box that is still open. Confirm_Break, by contrast, reads the field.
  const uint64_t target = m_break_role_id;
  managerWorld().askQuestion(kTitle, named(2254, name), kOk, kCancel,
                             [this, target] { sendBreak(target); }, {});
}

void MasterPrenticeMgr::Confirm_Break() { sendBreak(m_break_role_id); }

void MasterPrenticeMgr::sendBreak(uint64_t roleId) {
  auto msg = net_cmd_of<NET_SIC_master_prentice_break>("NET_SIC_master_prentice_break");
  msg.dwNpcID = kMasterNone;
  msg.dw_role_id = roleId;
  send(msg, NP_NORMAL);
}

unsigned MasterPrenticeMgr::OnServer_Master_Prentice_Break(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_master_prentice_break>(cmd, "NET_SIS_master_prentice_break");
  if (!m || !player()) return 0;
  const uint64_t id = m->dw_role_id;
  // If the id is the player's own, the tie to the master is over and the fellow prentices go as
  // well. Otherwise one member has left and only that entry is removed. byMasterOP chooses the
  // wording in both cases.
  if (isMe(id)) {
    notice(text(m->byMasterOP != 0 ? 2257 : 2256));
    m_master_id = kMasterNone;
    delete_master_relation();
    return 0;
  }
  const tagMPMember_Local* member = findMember(id);
  if (!member) return 0;
  // The notice must come before the removal, as member points into the vector that is about to be
  // erased from. A member without a known name is removed silently.
  if (!member->role_name.empty()) {
    if (m->byMasterOP != 0)
      notice(named(2258, member->role_name));
    else
      notice(member->role_name + text(2259));
  }
  delate_from_master_prentice(id);
  return 0;
}

// Graduation and teaching.

void MasterPrenticeMgr::Prentcie_graduate_from_master() {
  const auto me = player();
  if (!me) return;
  // The checks run in a fixed order and the first failure decides the notice: no members 2268,
  // being the master 2269, level 59 or below 2270, not teamed with the master 2271, master not
  // found among the roles 2272.
  if (m_master_prentice_member_vector.empty()) return notice(text(2268));
  if (isMaster()) return notice(text(2269));
  if (me->level <= 59) return notice(text(2270));
  TeamMgr* team = TeamMgr::getInstance();
  // Without a team the first half is already true, so is_teammate is not asked.
  if (team->m_TeamID == kTeamNone || !team->is_teammate(static_cast<uint32_t>(m_master_id)))
    return notice(text(2271));
  if (!managerRoles().findRole(static_cast<uint32_t>(m_master_id))) return notice(text(2272));
  auto msg = net_cmd_of<NET_SIC_say_goodbye_to_master>("NET_SIC_say_goodbye_to_master");
  msg.byAck = 1;
  send(msg, NP_NORMAL);
}

unsigned MasterPrenticeMgr::OnServer_Prentice_Graduate(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_prentice_graduate>(cmd, "NET_SIS_prentice_graduate");
  if (!m || !player()) return 0;
  if (isMe(m->dwPrentice)) {
    delete_master_relation();
    m_master_id = kMasterNone;
    notice(text(2260));
    return 0;
  }
  const tagMPMember_Local* member = findMember(m->dwPrentice);
  // The name is copied, because the next line erases the entry that member points to.
  const std::string name = member ? member->role_name : std::string();
  delate_from_master_prentice(m->dwPrentice);
  if (!name.empty()) notice(named(2261, name));
  return 0;
}

void MasterPrenticeMgr::MasterTeach_Prentice(uint64_t prenticeId) {
  // Teaching is for a master and a listed prentice; anything else is ignored without a notice.
  if (!player() || !isMaster() || !findMember(prenticeId)) return;
  auto msg = net_cmd_of<NET_SIC_Master_teach_Prentice>("NET_SIC_Master_teach_Prentice");
  msg.dwPrentice = prenticeId;
  send(msg, NP_NORMAL);
}

unsigned MasterPrenticeMgr::OnServer_MasterTeachPrentice(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_Master_teach_Prentice>(cmd, "NET_SIS_Master_teach_Prentice");
  if (!m) return 0;
  const tagMPMember_Local* member = findMember(m->dwPrentice);
  const bool named_ = member && !member->role_name.empty();
  // Of the failures, only 40 (text 2262) and 41 (text 2263) are shown, and only for a member whose
  // name is known.
  if (m->dw_error != 0) {
    if (named_ && (m->dw_error == 40 || m->dw_error == 41))
      notice(named(m->dw_error == 40 ? 2262 : 2263, member->role_name));
    return 0;
  }
  // An award of 0 is not worth a line. For 500, the prentice sees text 2264 followed by "500", and
  // the others see text 2265 with the prentice's name, then "500".
  if (!player() || m->dwAddExp == 0) return 0;
  const std::string exp = std::to_string(m->dwAddExp);
  if (isMe(m->dwPrentice))
    notice(text(2264) + exp);
  else if (named_)
    notice(named(2265, member->role_name) + exp);
  return 0;
}

// Log-ins and log-outs.

unsigned MasterPrenticeMgr::OnServer_MasterLogin(s_net_cmd*) {
  // The message body is not read, because the text needs no name: a prentice has one master. The
  // isMaster test keeps the notice away from the master.
  if (player() && !m_master_prentice_member_vector.empty() && !isMaster()) notice(text(2281));
  return 0;
}

unsigned MasterPrenticeMgr::OnServer_MasterLogout(s_net_cmd*) {
  if (player() && !m_master_prentice_member_vector.empty() && !isMaster()) notice(text(2282));
  return 0;
}

void MasterPrenticeMgr::memberNotice(uint64_t id, int textId) {
  // The counterpart of the two handlers above: here only a master is told, and the prentice must
  // have a cached name, since the text includes it.
  if (!player() || m_master_prentice_member_vector.empty() || !isMaster()) return;
  const std::string name = nameFor(id);
  if (!name.empty()) notice(named(textId, name));
}

unsigned MasterPrenticeMgr::OnServer_PrenticeLogin(s_net_cmd* cmd) {
  // A message that net_view does not accept gives null and shows nothing.
  if (const auto* m = net_view<NET_SIS_Prentice_Login>(cmd, "NET_SIS_Prentice_Login"))
    memberNotice(m->dwPrentice, 2283);
  return 0;
}

unsigned MasterPrenticeMgr::OnServer_PrenticeLogout(s_net_cmd* cmd) {
  if (const auto* m = net_view<NET_SIS_Prentice_Logout>(cmd, "NET_SIS_Prentice_Logout"))
    memberNotice(m->dwPrentice, 2284);
  return 0;
}
