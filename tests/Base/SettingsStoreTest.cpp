// The three settings stores over their files in the writable folder:
// defaults, number reading, the client's own keys, and flushing.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "Base/AutoGameCfg.h"
#include "Base/ClientCfg.h"
#include "Base/SecretTalkCfg.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "support/FailedWrites.h"
#include "support/TempFolder.h"

namespace {

// Each test has a writable folder of its own.
class SettingsStore : public ::testing::Test {
 protected:
  // The writable path belongs to the process-wide FileUtils, so it is saved here and put back in
  // TearDown; otherwise later tests would write into a folder made for this one. A store has to be
  // created after this, since it reads its file from that path.
  void SetUp() override {
    m_savedWritable = files()->getWritablePath();
    files()->setWritablePath(m_folder.path());
  }
  void TearDown() override { files()->setWritablePath(m_savedWritable); }

  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
  std::string file(const std::string& name) const { return m_folder.file(name); }

  // Lives as long as the test, so stores created in a test body are destroyed, and flushed, before
  // the folder object goes.
  TempFolder m_folder;
  std::string m_savedWritable;
};

}  // namespace

TEST_F(SettingsStore, FreshInstallHasDefaultsAndNoFile) {
  ClientCfg cfg;
  EXPECT_EQ(cfg.getScaleMap(), 30);
  EXPECT_EQ(cfg.getString("Game_Data_Set", "Fps", "60"), "60");
  EXPECT_TRUE(cfg.getMapName().empty());
  EXPECT_EQ(cfg.getMapEdit(), 0);
  // Checked while cfg is still alive: reading defaults must not create the file.
  EXPECT_FALSE(std::filesystem::exists(file("ClientConfig.cfg")));
}

TEST_F(SettingsStore, ExistingFileReadsTheSame) {
  // As an older client wrote it on a desktop: CRLF line ends.
  writeFile(file("ClientConfig.cfg"),
            "[GameInfoSave]\r\nmap0=m07\r\n[Game_Data_Set]\r\nFps=40\r\nScaleMap=25\r\n");
  ClientCfg cfg;
  EXPECT_EQ(cfg.getScaleMap(), 25);
  EXPECT_EQ(cfg.getInt("Game_Data_Set", "Fps", 60), 40);
  // The carriage return is part of the value, as the parser cuts only at the line feed. The
  // numbers above are not affected, because reading stops after the last digit.
  EXPECT_EQ(cfg.getString("GameInfoSave", "map0", ""), "m07\r");
}

// The plain setters change only the store in memory. setScaleMap writes the whole store, so the
// three earlier values reach the file with it, sorted by section and key.
TEST_F(SettingsStore, SetScaleMapFlushesAndPlainSettersDoNot) {
  ClientCfg cfg;
  cfg.setInt("Game_Data_Set", "Fps", 60);
  cfg.setString("Sound", "Music", "1");
  cfg.setInt64("Sound", "Last", 1);
  EXPECT_FALSE(std::filesystem::exists(file("ClientConfig.cfg")));
  cfg.setScaleMap(45);
  EXPECT_EQ(readFile(file("ClientConfig.cfg")),
            "[Game_Data_Set]\nFps=60\nScaleMap=45\n[Sound]\nLast=1\nMusic=1\n");
}

// Leading spaces and a sign are accepted, reading stops at the first other character, and text
// without digits gives 0. Numbers out of range stop at the limit of the type asked for:
// 9007199254740993 gives INT_MAX as an int but is exact as an int64_t. That number is 2^53 + 1,
// which a double could not hold.
TEST_F(SettingsStore, NumbersReadAsAtoiReadsThem) {
  const struct {
    std::string text;
    int asInt;
    int64_t asInt64;
  } cases[] = {
      {"12", 12, 12},
      {"  -7", -7, -7},
      {"+5", 5, 5},
      {"12abc", 12, 12},
      {"12\r", 12, 12},
      {"abc", 0, 0},
      {"-", 0, 0},
      {"2147483647", INT_MAX, INT_MAX},
      {"-2147483648", INT_MIN, INT_MIN},
      {"9007199254740993", INT_MAX, 9007199254740993LL},
      {"-9223372036854775808", INT_MIN, INT64_MIN},
      {"99999999999999999999", INT_MAX, INT64_MAX},
  };
  ClientCfg cfg;
  for (const auto& c : cases) {
    cfg.setString("N", "v", c.text);
    // The default of 99 is for a missing key only; a stored "abc" reads as 0, not as 99.
    EXPECT_EQ(cfg.getInt("N", "v", 99), c.asInt) << c.text;
    EXPECT_EQ(cfg.getInt64("N", "v", 99), c.asInt64) << c.text;
  }
  EXPECT_EQ(cfg.getInt("N", "absent", -3), -3);
  EXPECT_EQ(cfg.getInt64("N", "absent", INT64_MIN), INT64_MIN);
}

