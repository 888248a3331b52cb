// CSV records are read by one small state machine over the whole text, so
// quoted fields may hold separators, quotes ("") and line breaks.
#include "databuilder/CsvTable.h"

#include <algorithm>
#include <cctype>

namespace databuilder {

namespace {

using Record = std::vector<std::optional<std::string>>;

// A cursor over text it does not own, so the string must outlive the reader. `pos` is the next
// unread byte: the field readers stop just behind their field, and readRecord consumes the
// separator or line break that follows.
struct CsvReader {
  const std::string& text;
  size_t pos = 0;
  int line = 1;

  bool atEnd() const { return pos >= text.size(); }

  // Reads one record; false with an error for an unterminated quote.
  bool readRecord(Record& record, std::string& error) {
    record.clear();
    // A comma leads to one more field even at the end of the text, so "a," gives two fields, the
    // second without a value.
    for (;;) {
      std::optional<std::string> field;
      if (!readField(field, error)) return false;
      record.push_back(std::move(field));
      if (atEnd()) return true;
      char c = text[pos++];
      if (c == ',') continue;
      // "\r\n" is taken as one line break; a "\r" or "\n" alone ends the record too.
      if (c == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
      ++line;
      return true;
    }
  }

  bool readField(std::optional<std::string>& field, std::string& error) {
    if (!atEnd() && text[pos] == '"') return readQuoted(field, error);
    size_t end = text.find_first_of(",\r\n", pos);
    if (end == std::string::npos) end = text.size();
    // With nothing before the separator the field stays without a value, which is how NULL differs
    // from the quoted empty text.
    if (end > pos) field = text.substr(pos, end - pos);
    pos = end;
    return true;
  }

  bool readQuoted(std::optional<std::string>& field, std::string& error) {
    // Kept because `line` moves on inside the quotes, while the error has to name the line where
    // the quote opened.
    int startLine = line;
    std::string value;
    for (++pos; pos < text.size(); ++pos) {
      char c = text[pos];
      if (c == '"') {
        // A doubled quote stands for one quote and does not close the field: "a""b" in the file
        // becomes a"b. The extra step skips the second quote of the pair.
        if (pos + 1 < text.size() && text[pos + 1] == '"') {
          value += '"';
          ++pos;
          continue;
        }
        ++pos;
        field = std::move(value);
        return true;
      }
      // Breaks inside quotes count as well, so that line numbers in later errors still match the
      // file.
      if (c == '\n') ++line;
      value += c;
    }
    error = "unterminated quote from line " + std::to_string(startLine);
    return false;
  }
};

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two digits make one byte, the high one first: "4A" gives 4 * 16 + 10 = 74. An odd number of
// digits fails, and an empty text gives zero bytes.
bool hexToBytes(const std::string& hex, std::string& bytes) {
  if (hex.size() % 2) return false;
  bytes.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    int high = hexValue(hex[i]);
    int low = hexValue(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>(high * 16 + low);
  }
  return true;
}

bool isKnownType(const std::string& type) {
  return type == "INTEGER" || type == "REAL" || type == "TEXT" || type == "BLOB";
}

}  // namespace

bool CsvTable::readHeader(const Record& record, std::string& error) {
  for (const auto& field : record) {
    if (!field || field->empty()) {
      error = "line 1: empty column name";
      return false;
    }
    CsvColumn column{*field, ""};
    // The last colon separates the type, so "a:b:integer" is the column "a:b" of type INTEGER. A
    // name with a colon therefore needs a type behind it.
    size_t colon = field->rfind(':');
    if (colon != std::string::npos) {
      column.name = field->substr(0, colon);
      column.type = field->substr(colon + 1);
      std::transform(column.type.begin(), column.type.end(), column.type.begin(),
                     [](unsigned char c) { return std::toupper(c); });
      if (column.name.empty() || !isKnownType(column.type)) {
        error = "line 1: bad column " + *field;
        return false;
      }
    }
    m_columns.push_back(std::move(column));
  }
  return true;
}

bool CsvTable::parse(const std::string& text, std::string& error) {
  m_columns.clear();
  m_rows.clear();
  CsvReader reader{text};
  Record record;
  if (reader.atEnd() || !reader.readRecord(record, error) || !readHeader(record, error)) {
    // An empty text is the one case where none of the three steps sets a message.
    if (error.empty()) error = "no header";
    return false;
  }
  while (!reader.atEnd()) {
    // Taken before reading, since a record with quoted line breaks ends on a later line than it
    // starts.
    int line = reader.line;
    if (!reader.readRecord(record, error)) return false;
    // A blank line reads as one field without a value. In a table of one column such a line is
    // therefore skipped too, while a line holding "" gives a row with the empty text.
    if (record.size() == 1 && !record[0]) continue;  // blank line
    if (record.size() != m_columns.size()) {
      error = "line " + std::to_string(line) + ": " + std::to_string(record.size()) +
              " fields, header has " + std::to_string(m_columns.size());
      return false;
    }
    m_rows.push_back(record);
  }
  return true;
}

bool rowsOfCsv(const CsvTable& csv, TableRows& out, std::string& error) {
  out.columns = csv.columns();
  out.rows = csv.rows();
  for (size_t r = 0; r < out.rows.size(); ++r) {
    for (size_t c = 0; c < out.columns.size(); ++c) {
      // The index is in range because parse accepts only rows as wide as the header.
      auto& field = out.rows[r][c];
      if (!field || out.columns[c].type != "BLOB") continue;
      std::string bytes;
      if (!hexToBytes(*field, bytes)) {
        // This number counts data rows from 1, without the header and blank lines, so it can
        // differ from the line in the file.
        error = "row " + std::to_string(r + 1) + ": bad hex in " + out.columns[c].name;
        return false;
      }
      field = std::move(bytes);
    }
  }
  return true;
}

}  // namespace databuilder
