// Feeds arbitrary text to the reader of the configuration tables, as the remote configuration reads
// a downloaded table file (header, two skipped lines, one row per line). A table that cannot be read
// must end in CsvException; bad lines are dropped. The text read whole and the file read line by
// line must give the same rows when no line is blank. Anything else, or a crash, is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "state/config/csv_parser.h"
#include "state/config/csv_utils.h"
#include "state/config/raw_meta.h"
#include "state/config/value_utils.h"

namespace fuzzrows {

enum class Kind : std::int32_t { None = 0, Coin = 1, Gem = 7 };
LOGIC_ENUM(Kind, {"None", Kind::None}, {"Coin", Kind::Coin}, {"Gem", Kind::Gem});
LOGIC_REGISTER(Kind);

// A member of every kind a table row may have.
struct Row : Corvane::Config::RawMeta<Row> {
    std::string Id;
    std::int32_t Count = 0;
    bool Flag = false;
    float Rate = 0;
    double Weight = 0;
    Kind Type = Kind::None;
    std::vector<std::string> Tags;
    std::vector<std::int32_t> Steps;
    std::vector<float> Curve;
};
RAW_META_COLUMNS(Row, RawMetaKey("Id", &Row::Id), {"Count", &Row::Count}, {"Flag", &Row::Flag},
                 {"Rate", &Row::Rate, "rate"}, {"Weight", &Row::Weight}, {"Type", &Row::Type},
                 {"Tags", &Row::Tags}, {"Steps", &Row::Steps}, {"Curve", &Row::Curve});
LOGIC_REGISTER(Row);

}  // namespace fuzzrows

namespace {

namespace fs = std::filesystem;
using Corvane::Config::CsvException;
using Corvane::Config::CSVUtils;
using Corvane::Config::RawMetaTypeOf;
using fuzzrows::Row;

constexpr std::size_t kStartIndex = 3;  // as the remote configuration reads its tables

void Check(bool holds) {
    if (!holds) std::abort();
}

// Floats compare by their bits, so that a NaN read twice counts as the same value.
template <class F>
bool SameBits(F a, F b) {
    return std::memcmp(&a, &b, sizeof(F)) == 0;
}

bool SameRow(const Row& a, const Row& b) {
    if (a.Id != b.Id || a.Count != b.Count || a.Flag != b.Flag || !SameBits(a.Rate, b.Rate) ||
        !SameBits(a.Weight, b.Weight) || a.Type != b.Type || a.Tags != b.Tags || a.Steps != b.Steps ||
        a.Curve.size() != b.Curve.size())
        return false;
    for (std::size_t i = 0; i < a.Curve.size(); ++i)
        if (!SameBits(a.Curve[i], b.Curve[i])) return false;
    return true;
}

// The downloaded file, as the remote configuration reads it; gone when the fuzzer ends.
struct TableFileHolder {
    fs::path file;
    TableFileHolder() {
        fs::path dir = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        file = dir / ("config_table_fuzz-" + std::to_string(::getpid()) + ".csv");
    }
    ~TableFileHolder() {
        std::error_code ec;
        fs::remove(file, ec);
    }
};

const fs::path& TableFile() {
    static const TableFileHolder holder;
    return holder.file;
}

// Whether reading line by line gives a blank line (which the text reader drops).
bool HasBlankLine(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (text.starts_with("\n") || text.starts_with("\r")) return true;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const char a = text[i], b = text[i + 1];
        if ((a == '\n' && (b == '\n' || b == '\r')) || (a == '\r' && b == '\r')) return true;
        if (a == '\r' && b == '\n' && i + 2 < text.size() && (text[i + 2] == '\n' || text[i + 2] == '\r'))
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto& type = RawMetaTypeOf<Row>();

    std::vector<std::shared_ptr<Corvane::Config::IPrimaryKey>> whole;
    bool wholeRead = true;
    try {
        whole = CSVUtils::ModelListWithContent(text, kStartIndex, type, "fuzz.csv");
    } catch (const CsvException&) {
        wholeRead = false;
    }

    {
        std::ofstream out(TableFile(), std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::vector<std::string> header;
    std::vector<std::shared_ptr<Corvane::Config::IPrimaryKey>> rows;
    bool fileRead = true;
    try {
        auto [columns, read] = CSVUtils::Key_ModelListWithPath(TableFile(), kStartIndex, type, "fuzz.csv");
        header = std::move(columns);
        rows = std::move(read);
    } catch (const CsvException&) {
        fileRead = false;
    }

    // No row without a line of its own, and every row answers its key.
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n' || c == '\r';
    Check(rows.size() <= lines && whole.size() <= lines);
    for (const auto& row : rows) {
        Check(row != nullptr);
        Check(std::get<std::string>(row->GetKey()) == static_cast<const Row&>(*row).Id);
    }
    if (!header.empty()) {
        // The header as the reader split it: the first line without its line end.
        std::string first = CSVUtils::GetDiskFileContent(TableFile());
        first = first.substr(0, first.find_first_of("\r\n"));
        std::string joined;
        for (std::size_t i = 0; i < header.size(); ++i) joined += (i ? "," : "") + header[i];
        Check(joined == first);
    }

    if (!HasBlankLine(text)) {
        Check(wholeRead == fileRead);
        Check(whole.size() == rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            Check(SameRow(static_cast<const Row&>(*whole[i]), static_cast<const Row&>(*rows[i])));
    }
    return 0;
}
