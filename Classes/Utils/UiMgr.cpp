#include "Utils/UiMgr.h"

#include <algorithm>

#include "platform/android/Log.h"

UiMgr* UiMgr::getInstance() {
  static UiMgr instance;
  return &instance;
}

// 190 is part of the line's text as the log has always shown it, not this
// file's line number.
void UiMgr::closeAllOpendUi() {
  if (!_curOpendUi.empty()) android::assert_failed(__FILE__, "closeAllOpendUi", 190, nullptr);
}

void UiMgr::addOpendUi(int tag) {
  if (std::find(_curOpendUi.begin(), _curOpendUi.end(), tag) == _curOpendUi.end())
    _curOpendUi.push_back(tag);
}

void UiMgr::removeOpendUi(int tag) { std::erase(_curOpendUi, tag); }
