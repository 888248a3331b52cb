// The chat's line handler and the broadcasts' four handlers with arbitrary
// bodies, through a real connection to the project's test server, and the
// private-talk file "SecretTalkInfo.cfg" read by the private talk. The
// first byte of the input picks the message name (or, past the names, the
// file), the rest is its body. Nothing may be read past a message; every
// tab keeps to its cap, a line to its 3000 bytes, the parked lines to
// their bound, and the file gives at most 100 partners. Every face above
// the managers records.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Base/SecretTalkCfg.h"
#include "FreshStart.h"
#include "Social/ChatMgr.h"
#include "Social/HearSayMgr.h"
#include "Social/SecretMgr.h"
#include "platform/engine/FileUtils.h"
#include "support/ManagerFaces.h"

namespace {

const char* const kMessages[] = {"NET_SIS_role_char", "NET_SIS_HearSayChannel",
                                 "NET_SIS_paomadeng_string", "NET_SIS_ShutDown_Time"};
constexpr size_t kKinds = sizeof kMessages / sizeof kMessages[0];
constexpr size_t kMostInTab = 100;
constexpr size_t kLineBytes = 3000;

// One writable folder for the run, left in the temporary folder.
const std::string& writable() {
  static const std::string folder = [] {
    std::string f = (std::filesystem::temp_directory_path() / "fuzz-chat.XXXXXX").string();
    FUZZ_CHECK(mkdtemp(f.data()) != nullptr);
    return f + "/";
  }();
  return folder;
}

void readTalkFile(const fuzz::Bytes& text) {
  if (FILE* file = std::fopen((writable() + "SecretTalkInfo.cfg").c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  SecretTalkCfg store;
  SecretMgr* talk = SecretMgr::getInstance();
  talk->useStore(&store);
  talk->ReadData();
  FUZZ_CHECK(talk->m_mapSecretTalkData.size() <= SecretMgr::kMostPartners);
  talk->Reset();
  talk->useStore(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  if (size == 0) return 0;
  engine::FileUtils::getInstance()->setWritablePath(writable());
  static testfaces::RecordedFaces faces;
  faces.clear();
  faces.localId = 1;
  faces.registerAll();
  ChatMgr* chat = ChatMgr::getInstance();
  HearSayMgr* hearSay = HearSayMgr::getInstance();
  chat->Init();
  hearSay->Init();
  faces.registerAll();  // the chat's Init registers its own face of the system lines

  const fuzz::Bytes body(data + 1, data + size);
  if (data[0] % (kKinds + 1) == kKinds) {
    readTalkFile(body);
  } else {
    FUZZ_CHECK(server.deliver(
        {testserver::message(message_id_crc(kMessages[data[0] % (kKinds + 1)]), body)}));
  }
  for (const auto& tab : chat->m_receive_chat_array) {
    FUZZ_CHECK(tab.size() <= kMostInTab);
    for (const s_receive_chat_info& line : tab) FUZZ_CHECK(line.chat_text.size() <= kLineBytes);
  }

  hearSay->Destroy();
  chat->Destroy();
  SecretMgr::getInstance()->Reset();
  testfaces::RecordedFaces::unregisterAll();
  fuzz::quietLog().endInput();
  return 0;
}
