// Each call names its method and signature exactly as the Java side
// declares them; the Java side skips what it lacks. The voice callbacks
// are stored and called on the main thread only: the natives that come on
// Java threads post their text there.
#include "jni/hellocpp/JavaBridge.h"

#include <utility>
#include <vector>

#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"

namespace {

bool callVoid(const char* method, const char* signature, std::vector<std::string> args = {}) {
  return android::JavaSide::instance().callVoid({method, signature, std::move(args), false});
}

void callStatic(const char* method, const char* signature, std::vector<std::string> args) {
  android::JavaSide::instance().callVoid({method, signature, std::move(args), true});
}

std::string callText(const char* method) {
  std::optional<std::string> text;
  if (!android::JavaSide::instance().callText({method, "()Ljava/lang/String;", {}, false}, &text))
    return "";
  return text.value_or("");
}

constexpr const char* kText1 = "(Ljava/lang/String;)V";
constexpr const char* kText2 = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kCharset = "GB2312";

VoiceTextCallback _upload;
VoiceTextCallback _PlayRecordedFileDone;
AndroidAppWebPay* g_webPay = nullptr;

// Reads the callback on the main thread when the posted text arrives, so
// a store made meanwhile is the one called.
void postToCallback(VoiceTextCallback* callback, std::string text) {
  engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
      [callback, text = std::move(text)] {
        if (*callback) (*callback)(text);
      });
}

}  // namespace

AndroidAppWebPay* AndroidAppWebPay::GetInstance() {
  if (!g_webPay) g_webPay = new AndroidAppWebPay;
  return g_webPay;
}

void AndroidAppWebPay::DestroyInstance() {
  delete g_webPay;
  g_webPay = nullptr;
}

void AndroidAppWebPay::android_WebPayToUrl(const char* szUrl) {
  if (szUrl) callVoid("ToWebUrl", kText1, {szUrl});
}

void android_PlatfromLogin(const std::string& strText) {
  callVoid("PlatformLogin", kText1, {strText});
}

void android_PlatfromLoginout() { callVoid("PlatformLogout", "()V"); }

void android_PlatfromPay(const std::string& roleid, const std::string& rolename,
                         const std::string& rolelevel, const std::string& money,
                         const std::string& serverid, const std::string& servername,
                         const std::string& productid, const std::string& productName,
                         const std::string& param) {
  callVoid(
      "PlatformPay",
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
      "String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
      {roleid, rolename, rolelevel, money, serverid, servername, productid, productName, param});
}

void android_Platfrom_newRoleData(const std::string& roleid, const std::string& rolename,
                                  const std::string& serverid, const std::string& servername,
                                  const std::string& job) {
  callVoid("Platfrom_newRoleData",
           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
           "String;)V",
           {roleid, rolename, serverid, servername, job});
}

void android_Platfrom_JoinGame(const std::string& roleid, const std::string& rolename,
                               const std::string& serverid, const std::string& servername,
                               const std::string& level, const std::string& power) {
  callVoid("Platfrom_JoinGame",
           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
           "String;Ljava/lang/String;)V",
           {roleid, rolename, serverid, servername, level, power});
}

void android_Platfrom_buy(const std::string& roleid, const std::string& rolename,
                          const std::string& serverid, const std::string& buyCount,
                          const std::string& buyName, const std::string& sellCount,
                          const std::string& sellName, const std::string& parm) {
  callVoid("Platfrom_buy",
           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
           "String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
           {roleid, rolename, serverid, buyCount, buyName, sellCount, sellName, parm});
}

void android_UMengLogin(const std::string& platform, const std::string& account) {
  callVoid("UMengLogin", kText2, {platform, account});
}

void android_UMengPay(int money, int coin, int platfrom) {
  callVoid("UMengPay", "(III)V",
           {std::to_string(money), std::to_string(coin), std::to_string(platfrom)});
}

void android_UMengLogout() { callVoid("UMengLogout", "()V"); }

void android_RegisterUMengAppkey(const std::string& key, const std::string& sAgentID) {
  callVoid("RegisterUMengAppkey", kText2, {key, sAgentID});
}

void android_copyToClipboard(const std::string& strText) {
  callVoid("CopyToClipboard", kText1, {strText});
}

std::string android_getFrClipboard() { return callText("GetFrClipboard"); }

float android_getBatteryPercent() {
  float level = 1.0f;
  android::JavaSide::instance().callFloat({"GetBatteryPercent", "()F", {}, false}, &level);
  return level;
}

std::string android_getSignalStrength() { return callText("GetSignalStrength"); }

std::string android_getIMEI() { return callText("GetIMEI"); }

std::string android_getAndroidID() { return callText("GetAndroidID"); }

std::string android_getOAID() { return callText("GetOAID"); }

bool android_OpenGVoice(const std::string& strRoleID) {
  int result = -1;
  return android::JavaSide::instance().callInt(
             {"ToOpenGVoice", "(Ljava/lang/String;)I", {strRoleID}, false}, &result) &&
         result == 0;
}

void android_CloseGVoice() {}

void android_StartRecording(VoiceTextCallback callback) {
  if (callVoid("StartRecording", "()V")) _upload = std::move(callback);
}

void android_StopRecording() { callVoid("StopRecording", "()V"); }

void android_CancelRecording() { callVoid("CancelRecording", "()V"); }

void android_PlayRecordedFile(const std::string& strFileID, VoiceTextCallback callback) {
  if (callVoid("PlayRecordedFile", kText1, {strFileID}))
    _PlayRecordedFileDone = std::move(callback);
}

void android_StopPlayRecordedFile() { callVoid("StopPlayRecordedFile", "()V"); }

void android_ToastMessage(const std::string& text) { callStatic("ToastMessage", kText1, {text}); }

void android_updateTips(const std::string& url) { callStatic("updateTips", kText1, {url}); }

void android_saveImage(const std::string& imgPath, const std::string& picName) {
  android::JavaSide::instance().callVoid({"saveImage", kText2, {imgPath, picName}, true});
}

std::string jstring2string(android::JNIEnv* env, android::jstring jstr) {
  if (!env || !jstr) return "";
  return jstr->getBytes(kCharset).value_or("");
}

std::optional<android::JavaString> string2jstring(android::JNIEnv* env, const std::string& text) {
  if (!env) return std::nullopt;
  return android::JavaString::decode(text, kCharset);
}

namespace voice_notify {

void onUploadRecordingFile(android::JNIEnv* env, android::jstring fileId) {
  postToCallback(&_upload, jstring2string(env, fileId));
}

// Nothing waits for a download of the Java voice path.
void onDownloadRecordedFile(android::JNIEnv* env, android::jstring fileId) {
  jstring2string(env, fileId);
}

void onPlayRecordedFileDone(android::JNIEnv* env, android::jstring text) {
  postToCallback(&_PlayRecordedFileDone, jstring2string(env, text));
}

}  // namespace voice_notify
