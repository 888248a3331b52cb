// One answer to every command line of the tools and the host: --help prints
// the usage text with every option on standard output and ends the program
// with 0; an unknown option, a missing value or a value out of its range
// prints the program's name, the reason and the usage text on standard
// error and ends it with 2. Nothing is done before the whole line is read.
// An option's value is never the name of another option: CLI11 alone
// would read "--accounts --port 9" as the accounts file "--port". An
// option of one value given twice keeps the last, as the scripts rely on.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>
#include <string>

namespace commandline {

// The exit code when the program must end now, nothing when it goes on.
inline std::optional<int> parse(CLI::App& app, int argc, char** argv) {
  for (CLI::Option* option : app.get_options()) {
    if (option->get_items_expected_max() <= 1)
      option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  }
  try {
    for (int i = 1; i + 1 < argc; ++i) {
      const CLI::Option* option = argv[i][0] == '-' ? app.get_option_no_throw(argv[i]) : nullptr;
      if (option && option->get_expected_min() > 0 && argv[i + 1][0] == '-' &&
          app.get_option_no_throw(argv[i + 1]))
        throw CLI::ArgumentMismatch(std::string(argv[i]) + ": a value is missing before " +
                                    argv[i + 1]);
    }
    app.parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s: %s\n%s", app.get_name().c_str(), e.what(), app.help().c_str());
    return 2;
  }
}

}  // namespace commandline
