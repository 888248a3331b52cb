// The host on the front end the sample's scripts build, the client in this
// process as the host runs it, against the test server over 127.0.0.1 in
// both layouts: the server list's script lists the sample's zone of two
// servers on the test server's port and its first row is tapped, the login
// window's boxes are typed into and "Login" tapped, then role selection's
// "Create" (a name from the sample's name lists) and "Enter"; the role
// enters the field.
#include <sstream>
#include <string>
#include <vector>

#include "HostLakeRun.h"
#include "Script/WebPay.h"

namespace {

class HostFrontEnd : public hostrun::HostLakeRun {
 protected:
  void SetUp() override { startWorld("frontend", false); }
};

TEST_P(HostFrontEnd, TheScriptsWindowsAreTappedAndTypedIntoUpToTheWorld) {
  ASSERT_TRUE(std::filesystem::exists(samplerun::sampleTree("resources/Script/SceneLogin.lua")));
  android::LogCapture log;
  run({}, 0);
  const std::vector<std::string> told = hostrun::hostLines(log);
  std::string all;
  for (const std::string& line : told) all += line + "\n";
  ASSERT_FALSE(HasFatalFailure()) << all;
  const std::string address = "127.0.0.1:" + std::to_string(servers.loginPort());
  ASSERT_TRUE(hostrun::toldInOrder(
      told, {"stage: server list", "servers: Test Zone: Local 1, Local 2",
             "ServerList: [server1] tapped, SceneServerList.OnServer1",
             "chose Local 1 at " + address, "stage: login", "login: user demo, no channel platform",
             "login: typed the account demo and its password",
             "Login: [login] tapped, SceneLogin.OnLogin", "stage: role selection",
             "SelectRole: [create] tapped, SceneSelectRole.OnCreate"}))
      << all;
  // The name the script gave comes from the sample's lists: a surname of
  // the first column and a male given name of the second.
  std::string created;
  for (const std::string& line : told)
    if (line.rfind("no role yet: creating \"", 0) == 0)
      created = line.substr(23, line.find('"', 23) - 23);
  ASSERT_FALSE(created.empty()) << all;
  std::vector<std::string> surnames, given;
  std::istringstream lists(samplerun::readText(samplerun::sourceFile("namelist.txt")));
  for (std::string line; std::getline(lists, line);) {
    std::istringstream columns(line);
    std::string surname, male;
    if (std::getline(columns, surname, '\t') && std::getline(columns, male, '\t')) {
      surnames.push_back(surname);
      given.push_back(male);
    }
  }
  bool listed = false;
  for (const std::string& s : surnames)
    for (const std::string& g : given) listed = listed || created == s + g;
  EXPECT_TRUE(listed) << created;
  EXPECT_TRUE(
      hostrun::toldInOrder(told, {"no role yet: creating \"" + created + "\", a warrior",
                                  "role selection lists " + created + " 10",
                                  "SelectRole: [enter] tapped, SceneSelectRole.OnEnter",
                                  "role chosen: 7001", "stage: world", "entered map 10 at 5,5"}))
      << all;
  // The chosen row's server is the one the payment reports name.
  EXPECT_EQ(WebPay::GetInstance()->GetServerID(), 1u);
  EXPECT_EQ(WebPay::GetInstance()->getServerName(), "Local 1");
  EXPECT_FALSE(log.contains("sample-password-not-real")) << "the typed password is never told";
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostFrontEnd, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
