#include "core/config/csv_reader.h"

namespace RuvelConfig::Impl {

bool CsvReader::CsvReaderEnumerator::MoveNext() {
    _hasCurrent = false;
    _current.clear();
    std::string cell;
    bool quoted = false;
    int rowLine = _line;
    // A row ends at a line feed, or at the end of the text, once it holds a cell or text;
    // a line holding neither is blank and skipped.
    auto complete = [&] {
        if (_current.empty() && cell.empty()) return false;
        _current.push_back(std::move(cell));
        _hasCurrent = true;
        _currentLine = rowLine;
        return true;
    };
    while (_index < _length) {
        char c = _source[_index++];
        if (c == '\n') ++_line;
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
                rowLine = _line;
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
    _hasCurrent = false;
    _line = 1;
    _currentLine = 0;
}

}  // namespace RuvelConfig::Impl
