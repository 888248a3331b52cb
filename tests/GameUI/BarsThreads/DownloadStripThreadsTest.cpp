// The download strip while a real download trickles from the test server's
// HTTP side: the download thread writes the progress record, the strip
// reads it every frame on the main thread. Run under the tsan preset.
#include <atomic>
#include <thread>

#include "../Bars/DownloadStripTest.h"
#include "Texture/CDownloader.h"
#include "support/Deadline.h"
#include "testserver/HttpServer.h"

namespace {

using teststrip::StripTest;

TEST_F(StripTest, FollowsATrickledDownloadAndHidesAfterIt) {
  TempFolder site{"site"};
  site.write("pack.zpk", std::string(120, 'z'));
  testserver::HttpServer http;
  http.setTrickleGap(std::chrono::milliseconds(2));
  http.reply("/pack.zpk", {200, "", testserver::HttpBody::Trickle});
  ASSERT_TRUE(http.start(site.path()));

  std::atomic<bool> finished{false};
  bool ok = false;
  std::thread download([&] {
    CDownloader downloader;
    ok = downloader.DownFile(http.url("/pack.zpk").c_str(), m_root.file("pack.zpk").c_str(),
                             1 << 20);
    finished = true;
  });
  int shownFrames = 0;
  float last = -1;
  bool rising = true;
  const auto deadline = std::chrono::steady_clock::now() + testwait::kDeadline;
  while (!finished && std::chrono::steady_clock::now() < deadline) {
    tick(0.016f);
    if (!strip->isVisible()) continue;
    ++shownFrames;
    rising = rising && percent() >= last;
    last = percent();
    EXPECT_EQ(text(), DownloadProgressUI::getResTypeStr(0, static_cast<int>(last)));
  }
  download.join();
  ASSERT_TRUE(ok);
  EXPECT_GT(shownFrames, 0) << "the strip showed the download";
  EXPECT_TRUE(rising) << "one download's reports only grow";
  tick(0.016f);  // the last report, if it came after the last frame
  ticks(32, 0.016f);
  EXPECT_FALSE(strip->isVisible()) << "half a second after the last report";
}

}  // namespace
