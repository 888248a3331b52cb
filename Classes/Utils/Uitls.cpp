// The login result is posted with its two texts, so the Java thread never
// writes what the main thread reads; the receiver is tested and cleared on
// the main thread only.
#include "Utils/Uitls.h"

#include <charconv>

#include "Base/MissingSource.h"
#include "Utils/DesignResolution.h"
#include "jni/hellocpp/JavaBridge.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/events/EventDispatcher.h"

namespace {

constexpr const char* kTag = "Uitls";

SdkEventTarget* g_sdkEvents = nullptr;
MissingSource g_missingEvents("SdkEventTarget", "the channel SDK's events do nothing");

// The leading decimal digits as an int; 0 when there are none or too many.
int leadingNumber(const std::string& text) {
  // from_chars accepts a minus sign but no leading space or plus sign, and it stops at the first
  // character that is not a digit: "12\n" gives 12, while " 12" gives 0. An overflow is reported
  // through ec, so it ends in 0 as well.
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr != text.data() ? value : 0;
}

// The task runs later, when the caller's arguments may be gone, so whatever it needs has to be
// captured by value.
void postToMain(std::function<void()> task) {
  engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(task));
}

}  // namespace

// The pointer is borrowed, not owned: the target has to stay alive while registered, and null
// unregisters it.
void setSdkEventTarget(SdkEventTarget* target) {
  g_sdkEvents = target;
  g_missingEvents.rearm();
}

Uitls* Uitls::shareHinstance() {
  static Uitls instance;
  return &instance;
}

void Uitls::platformLogin(LoginEvent callback) {
  // Stored before the Java side is called, so that a result finds its receiver however soon it
  // comes.
  funLoginEvent = std::move(callback);
  android_PlatfromLogin(_strPlatform);
}

void Uitls::setPlatformLoginData(const std::string& userId, const std::string& sign) {
  android::log_print(android::LogPriority::Info, kTag, "platform login of user %s", userId.c_str());
  // Both texts are captured as copies, because the caller's strings need not outlive this call.
  postToMain([userId, sign] { shareHinstance()->takeLoginResult(userId, sign); });
}

void Uitls::takeLoginResult(const std::string& userId, const std::string& sign) {
  _strPlatformUsername = userId;
  _strPlatformSign = sign;
  if (!funLoginEvent) return;
  // The receiver is moved out and the member cleared before the call, so a receiver that starts
  // another login from inside the callback does not have its new receiver wiped afterwards. The
  // explicit null is needed because a moved-from std::function has an unspecified state.
  const LoginEvent receiver = std::move(funLoginEvent);
  funLoginEvent = nullptr;
  receiver(userId, sign);
}

// "pictures" is kept as "pictures/", so a file name can be appended directly. An empty path stays
// empty, which makes getCamarepath fall back again.
void Uitls::setCameraPath(const std::string& path) {
  _strCameraPath = path;
  if (!path.empty() && path.back() != '/') _strCameraPath += '/';
}

const std::string& Uitls::getCamarepath() {
  // The fallback is stored at the first call, and later calls return it until setCameraPath
  // replaces it.
  if (_strCameraPath.empty()) _strCameraPath = engine::FileUtils::getInstance()->getWritablePath();
  return _strCameraPath;
}

void Uitls::setApkDownLoadProgress(int done, int total) {
  // Raising the total keeps getApkDownLoad from dividing by zero: (0, 0) is stored as 0 of 1 and
  // reads 0 %, (50, 200) reads 25 %. Any call sets the download flag, even one without progress.
  if (total < 1) total = 1;
  _nDown = static_cast<float>(done);
  _nDownMax = static_cast<float>(total);
  _isDonwLoadAPK = true;
  android::log_print(android::LogPriority::Info, kTag, "setApkDownLoadProgress[%d/%d]", done,
                     total);
}

int Uitls::getAgentsID() {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string saved = files->getWritablePath() + "AgentsID_Data";
  const std::string packaged = files->getStringFromFile("AgentsID");
  // A packaged text that is not empty wins and is copied unchanged over the saved one at every
  // call.
  if (packaged.empty()) return leadingNumber(files->getStringFromFile(saved));
  files->writeStringToFile(packaged, saved);
  return leadingNumber(packaged);
}

void Uitls::onViewChange(int, int) {
  // The resolution is applied before the event goes out, so listeners already see the new layout.
  // The two size arguments are not used.
  applyDesignResolution();
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
      "glview_window_resized");
}

void Uitls::doEventThirdSDK(int code) {
  postToMain([code] {
    // The target is looked up when the task runs, not when the event is posted, so a registration
    // changed in between counts.
    if (!g_sdkEvents) {
      g_missingEvents.note();
      return;
    }
    if (code == 1)
      g_sdkEvents->exitGame();
    else
      g_sdkEvents->backToLogin();
  });
}

void Uitls::PostSystemTip(const std::string& text) { android_ToastMessage(text); }

void Uitls::platformLogout() { android_PlatfromLoginout(); }

void Uitls::uploadGameData(const std::string& roleId, const std::string& roleName,
                           const std::string& serverId, const std::string& serverName,
                           const std::string& level, const std::string& power) {
  android_Platfrom_JoinGame(roleId, roleName, serverId, serverName, level, power);
}

void Uitls::GameData_newRoleData(const std::string& roleId, const std::string& roleName,
                                 const std::string& serverId, const std::string& serverName,
                                 const std::string& roleType) {
  android_Platfrom_newRoleData(roleId, roleName, serverId, serverName, roleType);
}

void Uitls::PlatformPay(const std::string& roleId, const std::string& roleName,
                        const std::string& roleLevel, const std::string& money,
                        const std::string& serverId, const std::string& serverName,
                        const std::string& productId, const std::string& productName,
                        const std::string& param) {
  android_PlatfromPay(roleId, roleName, roleLevel, money, serverId, serverName, productId,
                      productName, param);
}

void Uitls::GameData_buy(const std::string& roleId, const std::string& roleName,
                         const std::string& serverId, const std::string& buyCount,
                         const std::string& buyName, const std::string& sellCount,
                         const std::string& sellName, const std::string& param) {
  android_Platfrom_buy(roleId, roleName, serverId, buyCount, buyName, sellCount, sellName, param);
}

void Uitls::UMengLoginPlatform(const std::string& platform, const std::string& account) {
  android_UMengLogin(platform, account);
}

void Uitls::UMengLogin(const std::string& account) { android_UMengLogin("", account); }

void Uitls::UMengLogout() { android_UMengLogout(); }

void Uitls::UMengPay(int money, int coin, int platform) { android_UMengPay(money, coin, platform); }

void Uitls::RegisterUMengAppkey(const std::string& key, int channel) {
  android_RegisterUMengAppkey(key, std::to_string(channel));
}
