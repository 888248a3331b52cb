// The answers of the name queries, NET_SIS_role_get_some_name and
// NET_SIS_get_guild_name, with arbitrary bodies, through a real connection
// to the project's test server. Every name announced must be UTF-8 of at
// most 255 bytes; role names are never empty.
//
// Input: records (FuzzSupport.h); an even type is a role name answer, an
// odd one a guild name answer, the bytes its body. All go in one frame.
#include "FreshStart.h"
#include "GameLogic/NameMgr2.h"
#include "platform/engine/Utf.h"

namespace {

void checkName(const std::string& name) {
  std::u16string units;
  FUZZ_CHECK(name.size() <= 255);
  FUZZ_CHECK(engine::utf8ToUtf16(name, units));
}

struct Listener {
  void onName(unsigned int, const std::string& name) {
    FUZZ_CHECK(!name.empty());
    checkName(name);
  }
  void onGuild(unsigned int, const std::string& name) { checkName(name); }
};

testnet::ServerLink& link() {
  static testnet::ServerLink& link = []() -> testnet::ServerLink& {
    static Listener listener;
    NameMgr2* names = NameMgr2::getInstance();
    names->_sigGetName.connect(&listener, &Listener::onName);
    names->_sigGetGuildName.connect(&listener, &Listener::onGuild);
    return fuzz::serverLink();
  }();
  return link;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = link();
  fuzz::Bytes frame;
  for (const fuzz::Record& r : fuzz::readRecords(data, size)) {
    const char* name = r.type % 2 ? "NET_SIS_get_guild_name" : "NET_SIS_role_get_some_name";
    const fuzz::Bytes msg = testserver::message(message_id_crc(name), r.bytes);
    frame.insert(frame.end(), msg.begin(), msg.end());
  }
  FUZZ_CHECK(server.deliver({frame}));
  NameMgr2::getInstance()->clear();
  FUZZ_CHECK(fuzz::linkIsIdle());
  fuzz::quietLog().endInput();
  return 0;
}
