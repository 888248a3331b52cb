// Received chat lines through the chat's own handler: 1,000 near lines of
// 40 CJK characters echoed from the local player (never parked), into a near tab already full, so
// each line also removes the oldest and both script calls are made (the
// faces record them). Beside it, in the same run, the conversion of the
// same 1,000 texts from UTF-16 alone. "chat_over_convert" is the handler's
// time over the conversion's; items per second counts the lines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Base/utf_text.h"
#include "Beside.h"
#include "GameLogic/NameMgr2.h"
#include "Social/ChatMgr.h"
#include "support/ExpectedBytes.h"
#include "support/ManagerFaces.h"

namespace {

constexpr int kLines = 1000;
constexpr uint32_t kSender = 9001;

class CountingFaces : public testfaces::RecordedFaces {
 public:
  size_t added = 0, removed = 0;
  void LuaAppendMsg(const s_receive_chat_info&) override { ++added; }
  void LuaDeleteMsg(const s_receive_chat_info&) override { ++removed; }
};

void BM_ReceivedLines(benchmark::State& state) {
  CountingFaces faces;
  faces.localId = kSender;
  faces.registerAll();
  ChatMgr* chat = ChatMgr::getInstance();
  chat->Destroy();
  NameMgr2::getInstance()->clear();
  std::vector<testserver::Bytes> lines;
  std::vector<std::u16string> texts;
  for (int i = 0; i < kLines; ++i) {
    std::u16string text(40, static_cast<char16_t>(u'一' + i % 500));
    texts.push_back(text);
    lines.push_back(Expected("NET_SIS_role_char")
                        .u32(0)
                        .u32(kSender)
                        .u32(0xFFFFFFFF)
                        .u8(0)
                        .u8(0)
                        .u32(2)
                        .u8(0)
                        .utf16(text, text.size() + 1)
                        .done());
  }
  auto as = [](const testserver::Bytes& b) {
    return reinterpret_cast<s_net_cmd*>(const_cast<uint8_t*>(b.data()));
  };
  for (int i = 0; i < 20; ++i) chat->onServer_Receive_Chat_Info(as(lines[i]));
  bench::runBeside(
      state, "chat_over_convert",
      [&] {
        const size_t before = faces.removed;
        for (const auto& line : lines) chat->onServer_Receive_Chat_Info(as(line));
        return faces.removed - before == static_cast<size_t>(kLines);
      },
      [&] {
        size_t bytes = 0;
        std::vector<char> out(3001);
        for (const auto& text : texts) {
          Utf16ToUtf8(std::u16string_view(text), out.data(), static_cast<int>(out.size()));
          bytes += std::string(out.data()).size();
        }
        benchmark::DoNotOptimize(bytes);
        return bytes == static_cast<size_t>(kLines) * 120;
      });
  state.SetItemsProcessed(state.iterations() * kLines);
  chat->Destroy();
  NameMgr2::getInstance()->clear();
  testfaces::RecordedFaces::unregisterAll();
}

BENCHMARK(BM_ReceivedLines)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
