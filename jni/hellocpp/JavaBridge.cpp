// Each call names its method and signature exactly as the Java side
// declares them; the Java side skips what it lacks.
#include "jni/hellocpp/JavaBridge.h"

#include <optional>
#include <utility>
#include <vector>

#include "platform/android/JavaSide.h"

namespace {

// Shared path for the calls that return nothing and leave the last field false. The arguments are
// taken by value so that a caller's braced list can be moved into the request instead of copied
// again; the default empty list suits "()V" methods.
void callVoid(const char* method, const char* signature, std::vector<std::string> args = {}) {
  android::JavaSide::instance().callVoid({method, signature, std::move(args), false});
}

// Two outcomes end as "": a call that reports failure, and a call that succeeds but leaves the
// optional unset. A caller therefore can't tell either from a Java method that really returned an
// empty string.
std::string callText(const char* method, const char* signature) {
  std::optional<std::string> text;
  if (!android::JavaSide::instance().callText({method, signature, {}, false}, &text)) return "";
  return text.value_or("");
}

// JNI signatures for one and two String parameters with a void result. The number of String
// entries has to match the number of arguments passed beside them.
constexpr const char* kText1 = "(Ljava/lang/String;)V";
constexpr const char* kText2 = "(Ljava/lang/String;Ljava/lang/String;)V";

}  // namespace

void android_PlatfromLogin(const std::string& strText) {
  callVoid("PlatformLogin", kText1, {strText});
}

void android_PlatfromLoginout() { callVoid("PlatformLogout", "()V"); }

void android_PlatfromPay(const std::string& roleid, const std::string& rolename,
                         const std::string& rolelevel, const std::string& money,
                         const std::string& serverid, const std::string& servername,
                         const std::string& productid, const std::string& productName,
                         const std::string& param) {
  // Nine String entries for nine arguments, joined from adjacent literals, so the break inside
  // "java/lang/String" adds no character. As all nine share one type, neither the compiler nor the
  // signature notices two swapped values; the order of the list is what counts.
  callVoid(
      "PlatformPay",
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
      "String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
      {roleid, rolename, rolelevel, money, serverid, servername, productid, productName, param});
}

void android_Platfrom_newRoleData(const std::string& roleid, const std::string& rolename,
                                  const std::string& serverid, const std::string& servername,
                                  const std::string& job) {
  // The name is looked up as spelled, "Platfrom" included, so changing it here alone would stop
  // the call from reaching its Java method.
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
  // Arguments travel as strings, so the numbers are written as decimal text, 600 as "600", while
  // "(III)V" still declares three ints to Java.
  callVoid("UMengPay", "(III)V",
           {std::to_string(money), std::to_string(coin), std::to_string(platfrom)});
}

void android_UMengLogout() { callVoid("UMengLogout", "()V"); }

void android_RegisterUMengAppkey(const std::string& key, const std::string& sAgentID) {
  callVoid("RegisterUMengAppkey", kText2, {key, sAgentID});
}

std::string android_getSignalStrength() {
  return callText("GetSignalStrength", "()Ljava/lang/String;");
}

void android_ToastMessage(const std::string& text) {
  // Goes past callVoid because that helper fixes the last field to false; a static method needs
  // true here.
  android::JavaSide::instance().callVoid({"ToastMessage", kText1, {text}, true});
}

void android_saveImage(const std::string& imgPath, const std::string& picName) {
  android::JavaSide::instance().callVoid(
      {"saveImage", "(Ljava/lang/String;Ljava/lang/String;)V", {imgPath, picName}, true});
}
