// The soft keyboard's reports, on the main thread: opened, closed, and how
// tall it is. `CAndroidKeyboard` hands each report to the listeners
// registered with it, in registration order; a height report empties the
// list, so a listener registers again for the next one.
#pragma once

#include <functional>
#include <vector>

// A screen that listens derives from this. Its destructor removes every
// entry of it, so a destroyed listener is never called.
class AndoridKeyboardEvent {
 public:
  virtual ~AndoridKeyboardEvent();
  virtual void openKeyboard() {}
  virtual void closeKeyboard() {}
  virtual void KeyboardInfo([[maybe_unused]] int height) {}

  void registerKeyboardEvent();
  void unregisterKeyboardEvent();
};

class CAndroidKeyboard {
 public:
  static CAndroidKeyboard* shareHinstance();
  virtual ~CAndroidKeyboard() = default;

  // Appends the listener, a second time too.
  void setAddLinster(AndoridKeyboardEvent* pEvent);
  // Removes the first entry of the listener, if any.
  void removeAddLinster(AndoridKeyboardEvent* pEvent);

  // Each walks the list as it stood when the report came, so a listener
  // may register or unregister inside its callback.
  void openKeyboard();
  void closeKeyboard();
  void KeyboardInfo(int height);

 private:
  friend class AndoridKeyboardEvent;
  using Listeners = std::vector<AndoridKeyboardEvent*>;

  // Drops every entry of a listener that dies, from the list and from the
  // walks in progress.
  void forget(AndoridKeyboardEvent* pEvent);
  void walk(Listeners listeners, const std::function<void(AndoridKeyboardEvent*)>& report);

  Listeners _vecEvent;
  std::vector<Listeners*> _walks;
};
