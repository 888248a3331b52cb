// One lock guards the whole Java side: the natives' threads and the main
// thread call into it.
#include "platform/android/JavaSide.h"

#include <cstdlib>

namespace android {
namespace {

// One environment stands for every thread's: the stand-in keeps nothing per
// thread.
JNIEnv g_env;

// Guards the two values below. It is separate from JavaSide's own mutex, so asking for an exit
// does not wait on a Java call.
std::mutex g_exitMutex;
bool g_exitRecorded = false;
std::optional<int> g_exitCode;

}  // namespace

JavaSide& JavaSide::instance() {
  static JavaSide* side = new JavaSide;  // natives may come during process exit
  return *side;
}

void JavaSide::setJavaVM(JavaVM* vm) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_vm = vm;
}

JavaVM* JavaSide::getJavaVM() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_vm;
}

JNIEnv* JavaSide::getEnv() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Both parts are needed: m_envAttached starts out true, yet the result stays null until
  // setJavaVM() has stored a machine.
  return m_vm && m_envAttached ? &g_env : nullptr;
}

void JavaSide::setEnvironmentAttached(bool attached) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_envAttached = attached;
}

void JavaSide::setActivityAttached(bool attached) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_attached = attached;
}

void JavaSide::setActivityClassFound(bool found) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_classFound = found;
}

void JavaSide::removeMethod(const std::string& method) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Names form a set, so removing a method twice is undone by one restoreMethod(). Its answer and
  // its recorded calls stay.
  m_removed.insert(method);
}

void JavaSide::restoreMethod(const std::string& method) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_removed.erase(method);
}

void JavaSide::setText(const std::string& method, std::optional<std::string> text) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // A stored nullopt differs from no entry: callText() hands the first on as a null Java string
  // and answers "" for the second.
  m_texts[method] = std::move(text);
}

void JavaSide::setFloat(const std::string& method, float value) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_floats[method] = value;
}

void JavaSide::setInt(const std::string& method, int value) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_ints[method] = value;
}

// Decides whether a call goes through and records it if so. The caller must already hold m_mutex;
// locking here would deadlock, since std::mutex is not recursive.
bool JavaSide::take(const JavaCall& call) {
  if (!m_envAttached || !m_classFound || m_removed.contains(call.method)) return false;
  // Only an instance call needs the activity object, so static calls still work while it is
  // detached.
  if (!call.isStatic && !m_attached) return false;
  m_calls.push_back(call);
  return true;
}

bool JavaSide::callVoid(const JavaCall& call) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return take(call);
}

bool JavaSide::callText(const JavaCall& call, std::optional<std::string>* result) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // A refused call leaves *result untouched, so a fallback value the caller put there beforehand
  // survives.
  if (!take(call)) return false;
  const auto it = m_texts.find(call.method);
  *result = it == m_texts.end() ? std::optional<std::string>("") : it->second;
  return true;
}

bool JavaSide::callFloat(const JavaCall& call, float* result) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!take(call)) return false;
  const auto it = m_floats.find(call.method);
  *result = it == m_floats.end() ? 0.0f : it->second;
  return true;
}

bool JavaSide::callInt(const JavaCall& call, int* result) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!take(call)) return false;
  const auto it = m_ints.find(call.method);
  *result = it == m_ints.end() ? 0 : it->second;
  return true;
}

std::vector<JavaCall> JavaSide::calls() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  // The copy is made under the lock, so the caller can walk it while other threads go on
  // recording.
  return m_calls;
}

std::vector<JavaCall> JavaSide::calls(const std::string& method) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<JavaCall> out;
  for (const JavaCall& c : m_calls)
    if (c.method == method) out.push_back(c);
  return out;
}

void JavaSide::clearCalls() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_calls.clear();
}

void JavaSide::reset() {
  // m_vm is kept, so getEnv() works after a reset without the library being loaded again.
  std::lock_guard<std::mutex> lock(m_mutex);
  m_envAttached = true;
  m_attached = true;
  m_classFound = true;
  m_removed.clear();
  m_texts.clear();
  m_floats.clear();
  m_ints.clear();
  m_calls.clear();
}

void processExit(int code) {
  {
    std::lock_guard<std::mutex> lock(g_exitMutex);
    if (g_exitRecorded) {
      // A later exit overwrites an earlier one: codes 1 and then 0 leave 0. In this mode the
      // function returns, so the code after the call runs.
      g_exitCode = code;
      return;
    }
  }
  // The inner block has released the lock by now. std::exit runs exit handlers and static
  // destructors, and one that came back to these functions would otherwise deadlock.
  std::exit(code);
}

void setProcessExitRecorded(bool recorded) {
  std::lock_guard<std::mutex> lock(g_exitMutex);
  // Switching the mode leaves g_exitCode alone; clearRecordedProcessExit() is what drops an old
  // code.
  g_exitRecorded = recorded;
}

std::optional<int> recordedProcessExit() {
  std::lock_guard<std::mutex> lock(g_exitMutex);
  return g_exitCode;
}

void clearRecordedProcessExit() {
  std::lock_guard<std::mutex> lock(g_exitMutex);
  g_exitCode.reset();
}

}  // namespace android
