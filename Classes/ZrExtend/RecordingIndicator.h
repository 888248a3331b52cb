// The map's recording indicator as the voice button needs it: one narrow
// interface the map manager registers when it is made. Until one is
// registered the indicator is not shown and the button records all the
// same. Main thread only.
#pragma once

class RecordingIndicator {
 public:
  virtual ~RecordingIndicator() = default;
  // The "recording" picture over the scene, shown or hidden.
  virtual void showRecording(bool show) = 0;
  // The "release to cancel" picture in its place, shown or hidden.
  virtual void showStopRecord(bool show) = 0;
};

// Registration; none unregisters. The registered object must outlive its
// use.
void setRecordingIndicator(RecordingIndicator* indicator);
// Never none: without a registration, a stand-in that shows nothing.
RecordingIndicator& recordingIndicator();
