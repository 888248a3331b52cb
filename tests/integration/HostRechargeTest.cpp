// The host's recharge on the field, the client in this process as the
// host runs it, against the test server's sample world over 127.0.0.1 in
// both layouts: the sample's Recharge.lua's "Pay 600" hands the Java side
// the signed Alipay address of goods 3 for the account the login gave and
// the server the list chose; the trace masks the signature, and neither
// it nor the key is logged.
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "HostLakeRun.h"
#include "Script/WebPay.h"
#include "Tools/c_md5_creator.h"
#include "Utils/Uitls.h"

namespace {

class HostRecharge : public hostrun::HostLakeRun {
 protected:
  void SetUp() override { startWorld("recharge", false); }
};

TEST_P(HostRecharge, PayOpensTheSignedAddressAndTheTraceMasksItsSignature) {
  android::LogCapture log;
  android::JavaSide::instance().clearCalls();
  run({"10:recharge"}, 0);
  const std::vector<std::string> told = hostrun::hostLines(log);
  std::string all;
  for (const std::string& line : told) all += line + "\n";
  ASSERT_FALSE(HasFatalFailure()) << all;
  const auto calls = android::JavaSide::instance().calls("ToWebUrl");
  ASSERT_EQ(calls.size(), 1u) << all;
  ASSERT_EQ(calls[0].args.size(), 1u);
  const WebPay* pay = WebPay::GetInstance();
  const std::string account = std::to_string(pay->GetAccountID());
  ASSERT_NE(pay->GetAccountID(), 0u) << "the login gave the account";
  const std::string signed_ = account + "&1&600&3&" + build_settings::kAliPayKey;
  unsigned char digest[16];
  const std::string sign = c_md5_creator().make(signed_.c_str(), digest);
  const std::string head = std::string(build_settings::kPayHost) +
                           "/Ali_UrlInter.aspx?ReqJson=&TypeID=3&UID=" + account +
                           "&SerID=1&Amount=600&Sign=";
  const std::string tail = "&SpreaderID=" + std::to_string(Uitls::shareHinstance()->getAgentsID());
  EXPECT_EQ(calls[0].args[0], head + sign + tail);
  EXPECT_TRUE(hostrun::toldInOrder(
      told, {"recharge: the recharge window opens", "Recharge: [pay] tapped, Recharge.Pay",
             "recharge: the Java side opens " + head + "****" + tail,
             "Recharge: [Close] tapped, Recharge.Close"}))
      << all;
  EXPECT_FALSE(log.contains(sign)) << "the signature is never logged";
  EXPECT_FALSE(log.contains(build_settings::kAliPayKey)) << "nor the key";
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostRecharge, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
