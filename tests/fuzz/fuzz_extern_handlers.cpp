// The growth manager's twelve handlers (upgrade results, the growth report,
// the common error code, error and switch texts, the bottom-left line, the
// extend data) with arbitrary bodies, through a real connection to the
// project's test server. The first byte of the input picks the message
// name, the rest is its body. Nothing may be read past a message or one of
// its records; the texts handed on are whole UTF-8 within their bounds.
// The growth tables are real data-builder files; every face above the
// manager records.
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "Base/DataKey.h"
#include "BuildSettings.h"
#include "FreshStart.h"
#include "GameLogic/ExternMgr.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Utf.h"
#include "support/GrowthTables.h"
#include "support/ManagerFaces.h"

namespace {

constexpr size_t kKinds = sizeof testgrowth::kMessages / sizeof testgrowth::kMessages[0];
constexpr uint32_t kLocal = 77;

bool wholeText(const std::string& text, size_t most) {
  std::u16string units;
  return text.size() <= most && (text.empty() || engine::utf8ToUtf16(text, units));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  if (size == 0) return 0;
  static const bool tables = [] {
    std::string folder = (std::filesystem::temp_directory_path() / "fuzz-growth.XXXXXX").string();
    FUZZ_CHECK(mkdtemp(folder.data()) != nullptr);
    folder += "/";
    setSqliteKey(build_settings::kDataKey);
    std::string error;
    FUZZ_CHECK(testgrowth::buildTables(folder, error));
    engine::FileUtils::getInstance()->setSearchPaths({folder});
    return true;
  }();
  (void)tables;
  static testfaces::RecordedFaces faces;
  faces.clear();
  faces.localId = kLocal;
  faces.attributes[10006] = 1 + data[0] / kKinds % 3;  // the class
  faces.registerAll();
  ExternMgr* growth = ExternMgr::getInstance();
  growth->Init();

  const fuzz::Bytes body(data + 1, data + size);
  FUZZ_CHECK(server.deliver(
      {testserver::message(message_id_crc(testgrowth::kMessages[data[0] % kKinds]), body)}));
  // 512 bytes of GBK are at most 1536 of UTF-8.
  for (const s_receive_chat_info& line : faces.appended)
    FUZZ_CHECK(wholeText(line.chat_text, 1536));
  for (const std::string& line : faces.takeInfo) FUZZ_CHECK(wholeText(line, 255));
  if (const std::vector<ExtendData>* extend = growth->GetRoleStrdwExternData(kLocal))
    for (const ExtendData& e : *extend) FUZZ_CHECK(wholeText(e.strValue, 511) && e.value != 0);

  growth->Destroy();
  testfaces::RecordedFaces::unregisterAll();
  fuzz::quietLog().endInput();
  return 0;
}