// The value is written as "Fps=" and the parser drops keys with an empty value, so the reloaded
// store no longer has the key. The inner block destroys the first store before the second one
// reads the file.
TEST_F(SettingsStore, EmptyValueReadsTheDefaultAfterAReload) {
  {
    ClientCfg cfg;
    cfg.setString("Game_Data_Set", "Fps", "");
    EXPECT_TRUE(cfg.flush());
  }
  ClientCfg again;
  EXPECT_EQ(again.getInt("Game_Data_Set", "Fps", 60), 60);
}

// Slot 0 is selected at the start. The list skips slot 1 while there is no current map, so it has
// two entries at first and three after setMap.
TEST_F(SettingsStore, MapOfTheSelectedSlot) {
  writeFile(file("ClientConfig.cfg"), "[GameInfoSave]\nmap0=a\nmap2=c\n");
  ClientCfg cfg;
  EXPECT_EQ(cfg.getMapName(), (std::vector<std::string>{"a", "c"}));
  cfg.setMap("m09");
  EXPECT_EQ(cfg.getString("GameInfoSave", "map0", ""), "m09");
  // The current map stands in for the slot without one.
  EXPECT_EQ(cfg.getMapName(), (std::vector<std::string>{"m09", "m09", "c"}));
  // setMap only changes memory: the file still has the old map0.
  EXPECT_EQ(readFile(file("ClientConfig.cfg")), "[GameInfoSave]\nmap0=a\nmap2=c\n");
  cfg.SetRoleidx(1);
  cfg.setMap("m10");
  EXPECT_EQ(cfg.getString("GameInfoSave", "map1", ""), "m10");
}

// SaveRole writes to the file at once, under a section named after the selected slot. ReadRole
// takes its slot as an argument instead.
TEST_F(SettingsStore, RoleLooksOfTheSelectedSlot) {
  ClientCfg cfg;
  cfg.SetRoleidx(2);
  cfg.SaveRole("1001", "2002", "3003");
  EXPECT_EQ(readFile(file("ClientConfig.cfg")), "[Role2]\nbody=1001\nweapon=2002\nwing=3003\n");
  std::string body = "x", weapon = "x", wing = "x";
  cfg.ReadRole(2, body, weapon, wing);
  EXPECT_EQ(body + "/" + weapon + "/" + wing, "1001/2002/3003");
  // Slot 0 has nothing saved, so the three strings are emptied; looks left over from the previous
  // read must not remain.
  cfg.ReadRole(0, body, weapon, wing);
  EXPECT_EQ(body + "/" + weapon + "/" + wing, "//");
}

// Nothing here calls flush: the destructor at the end of the block writes the file.
TEST_F(SettingsStore, DestroyingAStoreFlushesIt) {
  {
    SecretTalkCfg talk;
    talk.setString("Talk", "last", "hello");
  }
  EXPECT_EQ(readFile(file("SecretTalkInfo.cfg")), "[Talk]\nlast=hello\n");
}

TEST_F(SettingsStore, EachStoreHasItsOwnFile) {
  writeFile(file("AutoGame.cfg"), "[Auto]\nHp=50\n");
  writeFile(file("SecretTalkInfo.cfg"), "[Talk]\nn=2\n");
  AutoGameCfg autoGame;
  SecretTalkCfg talk;
  EXPECT_EQ(autoGame.getInt("Auto", "Hp", 0), 50);
  EXPECT_EQ(autoGame.getInt("Talk", "n", 0), 0);
  EXPECT_EQ(talk.getInt("Talk", "n", 0), 2);
  // Five thousand million does not fit in a 32-bit int, so this checks the path through int64_t.
  autoGame.setInt64("Auto", "Gold", 5000000000LL);
  EXPECT_EQ(autoGame.getInt64("Auto", "Gold", 0), 5000000000LL);
  ASSERT_TRUE(autoGame.flush());
  EXPECT_EQ(readFile(file("AutoGame.cfg")), "[Auto]\nGold=5000000000\nHp=50\n");
  EXPECT_EQ(readFile(file("SecretTalkInfo.cfg")), "[Talk]\nn=2\n");
}

