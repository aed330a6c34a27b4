/*
 * Splits CSV text into rows, one per MoveNext, reading a character at a time. _index and line_
 * carry the position from call to call, so Reset rewinds both.
 */
#include "core/config/csv_reader.h"

namespace RuvelConfig::Impl {

bool CsvReader::CsvReaderEnumerator::MoveNext() {
    hasCurrent_ = false;
    _current.clear();
    std::string cell;
    bool quoted = false;
    int rowLine = line_;
    // A row ends at a line feed, or at the end of the text, once it holds a cell or text;
    // a line holding neither is blank and skipped.
    auto complete = [&] {
        // For "a," before a line feed, cell is empty but _current holds "a", so the row still gets
        // its empty second cell.
        if (_current.empty() && cell.empty()) return false;
        _current.push_back(std::move(cell));
        hasCurrent_ = true;
        currentLine_ = rowLine;
        return true;
    };
    while (_index < _length) {
        char c = _source[_index++];
        if (c == '\n') ++line_;
        // Inside quotes, commas and line breaks are text and a doubled quote is one quote: "a,""b"
        // in quotes reads as a,"b.
        if (quoted) {
            if (c != '"') {
                cell += c;
            } else if (_index < _length && _source[_index] == '"') {
                cell += '"';
                ++_index;
            } else {
                quoted = false;
            }
            continue;
        }
        switch (c) {
            case '\n':
                if (complete()) return true;
                // Skipping a blank line moves the row's start on; a line break inside quotes does
                // not, so currentLine_ is the row's first line.
                rowLine = line_;
                break;
            case '\r':
                break;
            case '"':
                if (_index < _length && _source[_index] == '"') {
                    cell += '"';
                    ++_index;
                } else {
                    quoted = true;
                }
                break;
            case ',':
                _current.push_back(std::move(cell));
                // A moved-from string has no guaranteed content, so the next cell needs this.
                cell.clear();
                break;
            default:
                cell += c;
        }
    }
    if (complete()) return true;
    _current.clear();
    return false;
}

void CsvReader::CsvReaderEnumerator::Reset() {
    _index = 0;
    _current.clear();
    hasCurrent_ = false;
    line_ = 1;
    currentLine_ = 0;
}

}  // namespace RuvelConfig::Impl
