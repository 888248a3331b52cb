/*
 * Writes at most one warning between rearmings: the atomic exchange lets one caller through.
 */
#include "Base/MissingSource.h"

#include "platform/android/Log.h"

void MissingSource::note() {
  if (m_said.exchange(true)) return;
  android::log_print(android::LogPriority::Warn, "Sources", "%s: none registered; %s", m_name,
                     m_effect);
}
