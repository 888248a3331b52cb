// The mail's 15 handlers with arbitrary bodies, through a real connection
// to the project's test server, and the item tokens of arbitrary titles.
// The first byte of the input picks the message name (or, past the names,
// the title translation), the rest is its body. Nothing may be read past a
// message or one of its records; a mail's content stays within its 512
// bytes, its attachments within what the message held, and a translated
// title stays finite. Two mails are listed first, one from the system;
// every face above the manager records.
#include <string>

#include "Email/EmailMgr.h"
#include "FreshStart.h"
#include "support/ManagerFaces.h"

namespace {

const char* const kMessages[] = {
    "NET_SIS_get_own_mail",       "NET_SIS_get_own_mail_ex",  "NET_SIS_send_mail",
    "NET_SIS_inform_new_mail",    "NET_SIS_get_one_mail",     "NET_SIS_get_one_mail_ex",
    "NET_SIS_inform_delete_mail", "NET_SIS_delete_mail",      "NET_SIS_delete_mail_Ex",
    "NET_SIS_read_mail",          "NET_SIS_get_mail_content", "NET_SIS_get_mail_item",
    "NET_SIS_get_mail_item_ex",   "NET_SIS_accept_mail",      "NET_SIS_get_mail_num"};
constexpr size_t kKinds = sizeof kMessages / sizeof kMessages[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  if (size == 0) return 0;
  static testfaces::RecordedFaces faces;
  faces.clear();
  faces.localId = 1;
  faces.registerAll();
  EmailMgr* mail = EmailMgr::getInstance();
  mail->Init();
  mail->m_MyEmailData.resize(2);
  mail->m_MyEmailData[0].dwID = 1;
  mail->m_MyEmailData[1].dwID = 2;
  mail->m_MyEmailData[1].dwSendRoleID = 90;

  const fuzz::Bytes body(data + 1, data + size);
  if (data[0] % (kKinds + 1) == kKinds) {
    const std::string title(body.begin(), body.end());
    std::string out = title;
    mail->TranslateEmailTitle(title, out);
  } else {
    FUZZ_CHECK(server.deliver(
        {testserver::message(message_id_crc(kMessages[data[0] % (kKinds + 1)]), body)}));
  }
  for (const EmailData& m : mail->m_MyEmailData) {
    FUZZ_CHECK(m.strInfo.size() <= EmailMgr::kContentBytes);
    FUZZ_CHECK(m.EmailItemInfo.size() <= body.size() / 6901 + 1);
  }

  mail->Destroy();
  testfaces::RecordedFaces::unregisterAll();
  fuzz::quietLog().endInput();
  return 0;
}
