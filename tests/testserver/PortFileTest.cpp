// The test server as a program: the port file it writes for the run
// command, replaced whole or not at all, and its world's options.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "BuildSettings.h"
#include "support/Command.h"
#include "support/FailedWrites.h"
#include "support/TempFolder.h"

namespace {

// Starts the program, which writes its port and ends at once; its exit
// status and what it logged.
CommandResult runServer(const std::string& portFile) {
  const std::string program =
      std::string(build_settings::kBinaryDir) + "/tools/testserver/testserver";
  // Standard error is merged into standard output, so the messages the tests search for are found
  // in run.output whichever stream carried them.
  return runForOutput(shellQuoted(program) + " --port-file " + shellQuoted(portFile) +
                      " --lifetime 0 2>&1");
}

}  // namespace

TEST(TestServerProgram, WritesItsPortAsOneLineToThePortFile) {
  TempFolder folder;
  // The file starts with old content, so a program that wrote nothing would leave "old" behind and
  // fail the digit check below.
  const std::string portFile = folder.write("port", "old\n");
  CommandResult run = runServer(portFile);
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string port = readFile(portFile);
  // This must stop the test for an empty file: size() - 1 would wrap round to npos, which is also
  // what the digit search returns for an empty text, so the next check would pass.
  ASSERT_GE(port.size(), 2u);
  // The first character that is no digit must be the last one. For "40123\n" both sides are 5; a
  // second line or a missing line feed makes them differ.
  EXPECT_EQ(port.find_first_not_of("0123456789"), port.size() - 1) << port;
  EXPECT_EQ(port.back(), '\n');
  EXPECT_NE(run.output.find("listening on 127.0.0.1:" + port.substr(0, port.size() - 1)),
            std::string::npos)
      << run.output;
}

TEST(TestServerProgram, APortFileItCannotWriteKeepsTheOldOneAndFailsTheStart) {
  for (const WriteObstacle& o : writeObstacles()) {
    // A new folder for each obstacle, so that what one obstacle did to the file cannot reach the
    // next round.
    TempFolder folder;
    const std::string portFile = folder.write("port", "old\n");
    // Declared outside the lambda because the status and output are examined after writeAgainst
    // has returned; the lambda itself reports only whether the program succeeded.
    CommandResult run;
    // A port and its line feed take at least two bytes.
    writeAgainst(
        o, portFile, [&] { return (run = runServer(portFile)).status == 0; }, 1);
    EXPECT_NE(run.status, 0) << o.name;
    EXPECT_EQ(readFile(portFile), "old\n") << o.name;
    EXPECT_NE(run.output.find("cannot replace " + portFile + ": "), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(o.reason), std::string::npos) << run.output;
  }
}

namespace {

CommandResult runWith(const std::string& arguments) {
  const std::string program =
      std::string(build_settings::kBinaryDir) + "/tools/testserver/testserver";
  return runForOutput(shellQuoted(program) + " " + arguments + " --lifetime 0 2>&1");
}

}  // namespace

TEST(TestServerProgram, PlaysAScenarioAndRefusesWrongWorldOptions) {
  TempFolder folder;
  const std::string accounts =
      shellQuoted(std::string(build_settings::kSourceDir) + "/data/sample/test_accounts.json");
  const std::string sample =
      shellQuoted(std::string(build_settings::kSourceDir) + "/data/sample/world.scenario");
  // The unknown word stands on the third line of this text, which is why the log is expected to
  // say "broken:3:".
  const std::string broken = shellQuoted(folder.write("broken", "step a\n  on X\n  fly 1\n"));
  // The exit status tells the kinds of failure apart: 1 for a scenario that does not read, 2 with
  // the usage text for a wrong command line, such as a scenario without accounts or an option
  // without its value.
  const struct {
    std::string arguments;
    int status;
    std::string logged;
  } cases[] = {
      {"--accounts " + accounts + " --scenario " + sample +
           " --layout64 --drop-after-map-change close --drop-while-dead reset",
       0, "game server on 127.0.0.1:"},
      {"--accounts " + accounts + " --scenario " + broken, 1,
       "broken:3: 'fly' is not a wait or an action"},
      {"--accounts " + accounts + " --scenario " + sample + " --drop-while-dead sideways", 2,
       "Usage: testserver"},
      {"--scenario " + sample, 2, "Usage: testserver"},
      {"--layout64", 2, "Usage: testserver"},
      {"--accounts " + accounts + " --drop-after-map-change reset", 2, "Usage: testserver"},
      {"--accounts " + accounts + " --scenario " + sample + " --drop-after-map-change", 2,
       "Usage: testserver"},
  };
  for (const auto& c : cases) {
    const CommandResult run = runWith(c.arguments);
    // The status is in the form wait() gives, not the plain exit code, so it has to be taken apart
    // with the macros; a program ended by a signal stops the test here.
    ASSERT_TRUE(WIFEXITED(run.status)) << c.arguments;
    EXPECT_EQ(WEXITSTATUS(run.status), c.status) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.logged), std::string::npos) << c.arguments << "\n" << run.output;
  }
}
