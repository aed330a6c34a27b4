#pragma once
// The remote index: the version of a set of tables and the MD5 of each of its CSV files.
//
//   {"Data": {"version": 12}, "Resource": {"config_level.csv": {"md5": "9e10..."}, ...}}
//
// Only "Data" and "Resource" are read (names exact); inside them "version" and "md5" match
// exactly, else ignoring case. Only file names ending in ".csv" are read, in the index's order.
// The names become file names on the device, so an index naming anything but a plain file name
// is refused as a whole.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Infrastructure::Brindex::ArchCode::Brindex {

struct IndexJsonDataModel {
    std::int32_t Version = 0;
};

struct IndexJsonFileItem {
    std::string Md5;
};

class IndexJsonModel {
public:
    std::optional<IndexJsonDataModel> Data;
    // File name → item, in the index's order.
    std::vector<std::pair<std::string, IndexJsonFileItem>> ResDic;

    // Valid when it has "Data".
    bool IsValid() const { return Data.has_value(); }
    std::int32_t Version() const { return Data ? Data->Version : -1; }
    const IndexJsonFileItem* Find(std::string_view fileName) const;

    // None for an empty text (silently), for text that is not JSON ("ParseIndexJsonModel fail "
    // + text), for one without "Data" ("ParseIndexJsonModel error " + text) and for one naming a
    // file that is not a plain name ("ParseIndexJsonModel bad file name " + name); each "P1".
    static std::optional<IndexJsonModel> ParseIndexJsonModel(std::string_view text);
};

// MD5 texts compare ignoring case.
bool Md5Equals(std::string_view a, std::string_view b);

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
