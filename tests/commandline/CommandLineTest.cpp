// The command lines of the test server, the data builder, the package
// builder and the host, run as the programs they are: a wrong line is a
// usage error (exit 2, the reason and the usage text) that does nothing,
// --help lists every option, and a failed build leaves nothing behind.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "support/Command.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Returns a shell word, not a plain path: the whole path is quoted so that a build folder with
// spaces in its name stays one argument. Options are appended to it as text, each with its own
// leading space.
std::string program(const std::string& path) {
  return shellQuoted(std::string(build_settings::kBinaryDir) + "/" + path);
}

// Reads from the source tree, unlike program(), which points into the build tree. The result is
// quoted already, so it goes into a command as it is.
std::string sample(const std::string& name) {
  return shellQuoted(std::string(build_settings::kSourceDir) + "/data/sample/" + name);
}

// A small PNG made by netpbm, and a package list of one page showing it.
struct Fixture {
  // Runs once per case, since the test loop makes a new Fixture each time round. The folder member
  // is constructed before this body, so its paths can be used here.
  Fixture() {
    // The pipe and the redirection need a shell, so only the target path is quoted.
    runCommand("ppmmake rgb:20/80/40 8 8 | pnmtopng >" + shellQuoted(folder.file("ground.png")));
    folder.write("one.list", "package 1 1\npage 0 rgba8888 ccz ground.png\n");
    // Differs from one.list in the folder number alone, and that number names the archive:
    // "package 1 1" becomes 1.zpk, "package 1 2" becomes 2.zpk. Both lists can therefore be built
    // in one run without meeting in one file.
    folder.write("two.list", "package 1 2\npage 0 rgba8888 ccz ground.png\n");
    // The list exists and can be read but holds only a remark, so the builder fails on its content
    // (exit 1) and not on its command line (exit 2).
    folder.write("empty.list", "# no package line\n");
    // The line is well formed and missing.png is never made, so the failure comes while the page
    // is built.
    folder.write("nopicture.list", "package 1 3\npage 0 rgba8888 ccz missing.png\n");
    folder.write("table.csv", "id:INTEGER,name\n1,a\n");
  }
  // For command lines only. The quotes are part of the result, so file system calls take
  // folder.file(name) instead, as has() does.
  std::string at(const std::string& name) const { return shellQuoted(folder.file(name)); }
  // True for a folder as well as a file, so !has("out") says that not even the output folder was
  // made.
  bool has(const std::string& name) const { return fs::exists(folder.file(name)); }
  TempFolder folder;
};

// A port no one listens on at the moment.
int freePort() {
  // Binding to port 0 lets the kernel choose an unused port, and getsockname then tells which one
  // it was. The socket is closed before the number is returned, so nothing reserves the port
  // afterwards; use it straight away.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zero fill matters: sin_port stays 0, which is the request for any free port.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // getsockname reads this as the room in addr and writes back the size it used, so it must hold
  // the full size beforehand.
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  // The kernel gives the port in network byte order; without the conversion port 8080 would read
  // as 36895 on a little-endian machine.
  return ntohs(addr.sin_port);
}

// One row of the table: the command to run and what must be true afterwards. Rows are written as
// positional initializers, so the order of the fields matters, and a row that leaves out the last
// one gets the check that always passes.
struct Case {
  const char* label;
  // A function and not a string, because the paths are known only once the case's Fixture exists.
  // It may also put further files into the folder before it returns the command.
  std::function<std::string(const Fixture&)> command;
  // The exit code: 0 for success, 1 for a build that failed, 2 for a usage error. The test also
  // derives from it whether the usage text must appear.
  int status;
  // Each text must occur somewhere in the joined standard output and error; their order is not
  // checked, and an empty list asks for nothing.
  std::vector<std::string> printed;
  // What the run must have left, and what it must not have.
  std::function<bool(const Fixture&)> leftBehind = [](const Fixture&) { return true; };
};

const std::string kServer = program("tools/testserver/testserver");
// The assignment in front sets the key in the environment of this one process, so it has to stay
// at the very start of the command.
const std::string kData = "GAME_DATA_KEY=k " + program("tools/databuilder/databuilder");
const std::string kPack = program("tools/packbuilder/packbuilder");
const std::string kHost = program("app/kelvhost");
// The required options besides --port, so that a case fails on the one thing it is about. Nothing
// creates r, w or a: each case using this expects a usage error over another option.
const std::string kHostRest = " --resources r --writable w --accounts a";

