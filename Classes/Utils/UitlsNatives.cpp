/*
 * Turns each call from the Java side into a call on the single Uitls or CAndroidKeyboard instance,
 * with null texts made empty first. The keyboard reports are posted to the main thread here,
 * doEventThirdSDK and setPlatformLoginData rely on Uitls to post their effects, and the remaining
 * setters act at once on the calling thread.
 */
#include "Utils/UitlsNatives.h"

#include <functional>
#include <string>
#include <utility>

#include "Utils/CAndroidKeyboard.h"
#include "Utils/Uitls.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"

namespace {

// Constructing a std::string from a null pointer is undefined, hence the test.
std::string text(const char* javaString) { return javaString ? javaString : ""; }

void postToMain(std::function<void()> task) {
  engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(task));
}

}  // namespace

namespace utility_handler {

void doEventThirdSDK(int code) { Uitls::shareHinstance()->doEventThirdSDK(code); }

void setPlatformLoginData(const char* userId, const char* sign) {
  Uitls::shareHinstance()->setPlatformLoginData(text(userId), text(sign));
}

void setPlatfromAndorid(const char* platform) {
  Uitls::shareHinstance()->setPlatform(text(platform));
}

void setLoginID(int id) { Uitls::shareHinstance()->setLoginID(id); }

void setCameraPath(const char* path) { Uitls::shareHinstance()->setCameraPath(text(path)); }

void setVersionPhone(const char* version) {
  Uitls::shareHinstance()->setVersionPhone(text(version));
}

void setapplicationId(const char* id) { Uitls::shareHinstance()->setapplicationId(text(id)); }

void downapkprogress(int done, int total) {
  Uitls::shareHinstance()->setApkDownLoadProgress(done, total);
}

void onViewChange(int width, int height) { Uitls::shareHinstance()->onViewChange(width, height); }

void openKeyBoard() {
  postToMain([] { CAndroidKeyboard::shareHinstance()->openKeyboard(); });
}

void closeKeyBoard() {
  postToMain([] { CAndroidKeyboard::shareHinstance()->closeKeyboard(); });
}

void KeyBoardInfo(int height) {
  // The instance is fetched inside the task, so this path touches it on the main thread.
  postToMain([height] { CAndroidKeyboard::shareHinstance()->KeyboardInfo(height); });
}

}  // namespace utility_handler
