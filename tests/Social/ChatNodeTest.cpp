// The chat line node over the real rich text: its colours and frame as the
// rich text keeps them, its line as drawn, and a Lua link in another
// player's line shown as its plain text. The separator is text 30 of a
// "String" table the data builder made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Social/ChatNode.h"
#include "ZrExtend/MultiText.h"
#include "support/ManagerFaces.h"
#include "support/RichTextTest.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"

namespace {

// Checks ChatNode on a live scene by comparing its colours, line text and stored record with
// literal values. The fixture adds a generated text table, a search path that reaches it and
// recorded manager faces that supply the local player's id, then undoes the path and the faces
// after each test. Tests build a record, pass it to setData() and read it back through text(),
// GetInfo() and getData().
constexpr uint32_t kMe = 1;
constexpr uint32_t kNone = 0xFFFFFFFF;

TempFolder& data() {
  static TempFolder folder("chat-node");
  return folder;
}

std::string rgb(const engine::Color3B& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

class ChatNodeTest : public RichTextTest {
 protected:
  void SetUp() override {
    RichTextTest::SetUp();
    std::filesystem::create_directories(data().file("DB"));
    // Row 30 is a colon and a space, the piece between name and words in "Lin: hi"; another value
    // here breaks the expected lines that contain it.
    testdb::buildTableOnce(data().file("DB/String.db"), "String", "ID:INTEGER,str:TEXT\n30,: \n");
    std::vector<std::string> paths = files()->getSearchPaths();
    m_paths = paths;
    // Goes in front, so a lookup of DB/String.db tries the test folder before the paths saved
    // above.
    paths.insert(paths.begin(), data().path());
    files()->setSearchPaths(paths);
    faces.localId = kMe;
    setManagerRoles(&faces);
  }
  void TearDown() override {
    // The pointer set in SetUp is to a member of this fixture, which is destroyed after the test,
    // so it has to be withdrawn first.
    setManagerRoles(nullptr);
    files()->setSearchPaths(m_paths);
    RichTextTest::TearDown();
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

  testdb::DataKeyScope key;
  testfaces::RecordedFaces faces;
  std::vector<std::string> m_paths;
};

// The default sender differs from kMe, so a record counts as another player's line unless the
// caller passes kMe.
s_receive_chat_info record(int channel, uint32_t from = 9001) {
  s_receive_chat_info r;
  r.send_role_id = from;
  r.receive_role_id = 9002;
  r.send_channel = static_cast<ESendChatChannel>(channel);
  r.send_role_name = "Lin";
  r.receive_role_name = "Mei";
  r.chat_text = "hi";
  return r;
}

TEST_F(ChatNodeTest, EachChannelHasItsColoursAndLine) {
  // Channel 13 has two forms: from 9001 the line names the sender, "Lin => hi", while from kMe it
  // names the receiver, "/Mei hi".
  const struct {
    s_receive_chat_info line;
    std::string word, frame, info;
  } cases[] = {
      {record(0), "0,0,0", "255,255,255", "Lin: hi"},
      {record(2), "66,74,0", "255,255,255", "-Lin: hi"},
      {record(3), "0,90,0", "255,255,255", "Lin: hi"},
      {record(4), "0,0,0", "247,231,0", "(!)Lin: hi"},
      {record(6), "255,255,255", "255,0,255", "Lin: hi"},
      {record(7), "255,255,255", "40,131,0", "Lin: hi"},
      {record(13), "0,0,255", "255,255,255", "Lin => hi"},
      {record(13, kMe), "0,0,255", "255,255,255", "/Mei hi"},
      {systemChatLine("gold +5"), "255,255,255", "255,0,255", "gold +5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.info);
    ChatNode* node = ChatNode::create(300, 4);
    ASSERT_NE(node, nullptr);
    scene()->addChild(node);
    node->setData(c.line);
    EXPECT_EQ(rgb(node->text()->m_WordColor), c.word);
    EXPECT_EQ(rgb(node->text()->m_FrameColor), c.frame);
    EXPECT_EQ(node->GetInfo(), c.info);
    EXPECT_EQ(node->text()->getString(), c.info);
    ASSERT_NE(node->getData(), nullptr);
    EXPECT_EQ(node->getData()->chat_text, c.line.chat_text);
    EXPECT_EQ(node->GetNodeID(), 4u);
    node->removeFromParent();
  }
}

TEST_F(ChatNodeTest, ANearLineKeepsItsTalkAndALocalTextHasNoRecord) {
  ChatNode* node = ChatNode::create(300, 1);
  scene()->addChild(node);
  node->setData(record(4));
  // Channel 4 draws a "(!)" mark; after this second record on the same node the talk has the name
  // without the mark, and the speak has neither.
  node->setData(record(0));
  EXPECT_EQ(node->GetTalk(), "Lin: hi");
  EXPECT_EQ(node->GetSpeak(), "hi");
  EXPECT_TRUE(node->IsServerData());
  node->setString("local", engine::Color3B{1, 2, 3}, 9);
  // setString() drops the record set before, so the channel reads 0 as well.
  EXPECT_EQ(node->getData(), nullptr);
  EXPECT_EQ(node->GetChatChannel(), 0);
  EXPECT_EQ(rgb(node->text()->m_WordColor), "255,255,255") << "the colour given is not used";
  EXPECT_EQ(rgb(node->text()->m_FrameColor), "255,0,0");
  EXPECT_EQ(node->GetInfo(), "local");
}

TEST_F(ChatNodeTest, AnotherPlayersLuaLinkShowsAsPlainText) {
  const std::string lua = "<*TouchText;Name=Go;LuaEvent=OnLink;>";
  ChatNode* node = ChatNode::create(1000, 1);
  scene()->addChild(node);
  s_receive_chat_info line = record(6);
  line.chat_text = lua;
  node->setData(line);
  EXPECT_EQ(dumpRichText(node->text(), 12).find("<Go>"), std::string::npos);
  // The check above would also pass on an empty node; this one proves that the tag's source text
  // is still drawn.
  EXPECT_NE(dumpRichText(node->text(), 12).find("LuaEvent=OnLink"), std::string::npos);
  s_receive_chat_info system = systemChatLine(lua);
  node->setData(system);
  EXPECT_NE(dumpRichText(node->text(), 12).find("<Go>"), std::string::npos)
      << "the game's own lines keep their links";
}

}  // namespace
