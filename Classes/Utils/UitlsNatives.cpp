#include "Utils/UitlsNatives.h"

#include <string>

#include "Utils/Uitls.h"

namespace {

std::string text(const char* javaString) { return javaString ? javaString : ""; }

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

}  // namespace utility_handler
