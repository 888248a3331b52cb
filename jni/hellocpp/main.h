// The library's load hook, which the Java side calls once it has loaded
// the library, and the application-init function it calls, which the game
// provides beside its application object.
#pragma once

#include "platform/android/JavaSide.h"

extern "C" android::jint JNI_OnLoad(android::JavaVM* vm, void* reserved);

void appInit(android::JNIEnv* env);