// Built on the first call, when the command constants above are already initialized, and kept for
// the rest of the run. The lambdas capture nothing; what differs per case comes in through the
// Fixture.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"server: unknown option",
       [](const Fixture&) { return kServer + " --bogus --lifetime 0"; },
       2,
       {"testserver: The following argument was not expected: --bogus",
        "Usage: testserver [OPTIONS]"}},
      {"server: missing value at the end",
       [](const Fixture&) { return kServer + " --port"; },
       2,
       {"testserver: --port: 1 required N missing", "Usage: testserver"}},
      {"server: an option where a value belongs",
       [](const Fixture&) { return kServer + " --accounts --port 9 --lifetime 0"; },
       2,
       {"testserver: --accounts: a value is missing before --port"}},
      {"server: port 70000",
       [](const Fixture&) { return kServer + " --port 70000 --lifetime 0"; },
       2,
       {"testserver: --port: Value 70000 not in range 0 to 65535"}},
      {"server: port 70000 with the game servers",
       [](const Fixture&) {
         // The accounts file is a real one, so the port is the only thing wrong here. The range
         // check must hold with the game servers asked for, just as in the case before.
         return kServer + " --accounts " + sample("test_accounts.json") +
                " --port 70000 --lifetime 0";
       },
       2,
       {"testserver: --port: Value 70000 not in range 0 to 65535"}},
      {"server: a missing content folder",
       [](const Fixture& f) { return kServer + " --content " + f.at("none") + " --lifetime 0"; },
       2,
       {"--content: Directory does not exist: "}},
      {"server: help",
       [](const Fixture&) { return kServer + " --help"; },
       0,
       {"--port-file FILE", "--port N", "--lifetime SECONDS", "--drop-first-proof",
        "--drop-at-heartbeat", "--accounts FILE", "--layout64", "--scenario FILE",
        "--drop-after-map-change close|reset", "--drop-while-dead close|reset", "--content DIR",
        "--content-url-file FILE"}},
      {"data builder: unknown option",
       [](const Fixture& f) {
         // Output and source are both valid, so the unknown option alone must stop the run before
         // out.db is made.
         return kData + " -o " + f.at("out.db") + " --bogus " + f.at("table.csv");
       },
       2,
       {"databuilder: The following argument was not expected: --bogus",
        "Usage: databuilder [OPTIONS] [SOURCE...]"},
       [](const Fixture& f) { return !f.has("out.db") && !f.has("--bogus"); }},
      {"data builder: a source after a map",
       [](const Fixture& f) {
         // --map takes exactly one value. If it also swallowed the words after it, table.csv would
         // be read as a second manifest and not as a SOURCE.
         return kData + " -o " + f.at("out.db") + " --map " + sample("maps/objects/basemap.csv") +
                " " + f.at("table.csv");
       },
       0,
       {},
       [](const Fixture& f) { return f.has("out.db"); }},
      {"data builder: missing value",
       [](const Fixture&) { return kData + " -o"; },
       2,
       {"databuilder: -o: 1 required OUT.db missing"}},
      {"data builder: no source",
       [](const Fixture& f) { return kData + " -o " + f.at("out.db"); },
       2,
       {"databuilder: SOURCE: none given"},
       [](const Fixture& f) { return !f.has("out.db"); }},
      {"data builder: help",
       [](const Fixture&) { return kData + " --help"; },
       0,
       {"--plain", "--source-key-env NAME", "-o OUT.db", "--map [TABLE=]MANIFEST.csv", "SOURCE",
        "--keywords LIST.txt", "--custom-keywords LIST.txt"}},
      {"data builder: a keyword list",
       [](const Fixture& f) {
         // With --keywords no SOURCE is needed, while -o alone is a usage error, as the "no
         // source" case shows.
         return kData + " -o " + f.at("gamekey.dat") + " --keywords " +
                sample("keywords/gamekey.txt");
       },
       0,
       {},
       [](const Fixture& f) { return f.has("gamekey.dat"); }},
      {"data builder: a keyword list and a source",
       [](const Fixture& f) {
         // Each half would be accepted alone; the combination is refused as a usage error, before
         // gamekey.dat is written.
         return kData + " -o " + f.at("gamekey.dat") + " --keywords " +
                sample("keywords/gamekey.txt") + " " + f.at("table.csv");
       },
       2,
       {"databuilder: --keywords: a keyword file is made of one list alone"},
       [](const Fixture& f) { return !f.has("gamekey.dat"); }},
      {"data builder: a keyword holding the separator",
       [](const Fixture& f) {
         // Two keywords, "ok" and "a|b". The command line is correct and the content is not, so
         // the exit code is 1 without usage text, and the good first keyword must not leave a
         // partial file.
         f.folder.write("bad.txt", "ok\na|b\n");
         return kData + " -o " + f.at("gamekey.dat") + " --keywords " + f.at("bad.txt");
       },
       1,
       {"databuilder: the keyword \"a|b\" holds \"|\" or a NUL"},
       [](const Fixture& f) { return !f.has("gamekey.dat"); }},
      {"package builder: unknown option",
       [](const Fixture& f) {
         // A list that would build is given too, so a missing output folder shows that the bad
         // option stopped everything.
         return kPack + " -o " + f.at("out") + " --bogus " + f.at("one.list");
       },
       2,
       {"packbuilder: The following argument was not expected: --bogus",
        "Usage: packbuilder [OPTIONS] [LIST...]"},
       [](const Fixture& f) { return !f.has("out"); }},
      {"package builder: missing value",
       [](const Fixture& f) { return kPack + " " + f.at("one.list") + " -o"; },
       2,
       {"packbuilder: -o: 1 required OUTDIR missing"}},
      {"package builder: a chunk short of its picture",
       [](const Fixture& f) { return kPack + " -o " + f.at("out") + " --chunk 0_0 md5"; },
       2,
       {"packbuilder: --chunk: 3 required NAME MD5 PICTURE.png missing"},
       [](const Fixture& f) { return !f.has("out"); }},
      {"package builder: nothing to build",
       [](const Fixture& f) { return kPack + " -o " + f.at("out"); },
       2,
       {"packbuilder: LIST: none given"},
       [](const Fixture& f) { return !f.has("out"); }},
      {"package builder: an empty list",
       [](const Fixture& f) { return kPack + " -o " + f.at("out") + " " + f.at("empty.list"); },
       1,
       {"empty.list: no \"package KEY FOLDER\" line"},
       [](const Fixture& f) { return !f.has("out"); }},
      {"package builder: a page without its picture",
       [](const Fixture& f) {
         // The good list comes first on purpose: its package could be built before missing.png is
         // noticed, yet not even the output folder may remain.
         return kPack + " -o " + f.at("out") + " " + f.at("one.list") + " " +
                f.at("nopicture.list");
       },
       1,
       {"packbuilder: ", "missing.png"},
       [](const Fixture& f) { return !f.has("out"); }},
      {"package builder: a package it cannot write",
       [](const Fixture& f) {
         // Puts an older file into the output folder, which the failed build must leave alone.
         // This also has to come before the next line, since create_directory makes one level only
         // and needs kept to exist.
         f.folder.write("kept/old.txt", "old");
         // A folder in the archive's place makes 2.zpk impossible to write whatever the user's
         // rights are, where a read-only file would not stop root.
         fs::create_directory(f.folder.file("kept/2.zpk"));
         return kPack + " -o " + f.at("kept") + " " + f.at("one.list") + " " + f.at("two.list");
       },
       1,
       {"packbuilder: cannot write ", "kept/2.zpk"},
       [](const Fixture& f) {
         // 1.zpk belongs to the first list, which has nothing wrong with it, so its absence shows
         // that a late failure takes back the whole build, while old.txt stays.
         return f.has("kept/old.txt") && !f.has("kept/1.zpk") && !f.has("kept/folders.csv");
       }},
      {"package builder: packages and a chunk",
       [](const Fixture& f) {
         // --chunk takes exactly three values, so one.list after them counts as a LIST. The name
         // 0_0 becomes the file 0_0.pvr.ccz.
         return kPack + " -o " + f.at("out") + " --chunk 0_0 md5-a " + f.at("ground.png") + " " +
                f.at("one.list");
       },
       0,
       {"1.zpk md5 ", "0_0.pvr.ccz bytes "},
       [](const Fixture& f) {
         // folders.csv comes with the packages; the page-only case below must not have it.
         return f.has("out/1.zpk") && f.has("out/folders.csv") && f.has("out/0_0.pvr.ccz");
       }},
      {"package builder: a page file alone",
       [](const Fixture& f) {
         // A page is enough work without any LIST, and as no package is built, no folders.csv is
         // expected.
         return kPack + " -o " + f.at("out") + " --page digits " + f.at("ground.png");
       },
       0,
       {"digits.pvr.ccz bytes "},
       [](const Fixture& f) { return f.has("out/digits.pvr.ccz") && !f.has("out/folders.csv"); }},
      {"package builder: help",
       [](const Fixture&) { return kPack + " --help"; },
       0,
       {"-o OUTDIR", "--chunk NAME MD5 PICTURE.png", "--page NAME PICTURE.png", "LIST"}},
      {"host: unknown option",
       [](const Fixture&) { return kHost + " --port 9 --bogus" + kHostRest; },
       2,
       {"kelvhost: The following argument was not expected: --bogus", "Usage: kelvhost [OPTIONS]"}},
      {"host: missing value",
       [](const Fixture&) { return kHost + kHostRest + " --port"; },
       2,
       {"kelvhost: --port: 1 required N missing"}},
      {"host: no port",
       [](const Fixture&) { return kHost + kHostRest; },
       2,
       {"kelvhost: --port is required"}},
      {"host: port 0",
       [](const Fixture&) { return kHost + " --port 0" + kHostRest; },
       2,
       {"kelvhost: --port: Value 0 not in range 1 to 65535"}},
      {"host: port 65536",
       [](const Fixture&) { return kHost + " --port 65536" + kHostRest; },
       2,
       {"kelvhost: --port: Value 65536 not in range 1 to 65535"}},
      {"host: negative seconds",
       [](const Fixture&) { return kHost + " --port 9 --seconds -1" + kHostRest; },
       2,
       {"kelvhost: --seconds: Value -1 not in range 1 to 1000000"}},
      {"host: no resources",
       [](const Fixture&) { return kHost + " --port 9 --writable w --accounts a"; },
       2,
       {"kelvhost: --resources is required"}},
      {"host: no writable folder",
       [](const Fixture&) { return kHost + " --port 9 --resources r --accounts a"; },
       2,
       {"kelvhost: --writable is required"}},
      {"host: no accounts",
       [](const Fixture&) { return kHost + " --port 9 --resources r --writable w"; },
       2,
       {"kelvhost: --accounts is required"}},
      {"host: a walk without a tile",
       [](const Fixture&) { return kHost + " --port 9 --walk 10:x" + kHostRest; },
       2,
       {"kelvhost: --walk: takes MAP:X,Y, MAP:monster:ID, MAP:battle:N, MAP:trigger:X,Y or "
        "MAP:items, "
        "not 10:x"}},
      {"host: a walk on map 0",
       [](const Fixture&) { return kHost + " --port 9 --walk 0:1,2" + kHostRest; },
       2,
       {"kelvhost: --walk: takes MAP:X,Y, MAP:monster:ID, MAP:battle:N, MAP:trigger:X,Y or "
        "MAP:items, "
        "not 0:1,2"}},
      {"host: final map 0",
       [](const Fixture&) { return kHost + " --port 9 --final-map 0" + kHostRest; },
       2,
       {"kelvhost: --final-map: Value 0 not in range 1 to 1000000"}},
      {"host: help",
       [](const Fixture&) { return kHost + " --help"; },
       0,
       {"--host H", "--port N", "--resources DIR", "--writable DIR", "--accounts FILE",
        "--seconds N", "--walk MAP:X,Y", "--final-map MAP", "--content-server URL",
        "--camera DIR"}},
  };
  return all;
}

