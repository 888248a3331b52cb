// The background download strip: a bar and a text telling what kind of
// resource is downloading and how far. It shows with each progress report
// of the downloads and hides once it has been visible for more than half a
// second without one; switched off, it stays hidden. Main thread only; the
// progress record it reads is written by the download threads under its
// own lock.
#pragma once

#include <string>

#include "Texture/DownloaderMsg.h"
#include "platform/engine/nodes/Node.h"

class ZrLabel;
class ZrProgressTimer;
class ZrSprite;

class DownloadProgressUI : public engine::Node {
 public:
  static DownloadProgressUI* create();
  ~DownloadProgressUI() override;
  bool init() override;

  void update(float dt) override;
  // Shown at once, or hidden and deaf to reports.
  void setShow(bool show);
  // Text 101061 filled with the kind's name (text 101052 + kind) and the
  // percentage.
  static std::string getResTypeStr(int kind, int percent);

  bool isShow() const { return _show; }
  float getWaitTime() const { return _waitTime; }
  ZrProgressTimer* getBar() const { return _progressBar; }
  ZrLabel* getText() const { return _progressText; }

 private:
  ZrSprite* _progressBack = nullptr;
  ZrProgressTimer* _progressBar = nullptr;
  ZrLabel* _progressText = nullptr;
  float _waitTime = 0;
  bool _show = true;
};
