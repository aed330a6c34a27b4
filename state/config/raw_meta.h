#pragma once
// Rows of the configuration tables. Each table's row type is a plain record whose members are
// its columns, published through one column table registered next to the type:
//
//     struct ConfigServerActionCostRawMeta : RawMeta<ConfigServerActionCostRawMeta> {
//         std::string Action;
//         std::string Des;
//         std::int32_t Cost = 0;
//     };
//     RAW_META_COLUMNS(ConfigServerActionCostRawMeta, RawMetaKey("Action", &Row::Action),
//                      {"Des", &Row::Des}, {"Cost", &Row::Cost});
//
// An entry names the member, points at it and may give a column name when the header differs
// from the member's name ({"ShowName", &Row::ShowName, "ShowNameId"}); RawMetaKey marks the one
// key member, which GetKey() answers. Inside the macro `Row` names the row type. The same table
// is the row's Logic field table (Logic::TypeOf<T>()), with the column names as JSON names, so
// rows can also be read by member name like any other record, and it is registered the same way,
// by LOGIC_REGISTER(T) in one source file. Members are text, 32-bit integers,
// booleans, 32-bit or 64-bit floats, enumerations with a LOGIC_ENUM table, or vectors of texts,
// integers or floats (cut at "|" in a cell). Rows are default-initialised, so every number,
// boolean and enumeration member gives its initial value, as `Cost = 0` does.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

#include "core/logic/fields.h"

namespace Corvane::ServerData::Actions {
enum class UserGroupEnum : std::int32_t;
}

