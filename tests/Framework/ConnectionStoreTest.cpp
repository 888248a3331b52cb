// The connection store's first message on each new connection, byte by
// byte as the servers receive it (the expected bytes are written here from
// the layouts, not from the client's structs), the setters that refuse
// what does not fit, and the secrets it never lets out.
#include <gtest/gtest.h>

#include <string>

#include "Utils/Uitls.h"
#include "platform/android/Log.h"
#include "support/Deadline.h"
#include "support/ExpectedBytes.h"
#include "support/ShellTest.h"

namespace {

using testserver::Bytes;

class ConnectionStore : public ShellTest {
 protected:
  void TearDown() override {
    // The platform is held by a shared instance and ends up as the type in the JSON proof, so it
    // would carry over into the next test.
    Uitls::shareHinstance()->setPlatform("");
    ShellTest::TearDown();
  }
  // The first message the server's next connection receives.
  Bytes firstMessage(testserver::TestServer& server, SERVER_TYPE type) {
    // The count is taken before connecting, so it is the index of the connection about to be made
    // and earlier ones are passed over.
    const size_t index = server.connection_count();
    connectTo(server, type);
    auto conn = server.wait_connection(index);
    // A timeout gives an empty message, so the caller's comparison fails instead of reading a
    // missing one.
    if (!conn || !conn->wait_received(1, testwait::kDeadline)) return {};
    return conn->received()[0];
  }
  // The fields add up to 32 + 3 * 4 + 36 + 256 = 336 bytes, and the 8-byte message head makes the
  // 344 that PlainProof expects.
  static Bytes plainProof(const std::string& user, uint32_t version, uint32_t crc) {
    return Expected("NET_C2L_proof")
        .text(user, 32)
        .u32(1)
        .u32(version)
        .u32(crc)
        .text(digest(), 36)
        .text("123", 256)
        .done();
  }
  // The length field counts the text without its closing zero byte. Head, length and zero add 8 +
  // 4 + 1 = 13 bytes to the JSON.
  static Bytes jsonProof(const std::string& json) {
    return Expected("NET_C2L_json_proof")
        .u32(static_cast<uint32_t>(json.size()))
        .text(json, json.size())
        .u8(0)
        .done();
  }
};

TEST_F(ConnectionStore, PlainProof) {
  const Bytes sent = firstMessage(servers.login(), ST_LOGIN);
  ASSERT_EQ(sent.size(), 344u);
  EXPECT_EQ(sent, plainProof(kUser, 7, 9));
  EXPECT_EQ(pump->getLoginAccount(), kUser);
}

// The token is sent twice, as sign and as token, and the id takes the place of the account name.
// The version and checksum arguments do not appear in this message.
TEST_F(ConnectionStore, JsonProofWithAToken) {
  Uitls::shareHinstance()->setPlatform("test");
  pump->setQuickLoginData("tok-1", "u-7", 7, 9);
  const Bytes sent = firstMessage(servers.login(), ST_LOGIN);
  const std::string json =
      "{\n    \"type\": \"test\",\n    \"id\": \"u-7\",\n    \"sign\": \"tok-1\",\n    \"token\": "
      "\"tok-1\"\n}";
  EXPECT_EQ(sent.size(), json.size() + 13);
  EXPECT_EQ(sent, jsonProof(json));
  EXPECT_EQ(pump->getLoginAccount(), "u-7");
}

TEST_F(ConnectionStore, JsonProofWithoutATokenHasTypeAndIdOnly) {
  Uitls::shareHinstance()->setPlatform("test");
  pump->setQuickLoginData("", "u\"7", 7, 9);
  const Bytes sent = firstMessage(servers.login(), ST_LOGIN);
  EXPECT_EQ(sent, jsonProof("{\n    \"type\": \"test\",\n    \"id\": \"u\\\"7\"\n}"))
      << "a quote in the id stays inside its string";
}

TEST_F(ConnectionStore, RegistrationThenAPlainProof) {
  folder.write("AgentsID", "1052");
  // The checksum given here opens the registration message, and name and digest are taken from the
  // same call, so both setters are needed before connecting.
  ASSERT_TRUE(pump->setLoginData("newbie", digest(), 0, 0x1234));
  ASSERT_TRUE(pump->setRegisterData("Real Name", "ID-123", "blue", "a@b.c", "555-01"));
  const Bytes sent = firstMessage(servers.login(), ST_LOGIN);
  EXPECT_EQ(sent, Expected("NET_C2L_regist_account_spreader")
                      .u32(0x1234)
                      .text("newbie", 32)
                      .text(digest(), 36)
                      .text("Real Name", 128)
                      .text("ID-123", 128)
                      .u32(13534)
                      .text("blue", 128)
                      .text("a@b.c", 128)
                      .text("555-01", 128)
                      .u32(1052)
                      .done());
  // The bytes arriving does not mean the server has acted on them yet, so frames run until the
  // registration is recorded.
  ASSERT_TRUE(frameUntil([&] { return !servers.registrations().empty(); }));
  EXPECT_EQ(servers.registrations(),
            (std::vector<std::pair<std::string, std::string>>{{"newbie", "ID-123"}}));
  // The second connection falls back to the plain proof with the same account, since registration
  // data is sent once.
  EXPECT_EQ(firstMessage(servers.login(), ST_LOGIN), plainProof("newbie", 0, 0x1234))
      << "the registration data went with the first message";
}

TEST_F(ConnectionStore, JoinGame) {
  pump->setLoginGameData(1001, 0xabcd);
  const Bytes sent = firstMessage(servers.game(), ST_GAME);
  EXPECT_EQ(sent, Expected("NET_SIC_join_game").u32(1001).u32(0xabcd).u8(2).done());
}

// Each text needs room for its closing zero: a 128-byte address field takes 127 characters, and
// the 32-byte user field takes 31.
TEST_F(ConnectionStore, SettersRefuseWhatDoesNotFitTheirField) {
  android::LogCapture log;
  const std::string longIp(128, '1');
  EXPECT_FALSE(pump->SaveIPAndPort(longIp.c_str(), 1));
  EXPECT_TRUE(pump->SaveIPAndPort(std::string(127, '1').c_str(), 1));
  // The accepted run of 127 digits has replaced the server's address, so the real one is put back
  // for the connection at the end.
  ASSERT_TRUE(pump->SaveIPAndPort("127.0.0.1", servers.loginPort()));
  struct Case {
    const char* label;
    bool accepted;
    std::function<bool()> set;
  };
  const Case cases[] = {
      {"user of 31 bytes", true,
       [&] { return pump->setLoginData(std::string(31, 'u'), digest(), 7, 9); }},
      {"user of 32 bytes", false,
       [&] { return pump->setLoginData(std::string(32, 'v'), digest(), 7, 9); }},
      {"password field of 36 bytes", false,
       [&] { return pump->setLoginData(kUser, std::string(36, 'p'), 7, 9); }},
      {"registration text of 128 bytes", false,
       [&] { return pump->setRegisterData("a", "b", "c", "d", std::string(128, 'e')); }},
  };
  for (const Case& c : cases) EXPECT_EQ(c.set(), c.accepted) << c.label;
  // The three refused cases and the long address above make four, which is why the capture starts
  // before the first setter.
  EXPECT_EQ(log.count("refused"), 4u) << "one line for each refusal";
  // The user of 31 letters was accepted first, so its name and the digest must survive the later
  // refusals. A plain proof also shows that the refused registration left nothing to send.
  EXPECT_EQ(firstMessage(servers.login(), ST_LOGIN), plainProof(std::string(31, 'u'), 7, 9))
      << "a refused setter changes nothing";
}

// A login and a replay, with every line logged on the way.
TEST_F(ConnectionStore, SecretsNeverReachTheLog) {
  android::LogCapture log;
  Uitls::shareHinstance()->setPlatform("test");
  // The platform, uid and token must match what the client sends below, or the login would not get
  // as far as the world.
  testserver::Account platform = account();
  platform.user = "";
  platform.platform = "test";
  platform.uid = "player-9";
  platform.token = "secret-token-9";
  platform.id = 1009;
  servers.addAccount(platform);
  pump->setQuickLoginData("secret-token-9", "player-9", 7, 9);
  enterWorld();
  dropGame();
  waitSeconds(3);
  ASSERT_TRUE(frameUntil([&] { return pump->isReConnectSuccess(); }));
  // The code is read after the reconnect, so it is the newest one issued. Zero is ruled out first,
  // because a lone 0 would turn up in ordinary log lines.
  const std::string code = std::to_string(servers.newestVerifyCode(1009));
  ASSERT_NE(code, "0");
  for (const android::LogLine& line : log.lines()) {
    EXPECT_EQ(line.text.find("secret-token-9"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(digest()), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(code), std::string::npos) << line.text;
  }
  // Without any captured line the loop above would pass while checking nothing.
  EXPECT_FALSE(log.lines().empty());
}

}  // namespace
