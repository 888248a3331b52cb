#include "GameUI/DownloadProgressUI.h"

#include "Base/NeighbourCalls.h"

DownloadProgressUI* DownloadProgressUI::create() {
  noteNeighbourCall("DownloadProgressUI::create");
  return engine::create<DownloadProgressUI>();
}

void DownloadProgressUI::setShow(bool show) {
  m_show = show;
  noteNeighbourCall(show ? "DownloadProgressUI::setShow 1" : "DownloadProgressUI::setShow 0");
}
