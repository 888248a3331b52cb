// The Java side of the app, on Linux: the activity's methods that the
// native code calls, and the Java virtual machine the library is loaded in.
//
// Every call the native code makes is recorded with the method's name, its
// signature and its arguments as text, in call order; tests and the host
// read the record. What a method answers comes from values they set: a
// text (or a null Java string), a float or an int. A call needs the
// thread's Java environment, the activity class and the method, and an
// instance call the activity object too; while one of them is missing,
// nothing is called or recorded and the caller takes its fallback, as on a
// phone without them. Nothing here logs a call or its arguments.
// Every operation is safe from any thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/android/JavaString.h"

namespace android {

// What the loader hands the library, and one thread's Java environment.
struct JavaVM {};
struct JNIEnv {};
using jint = int32_t;
inline constexpr jint JNI_VERSION_1_4 = 0x00010004;

struct JavaCall {
  std::string method;
  std::string signature;
  std::vector<std::string> args;
  bool isStatic = false;
};

class JavaSide {
 public:
  static JavaSide& instance();

  // The virtual machine the loader handed over, and the calling thread's
  // environment: none before the machine was set.
  void setJavaVM(JavaVM* vm);
  JavaVM* getJavaVM() const;
  JNIEnv* getEnv() const;

  // The parts a call needs are all there at start; a test takes one away
  // to see the fallbacks. Without the environment getEnv() is none too.
  void setEnvironmentAttached(bool attached);
  void setActivityAttached(bool attached);
  void setActivityClassFound(bool found);
  // The activity lacks the method (by name) from now on, or has it again.
  void removeMethod(const std::string& method);
  void restoreMethod(const std::string& method);

  // Answers of the activity's methods, by name. A text method without an
  // answer returns "", a float method 0, an int method 0; none stands for
  // a null Java string.
  void setText(const std::string& method, std::optional<std::string> text);
  void setFloat(const std::string& method, float value);
  void setInt(const std::string& method, int value);

  // The calls the native code makes, on the activity object or, static, on
  // its class. Each is false (and records nothing) when a part it needs is
  // missing.
  bool callVoid(const JavaCall& call);
  bool callText(const JavaCall& call, std::optional<std::string>* result);
  bool callFloat(const JavaCall& call, float* result);
  bool callInt(const JavaCall& call, int* result);

  std::vector<JavaCall> calls() const;
  // The recorded calls of one method, in order.
  std::vector<JavaCall> calls(const std::string& method) const;
  void clearCalls();
  // Back to the start: every part present, no answers, no calls.
  void reset();

  JavaSide(const JavaSide&) = delete;
  JavaSide& operator=(const JavaSide&) = delete;

 private:
  JavaSide() = default;
  bool take(const JavaCall& call);

  mutable std::mutex m_mutex;
  JavaVM* m_vm = nullptr;
  bool m_envAttached = true;
  bool m_attached = true;
  bool m_classFound = true;
  std::set<std::string> m_removed;
  std::map<std::string, std::optional<std::string>> m_texts;
  std::map<std::string, float> m_floats;
  std::map<std::string, int> m_ints;
  std::vector<JavaCall> m_calls;
};

// The process exit that the game asks for. It ends the process unless a
// test has made it a flag; the flag then records the code.
void processExit(int code);
void setProcessExitRecorded(bool recorded);
// The code of the last recorded exit, or none.
std::optional<int> recordedProcessExit();
void clearRecordedProcessExit();

}  // namespace android
