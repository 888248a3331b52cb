// The calls into the app's Java side: one function per Java method of the
// activity, found by name and signature. Without a Java environment, an
// activity or the method, nothing is called and the function returns its
// fallback ("" for texts). Main thread only, like every caller.
#pragma once

#include <string>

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

// The network state: "type|level|", "" as fallback.
std::string android_getSignalStrength();

// A short system notice (a static method of the activity class).
void android_ToastMessage(const std::string& text);
void android_saveImage(const std::string& imgPath, const std::string& picName);