namespace Corvane::Config {

// A cell that does not convert; the reader adds where it stood.
class CsvCellError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A row's key: an integer key 5 and a text key "5" are different keys.
using PrimaryKey = std::variant<std::int32_t, std::string>;

// Every row answers its key.
class IPrimaryKey {
public:
    virtual ~IPrimaryKey() = default;
    virtual PrimaryKey GetKey() const = 0;
};

// A row of a game-value table: the value text that applies to a user group.
class IGroupGameConfigRawMata : public IPrimaryKey {
public:
    virtual const std::string& Predicate(ServerData::Actions::UserGroupEnum group) const = 0;
};

// How a cell's text is converted.
enum class CellKind {
    Text,
    Int,
    Bool,
    Float,
    Double,
    Enum,
    TextList,    // cut at "|", empty pieces kept
    IntArray,    // cut at "|", every piece an integer
    FloatArray,  // cut at "|", every piece a float
    TextArray,   // cut at "|", empty pieces dropped
};

// A cell kind, with the enumeration's descriptor for Enum.
struct ValueKind {
    CellKind kind = CellKind::Text;
    const Logic::Type* enumType = nullptr;
};

namespace detail {
// The conversions of one cell into a member (defined with the CSV reader). A bad integer and an
// enumeration text that names no member throw CsvCellError.
// A cell that is more than up to nine plain digits: the full integer rules.
void AssignIntCell(std::int32_t& member, std::string_view cell);
// The common kinds are inlined into the reader's loop over a line: every cell of a table goes
// through one of them.
[[gnu::always_inline]] inline void AssignCell(std::string& member, std::string_view cell) {
    // Rows are mostly new when filled: an empty text is built again from the cell, which inlines,
    // where an append or a replace is a library call; an empty cell leaves an empty text as it is.
    if (!member.empty()) {
        member.assign(cell);
    } else if (!cell.empty()) {
        std::destroy_at(&member);
        try {
            std::construct_at(&member, cell.data(), cell.size());
        } catch (...) {
            std::construct_at(&member);
            throw;
        }
    }
}
[[gnu::always_inline]] inline void AssignCell(std::int32_t& member, std::string_view cell) {
    // Up to nine plain digits always fit; anything else takes the full rules.
    if (!cell.empty() && cell.size() <= 9) {
        std::uint32_t value = 0;
        bool digits = true;
        for (char c : cell) {
            digits = digits && c >= '0' && c <= '9';
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
        }
        if (digits) {
            member = static_cast<std::int32_t>(value);
            return;
        }
    }
    AssignIntCell(member, cell);
}
[[gnu::always_inline]] inline void AssignCell(bool& member, std::string_view cell) {
    const char c = cell.empty() ? '\0' : cell.front();
    member = c == 'T' || c == 't' || c == 'Y' || c == 'y' || c == '1';
}
// An integer cell whose first eight bytes can be read (they lie before `readable`): up to eight
// plain digits are converted at once, without a branch per digit; anything else as above.
[[gnu::always_inline]] inline void AssignIntCell(std::int32_t& member, std::string_view cell,
                                                 const char* readable) {
    if constexpr (std::endian::native == std::endian::little) {
        const std::size_t n = cell.size();
        if (n - 1 < 8 && readable - cell.data() >= 8) {
            std::uint64_t x;
            std::memcpy(&x, cell.data(), 8);
            // The cell's digits to the top, "0"s below them: the first digit is the lowest byte.
            const unsigned shift = static_cast<unsigned>(8 * (8 - n));
            x = (x << shift) | (0x3030303030303030u & ((std::uint64_t{1} << shift) - 1));
            constexpr std::uint64_t high = 0xF0F0F0F0F0F0F0F0u;
            constexpr std::uint64_t zeros = 0x3030303030303030u;
            if ((x & high) == zeros && ((x + 0x0606060606060606u) & high) == zeros) {
                x = ((x & 0x0F0F0F0F0F0F0F0Fu) * 2561) >> 8;
                x = ((x & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
                member = static_cast<std::int32_t>(((x & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32);
                return;
            }
        }
    }
    AssignCell(member, cell);
}
void AssignCell(float& member, std::string_view cell);
void AssignCell(double& member, std::string_view cell);
void AssignCell(std::vector<std::string>& member, std::string_view cell);
void AssignCell(std::vector<std::int32_t>& member, std::string_view cell);
void AssignCell(std::vector<float>& member, std::string_view cell);
std::int64_t EnumCellNumber(const Logic::Type& type, std::string_view cell);

template <class M>
constexpr CellKind KindOf() {
    if constexpr (std::is_same_v<M, std::string>)
        return CellKind::Text;
    else if constexpr (std::is_same_v<M, std::int32_t>)
        return CellKind::Int;
    else if constexpr (std::is_same_v<M, bool>)
        return CellKind::Bool;
    else if constexpr (std::is_same_v<M, float>)
        return CellKind::Float;
    else if constexpr (std::is_same_v<M, double>)
        return CellKind::Double;
    else if constexpr (std::is_enum_v<M>)
        return CellKind::Enum;
    else if constexpr (std::is_same_v<M, std::vector<std::string>>)
        return CellKind::TextArray;
    else if constexpr (std::is_same_v<M, std::vector<std::int32_t>>)
        return CellKind::IntArray;
    else if constexpr (std::is_same_v<M, std::vector<float>>)
        return CellKind::FloatArray;
    else
        static_assert(sizeof(M) == 0,
                      "a row member is text, int32, bool, float, double, an enum or a vector");
}
}  // namespace detail

class RawMetaColumn;
struct FillPlan;
namespace detail {
template <class T>
std::size_t FillRow(IPrimaryKey& base, const FillPlan& plan, std::string_view text, const std::size_t* edges,
                    std::string& error);
}  // namespace detail
// The key member of a row type: a 32-bit integer or a text.
template <class R, class M>
RawMetaColumn RawMetaKey(std::string member, M R::*pointer, std::string column = {});

// One member of a row type and the column it binds to.
class RawMetaColumn {
public:
    template <class R, class M>
    RawMetaColumn(std::string member, M R::*pointer, std::string column = {})
        : field_(std::move(member), pointer, std::move(column)), kind_(detail::KindOf<M>()) {
        static_assert(sizeof pointer <= sizeof member_);
        std::memcpy(member_, &pointer, sizeof pointer);
        if constexpr (std::is_enum_v<M>) enumType_ = &Logic::TypeOf<M>();
        owner_ = &typeid(R);
        assign_ = &AssignMember<R, M>;
        copy_ = &CopyMember<R, M>;
        if constexpr (std::is_same_v<M, std::int32_t> || std::is_same_v<M, std::string>)
            key_ = &KeyMember<R, M>;
    }

    // The header name that binds to this member.
    const std::string& ColumnName() const {
        return field_.JsonName().empty() ? field_.Name() : field_.JsonName();
    }
    const std::string& MemberName() const { return field_.Name(); }
    ValueKind Kind() const { return {kind_, enumType_}; }
    bool IsKey() const { return isKey_; }
    const Logic::Field& Field() const { return field_; }

    // Converts the cell and stores it in the row (which must be of the column's row type). A
    // bad integer or enumeration text throws CsvCellError; the member may then hold anything.
    void Assign(IPrimaryKey& row, std::string_view cell) const { assign_(*this, row, cell); }
    // The same for a row known to be a T, inlined into the reader's loop over a line: a switch on
    // the kind costs less than a call per cell.
    template <class T>
    void AssignIn(T& row, std::string_view cell) const {
        if (!direct_) return assign_(*this, row, cell);
        switch (kind_) {
            case CellKind::Text:
                return detail::AssignCell(row.*Member<T, std::string>(), cell);
            case CellKind::Int:
                return detail::AssignCell(row.*Member<T, std::int32_t>(), cell);
            case CellKind::Bool:
                return detail::AssignCell(row.*Member<T, bool>(), cell);
            case CellKind::Float:
                return detail::AssignCell(row.*Member<T, float>(), cell);
            case CellKind::Double:
                return detail::AssignCell(row.*Member<T, double>(), cell);
            case CellKind::TextArray:
                return detail::AssignCell(row.*Member<T, std::vector<std::string>>(), cell);
            case CellKind::IntArray:
                return detail::AssignCell(row.*Member<T, std::vector<std::int32_t>>(), cell);
            case CellKind::FloatArray:
                return detail::AssignCell(row.*Member<T, std::vector<float>>(), cell);
            default:
                return assign_(*this, row, cell);
        }
    }
    void Copy(IPrimaryKey& target, const IPrimaryKey& source) const { copy_(*this, target, source); }
    // The member as a key; only for the key column.
    PrimaryKey KeyOf(const IPrimaryKey& row) const { return key_(*this, row); }

private:
    template <class R, class M>
    friend RawMetaColumn RawMetaKey(std::string member, M R::*pointer, std::string column);
    friend class RawMetaType;
    template <class T>
    friend std::size_t detail::FillRow(IPrimaryKey& base, const FillPlan& plan, std::string_view text,
                                       const std::size_t* edges, std::string& error);

    // Plain function pointers over the member pointer kept as bytes: every cell of every table
    // is stored through one, so they stay one indirect call with nothing to allocate or check.
    template <class R, class M>
    M R::*Member() const {
        M R::*pointer;
        std::memcpy(&pointer, member_, sizeof pointer);
        return pointer;
    }
    template <class R, class M>
    static void AssignMember(const RawMetaColumn& self, IPrimaryKey& row, std::string_view cell) {
        M& target = static_cast<R&>(row).*self.Member<R, M>();
        if constexpr (std::is_enum_v<M>)
            target = static_cast<M>(detail::EnumCellNumber(*self.enumType_, cell));
        else
            detail::AssignCell(target, cell);
    }
    template <class R, class M>
    static void CopyMember(const RawMetaColumn& self, IPrimaryKey& target, const IPrimaryKey& source) {
        const auto pointer = self.Member<R, M>();
        static_cast<R&>(target).*pointer = static_cast<const R&>(source).*pointer;
    }
    template <class R, class M>
    static PrimaryKey KeyMember(const RawMetaColumn& self, const IPrimaryKey& row) {
        return PrimaryKey(static_cast<const R&>(row).*self.Member<R, M>());
    }

    Logic::Field field_;
    CellKind kind_;
    const Logic::Type* enumType_ = nullptr;
    bool isKey_ = false;
    // Whether the member is declared in the row type itself, so that AssignIn may use it as a
    // member of T; set by the row type.
    bool direct_ = false;
    const std::type_info* owner_ = nullptr;
    alignas(int IPrimaryKey::*) unsigned char member_[sizeof(int IPrimaryKey::*)] = {};
    void (*assign_)(const RawMetaColumn&, IPrimaryKey&, std::string_view) = nullptr;
    void (*copy_)(const RawMetaColumn&, IPrimaryKey&, const IPrimaryKey&) = nullptr;
    PrimaryKey (*key_)(const RawMetaColumn&, const IPrimaryKey&) = nullptr;
};

template <class R, class M>
RawMetaColumn RawMetaKey(std::string member, M R::*pointer, std::string column) {
    static_assert(std::is_same_v<M, std::int32_t> || std::is_same_v<M, std::string>,
                  "a key is an int32 or a text");
    RawMetaColumn c(std::move(member), pointer, std::move(column));
    c.isKey_ = true;
    return c;
}

// A header's cells in the order a row is filled in: the integer, text and boolean members of
// the row type itself, each kind in a run of its own, then every other bound cell, each run in
// column order. A fill then takes no branch on the kind of each cell, which the processor
// mispredicts whenever a table mixes kinds.
struct FillPlan {
    struct Cell {
        std::size_t index;  // of the cell in its line
        const RawMetaColumn* column;
        // The column's member pointer, kept here so that a fill need not read the column.
        alignas(int IPrimaryKey::*) unsigned char member[sizeof(int IPrimaryKey::*)];

        template <class R, class M>
        M R::*Member() const {
            M R::*pointer;
            static_assert(sizeof pointer == sizeof member);
            std::memcpy(&pointer, member, sizeof pointer);
            return pointer;
        }
    };
    const Cell* cells = nullptr;
    std::size_t ints = 0;
    std::size_t texts = 0;
    std::size_t bools = 0;
    std::size_t others = 0;
    // Every cell's column (null for a cell bound to nothing), to find the first cell that fails.
    const RawMetaColumn* const* bound = nullptr;
    std::size_t count = 0;
};

// Room for rows of one type, made one at a time as a reader needs them: one allocation for a
// whole table, each row built (and later destroyed) only when asked for.
class RowBlock {
public:
    virtual ~RowBlock() = default;
    // A new row built by the no-argument constructor, or null when the block is full. It lives
    // as long as the block.
    virtual IPrimaryKey* MakeRow() = 0;
};

// A row type known at run time: its name, its columns and how to make rows.
class RawMetaType {
public:
    using MakeBlock = std::shared_ptr<RowBlock> (*)(std::size_t capacity);
    using MakeRows = void (*)(std::size_t count, std::vector<std::shared_ptr<IPrimaryKey>>& rows);
    // Fills a row's members from the cells of one line of `text`: cell c is
    // `text[edges[c] + 1, edges[c + 1])` (edges[0] is one before the line's start, unsigned),
    // stored as `plan` says. Answers `plan.count`, or the first cell whose conversion fails, with
    // the error's text.
    using FillRow = std::size_t (*)(IPrimaryKey& row, const FillPlan& plan, std::string_view text,
                                    const std::size_t* edges, std::string& error);

    // Throws std::logic_error unless exactly one column is the key.
    RawMetaType(std::string name, const std::type_info& type, MakeRows makeRows, MakeBlock makeBlock,
                FillRow fillRow, std::vector<RawMetaColumn> columns);
    RawMetaType(const RawMetaType&) = delete;
    RawMetaType& operator=(const RawMetaType&) = delete;

    // The class name ("ConfigServerGameRawMeta"), for messages.
    const std::string& Name() const { return name_; }
    std::type_index TypeIndex() const { return type_; }
    const std::vector<RawMetaColumn>& Columns() const { return columns_; }
    // The column bound to a header name (the later member wins when two declare one name).
    const RawMetaColumn* FindColumn(std::string_view columnName) const;
    // The same, trying the column at index `expected` first: headers mostly list the columns in
    // their declared order.
    const RawMetaColumn* FindColumn(std::string_view columnName, std::size_t expected) const;
    const RawMetaColumn& KeyColumn() const { return columns_[keyIndex_]; }
    // `count` rows built by the no-argument constructor, sharing one allocation.
    std::vector<std::shared_ptr<IPrimaryKey>> Make(std::size_t count) const {
        std::vector<std::shared_ptr<IPrimaryKey>> rows;
        rows.reserve(count);
        makeRows_(count, rows);
        return rows;
    }
    // Room for `capacity` rows (at least one), made as they are asked for.
    std::shared_ptr<RowBlock> Block(std::size_t capacity) const { return makeBlock_(capacity); }
    // The plan of a header whose cell c is bound to `bound[c]` (null for none); `cells` has room
    // for `count`. The plan points at `bound` and `cells`.
    FillPlan Plan(const RawMetaColumn* const* bound, std::size_t count, FillPlan::Cell* cells) const;
    // See FillRow; the row must be of this type.
    std::size_t Fill(IPrimaryKey& row, const FillPlan& plan, std::string_view text, const std::size_t* edges,
                     std::string& error) const {
        return fillRow_(row, plan, text, edges, error);
    }
    // The row's Logic field table: every column's field in declaration order.
    const Logic::FieldTable& Fields() const { return fields_; }

private:
    std::string name_;
    std::type_index type_;
    MakeRows makeRows_;
    MakeBlock makeBlock_;
    FillRow fillRow_;
    std::vector<RawMetaColumn> columns_;
    Logic::FieldTable fields_;
    std::size_t keyIndex_ = 0;
    std::map<std::string, std::size_t, std::less<>> byColumn_;
    // What binding a header and planning a fill read of each column, side by side: the columns
    // themselves are large, and each of them would cost a table's reading a cache miss or more.
    struct Binding {
        std::string_view name;     // the column's header name, in bindingNames_
        unsigned char run = 3;     // the fill plan's run: 0 integers, 1 texts, 2 booleans, 3 the rest
        bool bindsByName = false;  // false for an earlier column of a repeated name
        alignas(int IPrimaryKey::*) unsigned char member[sizeof(int IPrimaryKey::*)] = {};
    };
    std::string bindingNames_;
    std::vector<Binding> bindings_;
};

namespace detail {
template <class T>
void MakeRows(std::size_t count, std::vector<std::shared_ptr<IPrimaryKey>>& rows) {
    if (count == 0) return;
    // Default-initialised: the members carry their own initial values, and zeroing each row
    // before its constructor runs cost more than the constructor.
    std::shared_ptr<T[]> block = std::make_shared_for_overwrite<T[]>(count);
    T* const first = block.get();
    if (rows.capacity() - rows.size() < count)
        rows.reserve(std::max(rows.size() + count, 2 * rows.capacity()));
    for (std::size_t i = 0; i + 1 < count; ++i) rows.emplace_back(block, first + i);
    rows.emplace_back(std::move(block), first + count - 1);
}

template <class T>
class RowBlockOf final : public RowBlock {
public:
    explicit RowBlockOf(std::size_t capacity)
        : capacity_(std::max<std::size_t>(capacity, 1)), rows_(std::allocator<T>().allocate(capacity_)) {}
    ~RowBlockOf() override {
        // Named, not virtual: the block knows the rows' type.
        for (std::size_t i = 0; i < made_; ++i) rows_[i].T::~T();
        std::allocator<T>().deallocate(rows_, capacity_);
    }
    RowBlockOf(const RowBlockOf&) = delete;
    RowBlockOf& operator=(const RowBlockOf&) = delete;

    IPrimaryKey* MakeRow() override {
        if (made_ == capacity_) return nullptr;
        // Default-initialised, as MakeRows makes them.
        T* row = ::new (static_cast<void*>(rows_ + made_)) T;
        ++made_;
        return row;
    }

private:
    std::size_t capacity_;
    std::size_t made_ = 0;
    T* rows_;
};

template <class T>
std::shared_ptr<RowBlock> MakeBlock(std::size_t capacity) {
    return std::make_shared<RowBlockOf<T>>(capacity);
}

template <class T>
std::size_t FillRow(IPrimaryKey& base, const FillPlan& plan, std::string_view text, const std::size_t* edges,
                    std::string& error) {
    T& row = static_cast<T&>(base);
    const char* const data = text.data();
    const char* const readable = data + text.size();
    auto cell = [&](std::size_t c) {
        const std::size_t start = edges[c] + 1;
        return std::string_view(data + start, edges[c + 1] - start);
    };
    try {
        const FillPlan::Cell* at = plan.cells;
        for (const FillPlan::Cell* end = at + plan.ints; at != end; ++at)
            AssignIntCell(row.*at->template Member<T, std::int32_t>(), cell(at->index), readable);
        for (const FillPlan::Cell* end = at + plan.texts; at != end; ++at)
            AssignCell(row.*at->template Member<T, std::string>(), cell(at->index));
        for (const FillPlan::Cell* end = at + plan.bools; at != end; ++at)
            AssignCell(row.*at->template Member<T, bool>(), cell(at->index));
        for (const FillPlan::Cell* end = at + plan.others; at != end; ++at)
            at->column->AssignIn(row, cell(at->index));
    } catch (const CsvCellError&) {
        // The cells again in column order, to name the first that fails as a reader going left
        // to right would; storing a cell twice stores the same.
        for (std::size_t c = 0; c < plan.count; ++c) {
            try {
                if (const RawMetaColumn* column = plan.bound[c]) column->Assign(row, cell(c));
            } catch (const CsvCellError& e) {
                error = e.what();
                return c;
            }
        }
    }
    return plan.count;
}

template <class T>
concept HasRawMetaColumns = requires {
    RawMetaColumnsOf(Logic::RecordTag<T>{});
};
}  // namespace detail

// The descriptor of a row type registered with RAW_META_COLUMNS.
template <class T>
const RawMetaType& RawMetaTypeOf() {
    static_assert(detail::HasRawMetaColumns<T>, "register the row type with RAW_META_COLUMNS");
    return RawMetaColumnsOf(Logic::RecordTag<T>{});
}

// The base of every row type: GetKey() answers the key member. A game-value row passes
// IGroupGameConfigRawMata as `Base`.
template <class T, class Base = IPrimaryKey>
class RawMeta : public Base {
public:
    PrimaryKey GetKey() const override { return RawMetaTypeOf<T>().KeyColumn().KeyOf(*this); }
};

// Table name → row type, as the providers and the remote configuration exchange them.
using CsvMapper = std::map<std::string, const RawMetaType*, std::less<>>;

// The client map, then the server map's entries; a table in both is an error (std::logic_error
// naming it; `what` says which kind of table).
CsvMapper JoinCsvMappers(CsvMapper client, const CsvMapper& server, const char* what);

}  // namespace Corvane::Config

// The one-line registration of a row type's columns (see the top of this file), in the row
// type's own namespace, right after the type.
#define RAW_META_COLUMNS(T, ...)                                                                            \
    [[maybe_unused]] inline const ::Corvane::Config::RawMetaType& RawMetaColumnsOf(::Logic::RecordTag<T>) { \
        using Row = T;                                                                                      \
        using ::Corvane::Config::RawMetaKey;                                                                \
        static const ::Corvane::Config::RawMetaType type(                                                   \
            #T, typeid(T), &::Corvane::Config::detail::MakeRows<T>,                                         \
            &::Corvane::Config::detail::MakeBlock<T>, &::Corvane::Config::detail::FillRow<T>,               \
            {__VA_ARGS__});                                                                                 \
        return type;                                                                                        \
    }                                                                                                       \
    [[maybe_unused]] inline const ::Logic::FieldTable& LogicFields(::Logic::RecordTag<T>) {                 \
        return RawMetaColumnsOf(::Logic::RecordTag<T>{}).Fields();                                          \
    }                                                                                                       \
    LOGIC_REGISTERED_ELSEWHERE_(T)
