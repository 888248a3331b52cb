// The load hook hands the virtual machine over before anything else runs,
// so the application object is built with a Java environment in place.
#include "jni/hellocpp/main.h"

extern "C" android::jint JNI_OnLoad(android::JavaVM* vm, void*) {
  android::JavaSide& java = android::JavaSide::instance();
  java.setJavaVM(vm);
  appInit(java.getEnv());
  return android::JNI_VERSION_1_4;
}
