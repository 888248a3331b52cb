#include "GameUI/LayoutRecords.h"

#include <atomic>

#include "Base/MissingSource.h"

namespace {

class NoLayoutRecords : public LayoutRecordSource {
 public:
  const sMsgBoxPicData* GetMessageBoxUIPicData(int) const override { return nullptr; }
  const sToolTipPicData* GetToolTipUIPicData() const override { return &m_toolTip; }

 private:
  sToolTipPicData m_toolTip;
};

std::atomic<const LayoutRecordSource*> g_source{nullptr};
MissingSource g_missing("LayoutRecordSource", "no layout record is set");

}  // namespace

void setLayoutRecordSource(const LayoutRecordSource* source) {
  g_source = source;
  g_missing.rearm();
}

const LayoutRecordSource& layoutRecords() {
  static const NoLayoutRecords none;
  if (const LayoutRecordSource* source = g_source) return *source;
  g_missing.note();
  return none;
}
