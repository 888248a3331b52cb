// The CSV reader of the data builder, on arbitrary text: a table it accepts
// has named, known-typed columns and exactly one field per column per row.
#include <string>

#include "FuzzSupport.h"
#include "databuilder/CsvTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  databuilder::CsvTable table;
  std::string error;
  if (table.parse(text, error)) {
    FUZZ_CHECK(!table.columns().empty());
    for (const auto& column : table.columns()) {
      FUZZ_CHECK(!column.name.empty());
      FUZZ_CHECK(column.type.empty() || column.type == "INTEGER" || column.type == "REAL" ||
                 column.type == "TEXT" || column.type == "BLOB");
    }
    for (const auto& row : table.rows()) FUZZ_CHECK(row.size() == table.columns().size());
  } else {
    FUZZ_CHECK(!error.empty());
  }
  fuzz::quietLog().endInput();
  return 0;
}