TEST_F(SettingsStore, FailedFlushIsLoggedAndALaterOneTriesAgain) {
  const std::string folder = m_folder.file("sub/");
  files()->setWritablePath(folder);
  ClientCfg cfg;
  cfg.setInt("Game_Data_Set", "Fps", 30);
  // With the folder gone, flush has nowhere to create its file.
  std::filesystem::remove_all(folder);
  {
    android::LogCapture log;
    EXPECT_FALSE(cfg.flush());
    EXPECT_EQ(log.count("ClientConfig.cfg"), 1u);
  }
  std::filesystem::create_directories(folder);
  // The failed flush must leave the store marked as unsaved, or this call would have nothing to
  // write.
  EXPECT_TRUE(cfg.flush());
  EXPECT_EQ(readFile(folder + "ClientConfig.cfg"), "[Game_Data_Set]\nFps=30\n");
}

// Over a real file: a value that would rewrite other settings when read
// back, or cut off every later section, never reaches the file.
TEST_F(SettingsStore, AValueThatWouldRewriteTheFileIsRefused) {
  writeFile(file("ClientConfig.cfg"), "[Game_Data_Set]\nFps=40\n[Sound]\nMusic=1\n");
  // The first and third values would add a ScaleMap of 7 when read back, and the second would end
  // the file early. Its length of 3 is given so that the NUL is part of the string.
  const std::string injected[] = {"hi\n[Game_Data_Set]\nScaleMap=7", std::string("hi\0", 3),
                                  "hi\r\nScaleMap=7"};
  for (const std::string& value : injected) {
    {
      ClientCfg cfg;
      android::LogCapture log;
      cfg.setString("Chat", "last", value);
      EXPECT_EQ(log.count("refused setting [Chat] last"), 1u);
      // A normal value set after the refusal shows that only the one call was turned down and that
      // the store can still be saved.
      cfg.setString("Chat", "kept", "yes");
      ASSERT_TRUE(cfg.flush());
    }
    ClientCfg again;
    // ScaleMap is not in the file, so 30 is the default; a 7 would mean that the refused text had
    // been written.
    EXPECT_EQ(again.getScaleMap(), 30);
    EXPECT_EQ(again.getInt("Game_Data_Set", "Fps", 60), 40);
    EXPECT_EQ(again.getString("Sound", "Music", ""), "1");
    EXPECT_EQ(again.getString("Chat", "last", "none"), "none");
    EXPECT_EQ(again.getString("Chat", "kept", ""), "yes");
  }
}

// A flush that fails before its rename leaves the saved settings whole, and
// the next flush writes them.
TEST_F(SettingsStore, AFailedFlushLeavesTheFileWholeForALaterOne) {
  const std::string saved = "[Game_Data_Set]\nFps=60\nScaleMap=30\n";
  for (const WriteObstacle& o : writeObstacles()) {
    writeFile(file("ClientConfig.cfg"), saved);
    ClientCfg cfg;
    // Makes the new file about 22 KB, against a few dozen bytes for the saved one, so a partial
    // overwrite would be easy to see.
    for (int i = 0; i < 500; ++i)
      cfg.setString("SecretTalk", std::to_string(i), std::string(40, 'x'));
    android::LogCapture log;
    EXPECT_FALSE(writeAgainst(o, file("ClientConfig.cfg"), [&] { return cfg.flush(); })) << o.name;
    EXPECT_EQ(readFile(file("ClientConfig.cfg")), saved) << o.name;
    EXPECT_EQ(log.count(o.reason), 1u) << o.name;
    EXPECT_EQ(log.lines().size(), 1u) << o.name;
    // The failed attempt, or the obstacle itself, may have left something under this name.
    // Removing a path that does not exist is no error.
    std::filesystem::remove(file("ClientConfig.cfg.tmp"));
    ASSERT_TRUE(cfg.flush()) << o.name;
    // A new ClientCfg reads the file again, so this checks what was saved and not what cfg holds
    // in memory.
    EXPECT_EQ(ClientCfg().getString("SecretTalk", "499", ""), std::string(40, 'x')) << o.name;
  }
}

// The game's stores read their files in the writable folder at first use.
TEST(SettingsStores, GameInstancesAreSingletonsOverTheWritableFolder) {
  // The files must be written before the first getInstance of each store in the process: a
  // singleton reads its file once, and would not see files written later.
  const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
  writeFile(writable + "ClientConfig.cfg", "[Game_Data_Set]\nScaleMap=41\n");
  writeFile(writable + "AutoGame.cfg", "[Auto]\nHp=42\n");
  writeFile(writable + "SecretTalkInfo.cfg", "[Talk]\nn=43\n");
  EXPECT_EQ(ClientCfg::getInstance(), ClientCfg::getInstance());
  EXPECT_EQ(ClientCfg::getInstance()->getScaleMap(), 41);
  EXPECT_EQ(AutoGameCfg::getInstance()->getInt("Auto", "Hp", 0), 42);
  EXPECT_EQ(SecretTalkCfg::getInstance()->getInt("Talk", "n", 0), 43);
}
