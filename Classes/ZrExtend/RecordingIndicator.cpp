#include "ZrExtend/RecordingIndicator.h"

#include "Base/MissingSource.h"

namespace {

class NoIndicator : public RecordingIndicator {
 public:
  void showRecording(bool) override {}
  void showStopRecord(bool) override {}
};

RecordingIndicator* g_indicator = nullptr;

MissingSource g_missingIndicator("RecordingIndicator", "no map: recording shows no indicator");

}  // namespace

void setRecordingIndicator(RecordingIndicator* indicator) {
  g_indicator = indicator;
  g_missingIndicator.rearm();
}

RecordingIndicator& recordingIndicator() {
  static NoIndicator none;
  if (g_indicator) return *g_indicator;
  g_missingIndicator.note();
  return none;
}
