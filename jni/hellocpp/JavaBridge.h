// The calls into the app's Java side: one function per Java method of the
// activity, found by name and signature. Without a Java environment, an
// activity, its class or the method, nothing is called and the function
// returns its fallback ("" for texts). Main thread only, like every caller.
// Beside them, the natives of the app's voice-notify class and the GB2312
// conversion of Java strings.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/android/JavaSide.h"

// The payment web page.
class AndroidAppWebPay {
 public:
  static AndroidAppWebPay* GetInstance();
  static void DestroyInstance();
  // A null address makes no call.
  void android_WebPayToUrl(const char* szUrl);
};

// Platform login, logout, payment and role reports of the channel SDK.
void android_PlatfromLogin(const std::string& strText);
void android_PlatfromLoginout();
void android_PlatfromPay(const std::string& roleid, const std::string& rolename,
                         const std::string& rolelevel, const std::string& money,
                         const std::string& serverid, const std::string& servername,
                         const std::string& productid, const std::string& productName,
                         const std::string& param);
void android_Platfrom_newRoleData(const std::string& roleid, const std::string& rolename,
                                  const std::string& serverid, const std::string& servername,
                                  const std::string& job);
void android_Platfrom_JoinGame(const std::string& roleid, const std::string& rolename,
                               const std::string& serverid, const std::string& servername,
                               const std::string& level, const std::string& power);
void android_Platfrom_buy(const std::string& roleid, const std::string& rolename,
                          const std::string& serverid, const std::string& buyCount,
                          const std::string& buyName, const std::string& sellCount,
                          const std::string& sellName, const std::string& parm);

// The analytics service.
void android_UMengLogin(const std::string& platform, const std::string& account);
void android_UMengPay(int money, int coin, int platfrom);
void android_UMengLogout();
void android_RegisterUMengAppkey(const std::string& key, const std::string& sAgentID);

// The clipboard; "" as fallback.
void android_copyToClipboard(const std::string& strText);
std::string android_getFrClipboard();

// The battery level from 0.0 to 1.0; 1.0 as fallback.
float android_getBatteryPercent();
// The network state: "type|level|", "" as fallback.
std::string android_getSignalStrength();
// The device ids; "" as fallback.
std::string android_getIMEI();
std::string android_getAndroidID();
std::string android_getOAID();

// The Java side's voice path (voice messages go through the voice SDK).
// A callback is stored only when its call was made, replacing the one
// before; the voice-notify natives hand it its text on the main thread.
using VoiceTextCallback = std::function<void(const std::string&)>;
// True when the Java method answered 0.
bool android_OpenGVoice(const std::string& strRoleID);
void android_CloseGVoice();
void android_StartRecording(VoiceTextCallback callback);
void android_StopRecording();
void android_CancelRecording();
void android_PlayRecordedFile(const std::string& strFileID, VoiceTextCallback callback);
void android_StopPlayRecordedFile();

// Static methods of the activity class: a short system notice, the notice
// of a newer app version, and a saved picture handed to the gallery.
void android_ToastMessage(const std::string& text);
void android_updateTips(const std::string& url);
void android_saveImage(const std::string& imgPath, const std::string& picName);

// A Java string's bytes in GB2312 (a character GB2312 lacks becomes "?"),
// not UTF-8; "" for a null string or without an environment.
std::string jstring2string(android::JNIEnv* env, android::jstring jstr);
// A Java string of the text's bytes read as GB2312; none without an
// environment.
std::optional<android::JavaString> string2jstring(android::JNIEnv* env, const std::string& text);

// The natives of the app's voice-notify class. They come on any Java
// thread; the stored callbacks are called on the main thread, in a later
// frame.
namespace voice_notify {

void onUploadRecordingFile(android::JNIEnv* env, android::jstring fileId);
void onDownloadRecordedFile(android::JNIEnv* env, android::jstring fileId);
void onPlayRecordedFileDone(android::JNIEnv* env, android::jstring text);

}  // namespace voice_notify
