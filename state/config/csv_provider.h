#pragma once
// Table providers: which table names a facade serves and which row type each holds. A single
// provider lists each row type under one name; a multi provider keeps row types stored in several
// variant tables and names the variant that applies now.
#include <memory>
#include <string>
#include <vector>

#include "state/config/raw_meta.h"

namespace Corvane::Config {

class ICsvProvider {
public:
    virtual ~ICsvProvider() = default;
    virtual bool CanHandleRawMeta(const RawMetaType& rowType) const = 0;
};

class ISingleCsvProvider : public ICsvProvider {
public:
    virtual const CsvMapper& GetCsvMapper() const = 0;
    virtual const std::string& GetCsvName(const RawMetaType& rowType) const = 0;
};

class IMultiCsvProvider : public ICsvProvider {
public:
    virtual CsvMapper GetCsvMapper() const = 0;
    virtual std::string GetRealCsvName(const RawMetaType& rowType) const = 0;
    virtual std::string GetDefaultCsvName(const RawMetaType& rowType) const = 0;
};

// One row type stored in several variant tables.
class IMultiCsv {
public:
    virtual ~IMultiCsv() = default;
    virtual const RawMetaType& GetRawMetaType() const = 0;
    virtual std::vector<std::string> GetAllCsvNames() const = 0;
    // The variant used when no other applies.
    virtual std::string GetDefaultCsvName() const = 0;
    // The variant that applies now (computed at each call).
    virtual std::string GetRealCsvName() const = 0;
};

class SingleCsvProvider : public ISingleCsvProvider {
public:
    const CsvMapper& GetCsvMapper() const override { return _csvTypeMapper; }
    // Throws ConfigException for a row type it does not list.
    const std::string& GetCsvName(const RawMetaType& rowType) const override;
    bool CanHandleRawMeta(const RawMetaType& rowType) const override;

protected:
    // Subclasses hand their map over once, from their constructor; a row type under two names
    // throws ConfigException.
    void SetCsvTypeMapper(CsvMapper mapper);

private:
    CsvMapper _csvTypeMapper;
    std::map<const RawMetaType*, std::string> _typeCsvMapper;
};

class MultiCsvProvider : public IMultiCsvProvider {
public:
    // Every variant and default name of every entry, mapped to its row type.
    CsvMapper GetCsvMapper() const override;
    std::string GetRealCsvName(const RawMetaType& rowType) const override;
    std::string GetDefaultCsvName(const RawMetaType& rowType) const override;
    bool CanHandleRawMeta(const RawMetaType& rowType) const override;

protected:
    // From the subclass constructor; a later entry for a row type replaces an earlier one.
    void SetAllMultiCsvInfo(std::vector<std::unique_ptr<IMultiCsv>> entries);

private:
    const IMultiCsv& Entry(const RawMetaType& rowType) const;

    std::vector<std::unique_ptr<IMultiCsv>> entries_;
    std::map<const RawMetaType*, const IMultiCsv*> _multiCsvInfo;
};

}  // namespace Corvane::Config
