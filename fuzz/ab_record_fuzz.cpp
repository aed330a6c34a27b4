// Feeds arbitrary text to the applier of AB-test override records, one record per line, against a
// small live table. A record is applied whole or not at all: when the applier reports failure every
// live row is as it was before, and no row is ever lost.
// A record nested deeper than the limit is refused as it is read. Anything else, or a crash, is a
// fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/logic/fields.h"
#include "engine/log.h"
#include "remote_config/ab/ab_parse.h"
#include "state/config/raw_meta.h"

namespace {

namespace B = Infrastructure::Brindex::ArchCode::Brindex;
using Corvane::Config::RawMeta;
using Corvane::Config::RawMetaTypeOf;

struct LevelRow : RawMeta<LevelRow> {
    std::int32_t Id = 0;
    std::int32_t Coins = 0;
    std::string Note;
};
RAW_META_COLUMNS(LevelRow, RawMetaKey("Id", &Row::Id), {"Coins", &Row::Coins}, {"Note", &Row::Note});
LOGIC_REGISTER(LevelRow);

class Master : public B::IMaster {
public:
    const B::DataListMap& DataListDic() const override { return tables; }
    const B::CsvKeyMap& CsvKeys() const override { return keys; }
    B::DataListMap tables;
    B::CsvKeyMap keys;
};

void Check(bool holds) {
    if (!holds) std::abort();
}

std::string Rows(const B::DataList& rows) {
    std::string text;
    for (const auto& row : rows) {
        const auto& level = static_cast<const LevelRow&>(*row);
        text += std::to_string(level.Id) + ":" + std::to_string(level.Coins) + ":" + level.Note + "\n";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Master master;
    auto rows = RawMetaTypeOf<LevelRow>().Make(2);
    static_cast<LevelRow&>(*rows[0]).Id = 3;
    static_cast<LevelRow&>(*rows[0]).Coins = 10;
    static_cast<LevelRow&>(*rows[1]).Id = 4;
    static_cast<LevelRow&>(*rows[1]).Note = "four";
    master.tables["level"] = std::make_shared<B::DataList>(rows);
    master.keys["level"] = {"Id", "Coins", "Note"};
    const std::string before = Rows(*master.tables["level"]);

    B::AbRecordInfo record{"f1", "Feature", "c1", {}};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::size_t start = 0; start <= text.size() && record.Records.size() < 16;) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        record.Records.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }

    B::AbParse parse({{"level", &RawMetaTypeOf<LevelRow>()}}, {}, master);
    const bool applied = parse.ParseAbRecord(record);
    const B::DataList& after = *master.tables["level"];
    if (!applied) Check(Rows(after) == before);
    Check(after.size() >= 2);
    return 0;
}
