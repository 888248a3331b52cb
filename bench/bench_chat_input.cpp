// The chat input's two native steps, each beside its baseline in the same
// run: TranslateWord over a 60-character typed line with three bracketed
// tokens, on an edit box holding 20 translate entries, over a plain
// find-and-replace of the same three tokens ("translate_over_replace");
// and one appended chat line (to_LuaAppendMsg: two Lua calls of ten
// arguments, the short and the full function) over two bare CallFunc
// calls of the same format and arguments ("append_over_callfunc"). Each
// timed iteration is a batch of kBatch.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "Base/ChatInfo.h"
#include "Beside.h"
#include "Script/Bindings/TranslateWord.h"
#include "Script/CppLua.h"
#include "Script/CppToLuaChat.h"
#include "Script/LuaControl.h"
#include "ZrExtend/ZrEditBox.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int kBatch = 100;
constexpr int kEntries = 20;

// 60 characters, three of them tokens the box maps.
const std::string kTyped = "sell [Sword] and [Ring] cheap, ask me; also [Cape] for gold!";

void BM_TranslateWordBesideFindAndReplace(benchmark::State& state) {
  engine::Director::getInstance()->reset();
  engine::Director::getInstance()->setOpenGLView(engine::GLView::create("bench"));
  CppLua* host = CppLua::getInstance();
  ZrEditBox* box = ZrEditBox::create();
  box->retain();
  std::vector<std::pair<std::string, std::string>> tokens;
  for (int i = 0; i < kEntries; ++i)
    host->AddEditBoxEntry(box, "[Item" + std::to_string(i) + "]",
                          "<*E" + std::to_string(1000 + i) + "|0|1|>");
  for (const char* name : {"[Sword]", "[Ring]", "[Cape]"}) {
    const std::string code = std::string("<*E77|") + (name + 1) + "|>";
    host->AddEditBoxEntry(box, name, code);
    tokens.emplace_back(name, code);
  }
  std::string expected = kTyped;
  for (const auto& [token, code] : tokens)
    expected.replace(expected.find(token), token.size(), code);
  bench::runBeside(
      state, "translate_over_replace",
      [&] {
        bool same = true;
        for (int i = 0; i < kBatch; ++i) {
          std::string text = kTyped;
          TranslateWord(text, box);
          same = same && text == expected;
        }
        return same;
      },
      [&] {
        bool same = true;
        for (int i = 0; i < kBatch; ++i) {
          std::string text = kTyped;
          for (const auto& [token, code] : tokens) {
            const size_t at = text.find(token);
            if (at != std::string::npos) text.replace(at, token.size(), code);
          }
          same = same && text == expected;
        }
        return same;
      });
  state.SetItemsProcessed(state.iterations() * kBatch);
  box->release();
  CppLua::destroyInstance();
  engine::Director::getInstance()->reset();
}

BENCHMARK(BM_TranslateWordBesideFindAndReplace)->UseManualTime();

void BM_AppendedLineBesideTwoCallFunc(benchmark::State& state) {
  LuaControl::DestroyInstance();
  LuaControl* lua = LuaControl::GetInstance();
  luaL_dostring(lua->GetLuaState(),
                "Chat = {n = 0}\n"
                "function Chat.Lite(...) Chat.n = Chat.n + select('#', ...) end\n"
                "function Chat.Add(...) Chat.n = Chat.n + select('#', ...) end");
  strLiteAddFunc = "Chat.Lite";
  strAddFunc = "Chat.Add";
  s_receive_chat_info line;
  line.send_role_id = 9001;
  line.receive_role_id = 0xFFFFFFFF;
  line.send_channel = ESCC_Map;
  line.send_role_name = "Wolfie";
  line.chat_text = "hello there, anyone going to the mines tonight?";
  line.receive_Time = 0xFFFFFFFF;
  line.iJob = 2;
  bench::runBeside(
      state, "append_over_callfunc",
      [&] {
        for (int i = 0; i < kBatch; ++i) to_LuaAppendMsg(line);
        return true;
      },
      [&] {
        for (int i = 0; i < kBatch; ++i)
          for (const char* name : {"Chat.Lite", "Chat.Add"})
            lua->CallFunc(name, "%ul%ul%ul %s%s%s %ui%ui%ui%i", 4ULL, 9001ULL, 0ULL,
                          line.send_role_name.c_str(), "", line.chat_text.c_str(), 0U, 0U,
                          line.receive_Time, line.iJob);
        return true;
      });
  state.SetItemsProcessed(state.iterations() * kBatch);
  strLiteAddFunc.clear();
  strAddFunc.clear();
  LuaControl::DestroyInstance();
}

BENCHMARK(BM_AppendedLineBesideTwoCallFunc)->UseManualTime();

}  // namespace
