// The natives of the app's utility handler class: what the Java side calls
// to hand its state to the game. On Linux they are plain functions that
// the host and the tests call as the Java side would; a null Java string
// arrives as an empty text. "doEventThirdSDK", "setPlatformLoginData" and
// the soft keyboard's three may come on any thread; the others belong on
// the engine's thread.
#pragma once

namespace utility_handler {

void doEventThirdSDK(int code);
void setPlatformLoginData(const char* userId, const char* sign);
void setPlatfromAndorid(const char* platform);
void setLoginID(int id);
void setCameraPath(const char* path);
void setVersionPhone(const char* version);
void setapplicationId(const char* id);
void downapkprogress(int done, int total);
void onViewChange(int width, int height);

// The soft keyboard opened, closed, and its height, passed on unchanged;
// each report reaches `CAndroidKeyboard` on the main thread.
void openKeyBoard();
void closeKeyBoard();
void KeyBoardInfo(int height);

}  // namespace utility_handler
