// Two certificate authorities made by the openssl command for one test,
// the first of which signed the HTTPS test server's certificate for
// 127.0.0.1.
#pragma once

#include <string>

#include "support/Command.h"
#include "support/TempFolder.h"
#include "testserver/HttpServer.h"

struct Authorities {
  TempFolder folder{"authorities"};
  std::string ours = folder.file("ca.pem");
  std::string other = folder.file("other.pem");
  testserver::TlsFiles server{folder.file("server.pem"), folder.file("server.key")};

  Authorities() {
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    auto at = [&](const char* name) { return shellQuoted(folder.file(name)); };
    folder.write("server.ext", "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
    runCommand("openssl req -x509" + ec + " -days 2 -subj /CN=KelvTestCA -keyout " + at("ca.key") +
               " -out " + at("ca.pem") + " 2>&1");
    runCommand("openssl req -x509" + ec + " -days 2 -subj /CN=KelvOtherCA -keyout " +
               at("other.key") + " -out " + at("other.pem") + " 2>&1");
    runCommand("openssl req" + ec + " -subj /CN=127.0.0.1 -keyout " + at("server.key") + " -out " +
               at("server.csr") + " 2>&1");
    runCommand("openssl x509 -req -days 2 -in " + at("server.csr") + " -CA " + at("ca.pem") +
               " -CAkey " + at("ca.key") + " -CAcreateserial -extfile " + at("server.ext") +
               " -out " + at("server.pem") + " 2>&1");
  }
};
