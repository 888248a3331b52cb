// What the app's Java side knows about the device and the distribution
// channel: the channel platform's name and the login its SDK returned, the
// app's version and application id, the folder for saved pictures and the
// progress of an installer download. The Java side fills it through the
// natives of UitlsNatives.h; native code reads it and calls out through it
// to the channel SDK and the analytics service.
//
// Main thread only, except setPlatformLoginData and doEventThirdSDK, which
// any thread may call: their effects are posted to the main thread, where
// the login result is stored and handed to its one waiting receiver.
#pragma once

#include <functional>
#include <string>

class Uitls {
 public:
  using LoginEvent = std::function<void(const std::string& userId, const std::string& sign)>;

  static Uitls* shareHinstance();
  virtual ~Uitls() = default;

  // The channel platform's login: the receiver waits for the next result
  // (replacing one still waiting), and the Java side starts the login.
  void platformLogin(LoginEvent callback);
  void setPlatformLoginData(const std::string& userId, const std::string& sign);
  const std::string& getPlatformUsername() const { return _strPlatformUsername; }
  const std::string& getPlatformSign() const { return _strPlatformSign; }

  void setPlatform(const std::string& name) { _strPlatform = name; }
  const std::string& getPlatform() const { return _strPlatform; }
  void setVersionPhone(const std::string& version) { _version_phone = version; }
  const std::string& getVersionPhone() const { return _version_phone; }
  void setapplicationId(const std::string& id) { _applicationId = id; }
  const std::string& applicationId() const { return _applicationId; }
  void setLoginID(int id) { _login_id = id; }
  int getLoginID() const { return _login_id; }
  void setopenid(const std::string& id) { _openid = id; }
  const std::string& getOpenid() const { return _openid; }
  void setip(const std::string& ip) { _ip = ip; }
  const std::string& getIP() const { return _ip; }
  void setGameID(const std::string& id) { _strGameID = id; }
  const std::string& getGameID() const { return _strGameID; }

  // A path that is not empty is kept with a final "/".
  void setCameraPath(const std::string& path);
  // The writable path until a camera path is set.
  const std::string& getCamarepath();

  // A total below 1 counts as 1.
  void setApkDownLoadProgress(int done, int total);
  bool isDonwLoadAPK() const { return _isDonwLoadAPK; }
  // Done over total, in percent; 0 before any report.
  float getApkDownLoad() const { return _nDown / _nDownMax * 100; }

  // The channel's agent id: the packaged "AgentsID" (saved to
  // "AgentsID_Data" in the writable path), else that saved copy; 0 when
  // neither holds digits.
  int getAgentsID();

  // The design resolution follows the view's frame again, and listeners of
  // "glview_window_resized" hear of it.
  void onViewChange(int, int);

  // Posted to the main thread: 1 ends the game, anything else goes back to
  // the login stage.
  void doEventThirdSDK(int code);
  void PostSystemTip(const std::string& text);

  // Forwarders to the channel SDK and the analytics service.
  void platformLogout();
  void uploadGameData(const std::string& roleId, const std::string& roleName,
                      const std::string& serverId, const std::string& serverName,
                      const std::string& level, const std::string& power);
  void GameData_newRoleData(const std::string& roleId, const std::string& roleName,
                            const std::string& serverId, const std::string& serverName,
                            const std::string& roleType);
  void PlatformPay(const std::string& roleId, const std::string& roleName,
                   const std::string& roleLevel, const std::string& money,
                   const std::string& serverId, const std::string& serverName,
                   const std::string& productId, const std::string& productName,
                   const std::string& param);
  void GameData_buy(const std::string& roleId, const std::string& roleName,
                    const std::string& serverId, const std::string& buyCount,
                    const std::string& buyName, const std::string& sellCount,
                    const std::string& sellName, const std::string& param);
  void UMengLoginPlatform(const std::string& platform, const std::string& account);
  void UMengLogin(const std::string& account);
  void UMengLogout();
  void UMengPay(int money, int coin, int platform);
  void RegisterUMengAppkey(const std::string& key, int channel);

  Uitls(const Uitls&) = delete;
  Uitls& operator=(const Uitls&) = delete;

 private:
  Uitls() = default;
  void takeLoginResult(const std::string& userId, const std::string& sign);

  std::string _strPlatform;
  std::string _strPlatformUsername;
  std::string _strPlatformSign;
  int _login_id = 0;
  std::string _strCameraPath;
  std::string _version_phone;
  std::string _applicationId;
  float _nDownMax = 1.0f;
  float _nDown = 0.0f;
  bool _isDonwLoadAPK = false;
  LoginEvent funLoginEvent;
  std::string _openid;
  std::string _ip;
  std::string _strGameID;
};

// What the channel SDK's events do to the game, registered at start-up by
// the shell that owns the exit and the way back to login. Without one the
// events do nothing.
class SdkEventTarget {
 public:
  virtual ~SdkEventTarget() = default;
  virtual void exitGame() = 0;
  virtual void backToLogin() = 0;
};
void setSdkEventTarget(SdkEventTarget* target);
