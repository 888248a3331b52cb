// Main thread only: the natives post each report here.
#include "Utils/CAndroidKeyboard.h"

#include <algorithm>
#include <utility>

#include "platform/android/Log.h"

namespace {

constexpr const char* kTag = "CAndroidKeyboard";

}  // namespace

// Calls forget rather than unregisterKeyboardEvent, which would drop one entry only and leave
// walks in progress pointing at the dead object.
AndoridKeyboardEvent::~AndoridKeyboardEvent() { CAndroidKeyboard::shareHinstance()->forget(this); }

void AndoridKeyboardEvent::registerKeyboardEvent() {
  CAndroidKeyboard::shareHinstance()->setAddLinster(this);
}

void AndoridKeyboardEvent::unregisterKeyboardEvent() {
  CAndroidKeyboard::shareHinstance()->removeAddLinster(this);
}

CAndroidKeyboard* CAndroidKeyboard::shareHinstance() {
  static CAndroidKeyboard keyboard;
  return &keyboard;
}

void CAndroidKeyboard::setAddLinster(AndoridKeyboardEvent* pEvent) { _vecEvent.push_back(pEvent); }

// A listener added twice needs two removals. A walk in progress has its own copy and still reports
// to a listener removed here.
void CAndroidKeyboard::removeAddLinster(AndoridKeyboardEvent* pEvent) {
  const auto it = std::find(_vecEvent.begin(), _vecEvent.end(), pEvent);
  if (it != _vecEvent.end()) _vecEvent.erase(it);
}

void CAndroidKeyboard::openKeyboard() {
  android::log_print(android::LogPriority::Info, kTag, "openKeyboard");
  walk(_vecEvent, [](AndoridKeyboardEvent* e) { e->openKeyboard(); });
}

void CAndroidKeyboard::closeKeyboard() {
  android::log_print(android::LogPriority::Info, kTag, "closeKeyboard");
  walk(_vecEvent, [](AndoridKeyboardEvent* e) { e->closeKeyboard(); });
}

void CAndroidKeyboard::KeyboardInfo(int height) {
  android::log_print(android::LogPriority::Info, kTag, "KeyboardInfo");
  // Emptied before the calls: a listener that registers again inside its
  // callback stays for the next report.
  Listeners listeners = std::exchange(_vecEvent, {});
  walk(std::move(listeners), [height](AndoridKeyboardEvent* e) { e->KeyboardInfo(height); });
}

// The list can shrink, but a walk's copy gets nulls instead, so the positions walk is counting
// through do not shift.
void CAndroidKeyboard::forget(AndoridKeyboardEvent* pEvent) {
  std::erase(_vecEvent, pEvent);
  for (Listeners* walking : _walks)
    std::replace(walking->begin(), walking->end(), pEvent,
                 static_cast<AndoridKeyboardEvent*>(nullptr));
}

void CAndroidKeyboard::walk(Listeners listeners,
                            const std::function<void(AndoridKeyboardEvent*)>& report) {
  // listeners is this call's own copy, and its address lets forget reach it. A callback may set
  // off another report, so walks nest; the inner one ends first, which makes pop_back remove the
  // right entry.
  _walks.push_back(&listeners);
  for (size_t i = 0; i < listeners.size(); ++i)
    if (listeners[i]) report(listeners[i]);
  _walks.pop_back();
}
