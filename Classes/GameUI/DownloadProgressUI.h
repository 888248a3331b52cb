// The background download strip. Shows no bar and no text yet; the time it
// was updated with and its switch are kept, and its making and each switch
// are noted.
#pragma once

#include "platform/engine/nodes/Node.h"

class DownloadProgressUI : public engine::Node {
 public:
  static DownloadProgressUI* create();

  void update(float dt) override { m_updated += dt; }
  void setShow(bool show);

  float getUpdatedTime() const { return m_updated; }
  bool isShow() const { return m_show; }

 private:
  float m_updated = 0;
  bool m_show = true;
};
