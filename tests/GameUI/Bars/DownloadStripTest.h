// The download strip's fixture: a director, and the text table of the
// resource kinds' names and of the strip's format made by the data builder.
// The format carries a stray "%n", which must show as written.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameUI/DownloadProgressUI.h"
#include "Texture/DownloaderMsg.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "platform/engine/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"

namespace teststrip {

inline const char* kKindTexts = R"sql(
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES
  (101052, '地图'), (101053, 'NPC'), (101054, '怪物'), (101055, '玩家'), (101056, '装备'),
  (101057, '图标'), (101058, '特效'), (101059, '界面'), (101060, '其他'),
  (101061, '%s %d%% %n');
)sql";

class StripTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(m_root.file("DB"));
    ASSERT_TRUE(
        testdb::buildFromSql(m_root.file("DB/String.db"), build_settings::kDataKey, kKindTexts));
    engine::FileUtils::getInstance()->setSearchPaths({m_root.path()});
    DownloaderMsg::getInstance()->getCurProgress();  // nothing left from before
    strip = DownloadProgressUI::create();
    ASSERT_NE(strip, nullptr);
    scene()->addChild(strip, 99999, 99999);
  }
  void TearDown() override {
    director()->reset();
    engine::FileUtils::getInstance()->setSearchPaths({});
    EngineTest::TearDown();
  }

  std::string text() const { return strip->getText()->getString(); }
  float percent() const { return strip->getBar()->getPercentage(); }

  testdb::DataKeyScope m_key;
  TempFolder m_root;
  DownloadProgressUI* strip = nullptr;
};

}  // namespace teststrip
