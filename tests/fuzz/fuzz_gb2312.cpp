// The GB2312 conversion of Java strings, both ways. The input is read as
// a native UTF-8 text made into a Java string, and as GB2312 bytes made
// into one. Bytes out are GB2312 that reads back without a fault, one
// character for each character in, each the same or "?"; bytes that read
// without a fault come back unchanged.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "jni/hellocpp/JavaBridge.h"
#include "platform/android/JavaSide.h"

namespace {

std::vector<char32_t> characters(const std::u16string& units) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < units.size(); ++i) {
    const char32_t u = units[i];
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000) {
      out.push_back(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      out.push_back(u);
    }
  }
  return out;
}

bool readsWithoutFault(const std::u16string& units) { return units.find(u'\uFFFD') == units.npos; }

void fromNative(android::JNIEnv* env, const std::string& text) {
  const android::JavaString java(text);
  const std::string bytes = jstring2string(env, &java);
  const auto back = string2jstring(env, bytes);
  FUZZ_CHECK(back.has_value());
  FUZZ_CHECK(readsWithoutFault(back->units()));
  const auto in = characters(java.units());
  const auto out = characters(back->units());
  FUZZ_CHECK(in.size() == out.size());
  for (size_t i = 0; i < in.size(); ++i) FUZZ_CHECK(out[i] == in[i] || out[i] == U'?');
}

void fromBytes(android::JNIEnv* env, const std::string& bytes) {
  const auto java = string2jstring(env, bytes);
  FUZZ_CHECK(java.has_value());
  if (readsWithoutFault(java->units())) FUZZ_CHECK(jstring2string(env, &*java) == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static android::JavaVM vm;
  android::JavaSide::instance().setJavaVM(&vm);
  android::JNIEnv* env = android::JavaSide::instance().getEnv();
  const std::string input(reinterpret_cast<const char*>(data), size);
  fromNative(env, input);
  fromBytes(env, input);
  fuzz::quietLog().endInput();
  return 0;
}
