// The Linux host: stands where the Java activity loads the library.
#include "platform/android/Log.h"

int main() {
  android::log_write(android::LogPriority::Info, "host", "host started");
  return 0;
}
