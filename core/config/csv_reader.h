#pragma once
// Rows of comma-separated text: double quotes quote, nothing is trimmed, blank lines give no row.
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace RuvelConfig::Impl {

using CsvRow = std::vector<std::string>;

class CsvReader {
public:
    class CsvReaderEnumerator {
    public:
        explicit CsvReaderEnumerator(std::string_view source) : _source(source), _length(source.size()) {}

        // Reads the next row; false at the end of the text.
        bool MoveNext();
        // The row read by the last MoveNext, or null before the first and after the last.
        const CsvRow* Current() const { return hasCurrent_ ? &_current : nullptr; }
        // The text line (from 1) on which the current row starts, for messages.
        int CurrentLine() const { return currentLine_; }
        // The line the next row would start on at the earliest.
        int NextLine() const { return line_; }
        void Reset();

    private:
        std::string_view _source;
        std::size_t _length;
        std::size_t _index = 0;
        CsvRow _current;
        bool hasCurrent_ = false;
        int line_ = 1;
        int currentLine_ = 0;
    };

    // Range-for over the rows, one walk per begin().
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = CsvRow;
        using difference_type = std::ptrdiff_t;
        using pointer = const CsvRow*;
        using reference = const CsvRow&;

        Iterator() = default;
        explicit Iterator(std::string_view source) : enumerator_(source), atEnd_(!enumerator_.MoveNext()) {}

        reference operator*() const { return *enumerator_.Current(); }
        pointer operator->() const { return enumerator_.Current(); }
        Iterator& operator++() {
            atEnd_ = !enumerator_.MoveNext();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(const Iterator& other) const { return atEnd_ && other.atEnd_; }

    private:
        CsvReaderEnumerator enumerator_{std::string_view()};
        bool atEnd_ = true;
    };

    explicit CsvReader(std::string source) : _source(std::move(source)) {}

    // Each enumerator walks from the start; it reads the reader's text, so it must not outlive it.
    CsvReaderEnumerator GetEnumerator() const& { return CsvReaderEnumerator(_source); }
    CsvReaderEnumerator GetEnumerator() const&& = delete;

    Iterator begin() const& { return Iterator(_source); }
    Iterator begin() const&& = delete;
    Iterator end() const { return Iterator(); }

private:
    std::string _source;
};

}  // namespace RuvelConfig::Impl
