/*
 * Links table names and row types in both directions. Types are matched by the address of their
 * RawMetaType, so an equal copy is not found. Subclasses fill the maps first; looking up a type
 * outside them throws, while CanHandleRawMeta answers false.
 */
#include "state/config/csv_provider.h"

#include "state/config/config_base.h"

namespace Corvane::Config {

const std::string& SingleCsvProvider::GetCsvName(const RawMetaType& rowType) const {
    auto it = _typeCsvMapper.find(&rowType);
    if (it == _typeCsvMapper.end()) throw ConfigException("unregistered " + rowType.Name());
    return it->second;
}

bool SingleCsvProvider::CanHandleRawMeta(const RawMetaType& rowType) const {
    return _typeCsvMapper.contains(&rowType);
}

void SingleCsvProvider::SetCsvTypeMapper(CsvMapper mapper) {
    std::map<const RawMetaType*, std::string> byType;
    for (const auto& [name, type] : mapper) {
        // A refused emplace changes nothing, so byType[type] in the message is the earlier name.
        // The members are assigned after the loop, so a throw leaves them as they were.
        if (!byType.emplace(type, name).second)
            throw ConfigException("the row type " + type->Name() +
                                  " is listed under two tables: " + byType[type] + " and " + name);
    }
    _csvTypeMapper = std::move(mapper);
    _typeCsvMapper = std::move(byType);
}

CsvMapper MultiCsvProvider::GetCsvMapper() const {
    CsvMapper mapper;
    for (const auto& entry : entries_) {
        const RawMetaType* type = &entry->GetRawMetaType();
        // A default name that is also a variant is written twice without harm; a name shared by
        // two entries goes to the later one.
        mapper.insert_or_assign(entry->GetDefaultCsvName(), type);
        for (const std::string& name : entry->GetAllCsvNames()) mapper.insert_or_assign(name, type);
    }
    return mapper;
}

std::string MultiCsvProvider::GetRealCsvName(const RawMetaType& rowType) const {
    return Entry(rowType).GetRealCsvName();
}

std::string MultiCsvProvider::GetDefaultCsvName(const RawMetaType& rowType) const {
    return Entry(rowType).GetDefaultCsvName();
}

bool MultiCsvProvider::CanHandleRawMeta(const RawMetaType& rowType) const {
    return _multiCsvInfo.contains(&rowType);
}

void MultiCsvProvider::SetAllMultiCsvInfo(std::vector<std::unique_ptr<IMultiCsv>> entries) {
    entries_ = std::move(entries);
    _multiCsvInfo.clear();
    // The map borrows raw pointers from entries_, so both are replaced together. An entry
    // displaced here stays in entries_, and GetCsvMapper still lists its names.
    for (const auto& entry : entries_) _multiCsvInfo.insert_or_assign(&entry->GetRawMetaType(), entry.get());
}

const IMultiCsv& MultiCsvProvider::Entry(const RawMetaType& rowType) const {
    auto it = _multiCsvInfo.find(&rowType);
    if (it == _multiCsvInfo.end()) throw ConfigException("unregistered " + rowType.Name());
    return *it->second;
}

}  // namespace Corvane::Config
