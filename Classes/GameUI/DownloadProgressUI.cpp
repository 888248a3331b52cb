// The texts come from a data file: they are filled as every text is, never
// used as a format.
#include "GameUI/DownloadProgressUI.h"

#include "GameLogic/StringMgr.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "ZrExtend/ZrSprite.h"
#include "platform/engine/Engine.h"

namespace {

constexpr const char* kBackPicture = "200200010005195";
constexpr const char* kBarPicture = "200200010005194";
// Text number of kind 0; the other kinds' names follow it in order.
constexpr int kKindNames = 101052;
constexpr int kFormat = 101061;
constexpr float kFontSize = 18;
constexpr float kStripY = 250;
constexpr float kHideAfter = 0.5f;

}  // namespace

DownloadProgressUI* DownloadProgressUI::create() { return engine::create<DownloadProgressUI>(); }

DownloadProgressUI::~DownloadProgressUI() {
  engine::safeRelease(_progressText);
  engine::safeRelease(_progressBar);
  engine::safeRelease(_progressBack);
}

bool DownloadProgressUI::init() {
  if (!Node::init()) return false;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  setPosition(engine::Vec2(window.width / 2, kStripY));

  _progressBack = ZrSprite::create(kBackPicture);
  // Stopping early leaves the members not yet made at null; the destructor gives back whatever was
  // retained up to here.
  if (!_progressBack) return false;
  _progressBack->retain();
  addChild(_progressBack);

  _progressBar = ZrProgressTimer::create(kBarPicture);
  if (!_progressBar) return false;
  _progressBar->retain();
  _progressBar->setPosition(engine::Vec2(30, 1));
  _progressBar->setType(engine::ProgressTimer::Type::BAR);
  // A midpoint at the left edge and a change rate of 1 across and 0 up make the bar grow from left
  // to right at full height.
  _progressBar->setMidpoint(engine::Vec2(0, 0));
  _progressBar->setBarChangeRate(engine::Vec2(1, 0));
  addChild(_progressBar);

  _progressText = ZrLabel::create();
  if (!_progressText) return false;
  _progressText->retain();
  _progressText->setFontSize(kFontSize);
  _progressText->setPosition(engine::Vec2(20, 1));
  addChild(_progressText);

  setVisible(false);
  scheduleUpdate();
  return true;
}

void DownloadProgressUI::update(float dt) {
  if (!_show) return;
  // Time counts only while the strip is visible, and a report sets it back to 0. With frames of
  // 0.25 s after the last report it reads 0.25, then 0.5, which is not yet over the limit, and the
  // third frame's 0.75 hides the strip.
  if (isVisible()) _waitTime += dt;
  const DownloadProgress progress = DownloaderMsg::getInstance()->getCurProgress();
  if (progress.dltotal >= 1) {
    _waitTime = 0;
    setVisible(true);
    _progressBar->setPercentage(static_cast<float>(progress.progress));
    _progressText->setString(getResTypeStr(progress.type, progress.progress));
  }
  if (isVisible() && _waitTime > kHideAfter) setVisible(false);
}

void DownloadProgressUI::setShow(bool show) {
  _show = show;
  setVisible(show);
}

// Kind 3 at 40 percent takes its name from text 101055 and fills text 101061 with that name and
// 40.
std::string DownloadProgressUI::getResTypeStr(int kind, int percent) {
  StringMgr* texts = StringMgr::getInstance();
  return texts->toString(kFormat, texts->getString(kKindNames + kind), percent);
}
