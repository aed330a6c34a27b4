#pragma once
// Table checks kept as hooks for the developer tools; they check nothing yet.
#include "state/config/raw_meta.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

class MetaChecker {
public:
    MetaChecker() = delete;
    static void CheckConfig(const Corvane::Config::CsvMapper&) {}
    static void CheckCms(const Corvane::Config::CsvMapper&) {}
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
