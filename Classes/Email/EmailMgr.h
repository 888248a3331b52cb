// The player's mailbox as the game server reports it: the list of mails
// with sender, title, content, money and attached items. It asks for a
// mail's details, marks mails read, deletes them, takes attachments, hands
// the send-mail messages the mail window built to the server, shows the
// server's mail error codes as notices and keeps the unread-mail tip to
// once a day. The mail window is a script window: it reads the mailbox
// here and hears of changes through "EmailUI.updateUI" and the events
// "UPDATE_EmailUI_updateUI" and "UPDATE_RED_POINT_TIP".
//
// Mail ids are not unique in the box: a look-up takes the first mail with
// the id, a removal removes every one, marking read marks every one.
// Received messages are read only within their size: list entries and
// item records wholly inside, titles within their 19 units, the content
// up to the end of the message and cut at 512 bytes. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Base/ItemDefine.h"
#include "Base/s_net_cmd.h"

struct EmailData {
  uint32_t dwID = 0xFFFFFFFF;
  uint32_t dwSendRoleID = 0xFFFFFFFF;  // also for mails the system sends
  int32_t bReed = 0;
  int64_t n64ItemSerial = 0;
  uint32_t dwLeftTime = 0;
  int64_t dwGiveMoney = 0;  // 0 once the attachments are taken
  uint8_t byMoneyType = 0;
  std::string strName;  // empty until the name cache knows the sender
  std::string strTitle;
  std::string strInfo;
  int32_t dwType = -1;  // -1 also once the attachments are taken
  std::vector<tagStallGoodsInfo> EmailItemInfo;
};

class EmailMgr {
 public:
  static constexpr uint32_t kNoMail = 0xFFFFFFFF;
  static constexpr size_t kContentBytes = 512;
  static constexpr int kNewEmailPoint = 9;  // the red point of new mail

  static EmailMgr* getInstance();

  void Init();
  void Destroy();
  void Reset();

  void GetServerAllEmail();
  void OpenEmail(uint32_t id);
  void OnDelEmail(uint32_t id);
  void AcceptEmailItem(uint32_t id);
  // Sends the message as the mail window built it.
  void SendEmail(const s_net_cmd* msg);
  void GetServerEmailCount(uint32_t roleId);

  EmailData* getOneEmailData(uint32_t id);
  tagStallGoodsInfo* GetEmailItemData(int64_t serial);
  void setNoreadMailTip(bool shown);
  // Every "<n>" token of a known item type in `text` is replaced in `out`
  // by the item's name; `text` is a copy, so `out` may be the same text.
  void TranslateEmailTitle(std::string text, std::string& out);
  void ShowEmailError(uint32_t code);
  bool deleteEmail(uint32_t id);
  void onGetName(unsigned int roleId, const std::string& name);

  // Handlers.
  unsigned OnServerGetEmailList(s_net_cmd* cmd);
  unsigned SendEmailResult(s_net_cmd* cmd);
  unsigned AcceptNewEmail(s_net_cmd* cmd);
  unsigned GetOneEmailTitleData(s_net_cmd* cmd);
  unsigned SysDelEmail(s_net_cmd* cmd);
  unsigned OnDelEmailResult(s_net_cmd* cmd);
  unsigned OnDelEmailExResult(s_net_cmd* cmd);
  unsigned OpenEmailResult(s_net_cmd* cmd);
  unsigned GetEmailInfo(s_net_cmd* cmd);
  unsigned GetEmailItem(s_net_cmd* cmd);
  unsigned AcceptEmailItemResult(s_net_cmd* cmd);
  unsigned GetServerEmailCountResult(s_net_cmd* cmd);
  // "NET_SIS_inform_noread_mail", bound by role selection.
  unsigned int onNoreadMail(s_net_cmd* cmd);

  std::vector<EmailData> m_MyEmailData;
  bool m_bSendMsg = false;
  bool m_bNewTip = false;
  bool m_bHasNoreadMail = false;
  uint32_t m_delEmailID = kNoMail;

  // Seconds since the epoch; the tip compares its day of the month.
  int64_t (*m_clock)() = &wallSeconds;
  static int64_t wallSeconds();

  EmailMgr(const EmailMgr&) = delete;
  EmailMgr& operator=(const EmailMgr&) = delete;

 private:
  EmailMgr();
  ~EmailMgr();
  void bindHandlers(bool bind);
  void clearState();
  void updateUI();
  void mailEvent(uint32_t id);
  void redPoint(int shown);
  void sendMailId(const char* name, uint32_t id);
  template <class Info>
  void fillFromInfo(EmailData& mail, const Info& info);
};