// Goes through the whole table in one test. Apart from the ASSERT, a failed check lets the
// remaining cases run, so each message carries the label of its case.
TEST(ToolCommandLines, WrongLinesAreUsageErrorsAndFailedBuildsLeaveNothing) {
  for (const Case& c : cases()) {
    // A new folder per case, so that a file left by one run can neither satisfy nor spoil the
    // check of the next.
    Fixture f;
    // Joins standard error to the output, so the expected texts are found whichever stream a
    // program writes them to.
    const CommandResult run = runForOutput(c.command(f) + " 2>&1");
    // The status is the raw wait status, and WEXITSTATUS has a meaning only after a normal exit,
    // so this check must come first.
    ASSERT_TRUE(WIFEXITED(run.status)) << c.label;
    EXPECT_EQ(WEXITSTATUS(run.status), c.status) << c.label << "\n" << run.output;
    for (const std::string& text : c.printed)
      EXPECT_NE(run.output.find(text), std::string::npos) << c.label << ": " << text << "\n"
                                                          << run.output;
    // A usage error prints the usage text; a failed build names its cause only.
    if (c.status != 0) {
      // Compares two truths, so it works both ways: exit 2 must show "Usage: " and exit 1 must
      // not. Exit 0 is left out because help may print it.
      EXPECT_EQ(run.output.find("Usage: ") != std::string::npos, c.status == 2) << c.label << "\n"
                                                                                << run.output;
    }
    // Must run while f is in scope, as the check looks into its folder.
    EXPECT_TRUE(c.leftBehind(f)) << c.label;
  }
}

// Checks the accepted counterpart of the port errors above: a valid --port together with
// --accounts is used as given and reported in the port file.
TEST(ToolCommandLines, TheGameServersListenOnTheGivenPort) {
  TempFolder folder;
  // Asked for just before the run, to keep the time short in which another process could take the
  // port.
  const int port = freePort();
  const CommandResult run = runForOutput(kServer + " --accounts " + sample("test_accounts.json") +
                                         " --port " + std::to_string(port) + " --port-file " +
                                         shellQuoted(folder.file("port")) + " --lifetime 0 2>&1");
  // Compares the raw status without unpacking it, which is enough here: it is 0 only for a normal
  // exit with code 0.
  EXPECT_EQ(run.status, 0) << run.output;
  // The file must hold the number in decimal and one newline, nothing else: port 40000 gives
  // "40000\n".
  EXPECT_EQ(readFile(folder.file("port")), std::to_string(port) + "\n") << run.output;
}

}  // namespace
