// One table given as CSV text: a header record of column names, each
// optionally typed as "name:INTEGER", "name:REAL", "name:TEXT" or "name:BLOB",
// then one record per row. Fields follow RFC 4180 quoting; an unquoted empty
// field is NULL, a quoted one the empty text; BLOB fields are hex digits.
// TableRows is what the data builder stores: the same, with BLOB values as
// their bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace databuilder {

struct CsvColumn {
  std::string name;
  std::string type;  // upper case; empty when the header gave none
};

class CsvTable {
 public:
  // Parses the text; false with a message naming the line when it is malformed.
  bool parse(const std::string& text, std::string& error);

  const std::vector<CsvColumn>& columns() const { return m_columns; }
  // Each row holds one field per column; no value means NULL.
  const std::vector<std::vector<std::optional<std::string>>>& rows() const { return m_rows; }

 private:
  bool readHeader(const std::vector<std::optional<std::string>>& record, std::string& error);

  std::vector<CsvColumn> m_columns;
  std::vector<std::vector<std::optional<std::string>>> m_rows;
};

struct TableRows {
  std::vector<CsvColumn> columns;
  std::vector<std::vector<std::optional<std::string>>> rows;
};

// The table's rows with the hex digits of BLOB fields turned into bytes;
// false with a message naming the row and column of bad hex.
bool rowsOfCsv(const CsvTable& csv, TableRows& out, std::string& error);

}  // namespace databuilder
