/*
 * Cuts a template into brace groups once, in the constructor, and fills them in on each GetValue.
 * matches_ holds where a group sits in the text and items_, at the same index, what it reads. The
 * GetValue overloads differ in the read function they hand to Evaluate, which asks it for each
 * group's path and runs the value through the group's converters from left to right. Converters
 * are looked up by name at that moment, so one added after parsing still takes effect.
 */
#include "ui_binding/data/data_format.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/logic/value.h"

namespace Logic::Data {

namespace {

// Together with std::equal_to<> this lets the table be searched by a string_view without building
// a std::string for the lookup.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

using ConverterTable = std::unordered_map<std::string, std::shared_ptr<const DataFormat::ConverterFunction>,
                                          NameHash, std::equal_to<>>;

// Every argument is a text: numbers are parsed where a converter needs them.
ConverterTable BuiltInConverters() {
    ConverterTable table;
    auto add = [&](std::string name, DataFormat::ConverterFunction f) {
        table.emplace(std::move(name), std::make_shared<const DataFormat::ConverterFunction>(std::move(f)));
    };
    add("not",
        [](const Object& v, const std::vector<std::string>&) { return Object(!Value::BooleanValue(v)); });
    add("in", [](const Object& v, const std::vector<std::string>& args) {
        std::string text = Value::StringValue(v).value_or("");
        for (const std::string& arg : args)
            if (arg == text) return Object(true);
        return Object(false);
    });
    add("add", [](const Object& v, const std::vector<std::string>& args) {
        // The 64-bit sum keeps the exact total until the cast: 2147483647 with add(1) reaches
        // 2147483648, which comes back as -2147483648. An argument that does not parse adds 0.
        std::int64_t sum = Value::IntValue(v);
        for (const std::string& arg : args) sum += Logic::detail::ParseInt32(arg).value_or(0);
        // Wraps round as 32-bit arithmetic does rather than overflowing.
        return Object(static_cast<std::int32_t>(static_cast<std::uint32_t>(sum)));
    });
    add("label", [](const Object& v, const std::vector<std::string>& args) {
        std::int32_t i = Value::IntValue(v);
        if (i >= 0 && static_cast<std::size_t>(i) < args.size())
            return Object(args[static_cast<std::size_t>(i)]);
        return v;
    });
    add("def", [](const Object& v, const std::vector<std::string>& args) {
        if (Value::IsEmpty(v) && !args.empty()) return Object(args.front());
        return v;
    });
    return table;
}

ConverterTable& Converters() {
    static ConverterTable table = BuiltInConverters();
    return table;
}

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Gives one part more than there are separators, so never an empty list: "a,,b" is a, "" and b,
// and the empty text is one empty part.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace

// ---- Converter ------------------------------------------------------------------------------

std::optional<DataFormat::Converter> DataFormat::Converter::Parse(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && !IsNameCharacter(text[start])) ++start;
    if (start == text.size()) return std::nullopt;
    std::size_t end = start;
    while (end < text.size() && IsNameCharacter(text[end])) ++end;
    Converter converter;
    converter.name_ = std::string(text.substr(start, end - start));
    // The "(" must touch the name: "add (1)" gets no arguments, while "add()" gets one empty
    // argument, since Split never returns an empty list.
    if (end < text.size() && text[end] == '(') {
        std::size_t close = text.rfind(')');
        if (close != std::string_view::npos && close > end)
            converter.args_ = Split(text.substr(end + 1, close - end - 1), ',');
    }
    return converter;
}

Object DataFormat::Converter::Convert(const Object& value) const {
    return DataFormat::Convert(name_, value, args_);
}

// ---- Item -----------------------------------------------------------------------------------

std::optional<DataFormat::Item> DataFormat::Item::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // This split comes before any converter looks for its brackets, so an argument cannot hold a
    // colon: "x:label(a:b)" falls into "x", "label(a" and "b)".
    std::vector<std::string> parts = Split(text, ':');
    Item item;
    item.keys_ = SplitKeys(parts.front());
    for (std::size_t i = 1; i < parts.size(); ++i) item.converters_.push_back(Converter::Parse(parts[i]));
    return item;
}

template <class Read>
Object DataFormat::Item::Evaluate(const Read& read) const {
    Object value = read(keys_);
    for (const std::optional<Converter>& converter : converters_)
        if (converter) value = converter->Convert(value);
    return value;
}

Object DataFormat::Item::GetValue(const Getter& getter) const {
    return Evaluate(getter);
}

// ---- DataFormat -----------------------------------------------------------------------------

DataFormat::DataFormat(std::string format) : format_(std::move(format)) {
    std::size_t from = 0;
    while (from < format_.size()) {
        std::size_t open = format_.find('{', from);
        if (open == std::string::npos) break;
        // Stopping at a newline too keeps a group on one line. In "a {b\n{c}" the brace at 2 meets
        // the newline at 4, so the search resumes at 3 and finds the group that starts at 5 with
        // length 3.
        std::size_t close = format_.find_first_of("}\n", open + 1);
        if (close == std::string::npos) break;
        if (format_[close] == '\n') {
            // No group opens here; a later "{" may still close on its own line.
            from = open + 1;
            continue;
        }
        matches_.push_back(Match{open, close - open + 1});
        items_.push_back(Item::Parse(std::string_view(format_).substr(open + 1, close - open - 1)));
        from = close + 1;
    }
}

template <class Read>
Object DataFormat::Evaluate(const Read& read) const {
    if (matches_.empty()) return Object(format_);
    // A group that spans the whole text skips the conversion to text, which is how its value keeps
    // its type. For "{}" there is no item, and the result is a default Object.
    if (matches_.size() == 1 && matches_.front().start == 0 && matches_.front().length == format_.size())
        return items_.front() ? items_.front()->Evaluate(read) : Object();
    std::string text;
    text.reserve(64);
    std::size_t at = 0;
    for (std::size_t i = 0; i < matches_.size(); ++i) {
        // For "You have {count} lives" the group has start 9 and length 7: characters 0 to 8 are
        // copied, the value's text follows, and at moves to 16 for the tail. A group without an
        // item or a text adds nothing, but its braces still go.
        text.append(format_, at, matches_[i].start - at);
        if (items_[i])
            if (auto part = Value::StringValue(items_[i]->Evaluate(read))) text += *part;
        at = matches_[i].start + matches_[i].length;
    }
    text.append(format_, at, std::string::npos);
    return Object(std::move(text));
}

Object DataFormat::GetValue(IDataObserver& tree) const {
    return Evaluate([&](const KeyPath& keys) { return tree.Get(keys); });
}

Object DataFormat::GetValue(const Object& data) const {
    return Evaluate(
        [&](const KeyPath& keys) { return Value::Get(data, std::span<const std::string>(keys)); });
}

Object DataFormat::GetValue(const Getter& getter) const {
    return Evaluate(getter);
}

void DataFormat::On(IDataObserver& tree, const OnDataObserver& callback) const {
    for (const std::optional<Item>& item : items_)
        if (item) tree.On(item->Keys(), callback);
}

// A DataObserver throws for a path never subscribed, which ends the loop with the later groups
// still subscribed. For a path read twice, the first pass removes both entries and the second
// finds an empty node.
void DataFormat::Off(IDataObserver& tree, const OnDataObserver& callback) const {
    for (const std::optional<Item>& item : items_)
        if (item) tree.Off(item->Keys(), callback);
}

// On a DataObserver this drops every subscription at and below each path, including those made by
// other code. SplitKeys gives at least one key, so the root is never what gets cleared.
void DataFormat::Off(IDataObserver& tree) const {
    for (const std::optional<Item>& item : items_)
        if (item) tree.Off(item->Keys());
}

void DataFormat::AddConverter(std::string name, ConverterFunction converter) {
    Converters()[std::move(name)] = std::make_shared<const ConverterFunction>(std::move(converter));
}

bool DataFormat::HasConverter(std::string_view name) {
    return Converters().find(name) != Converters().end();
}

Object DataFormat::Convert(std::string_view name, const Object& value, const std::vector<std::string>& args) {
    ConverterTable& table = Converters();
    auto it = table.find(name);
    if (it == table.end() || !it->second || !*it->second) return value;
    // Held for the call: a converter may replace itself.
    std::shared_ptr<const ConverterFunction> converter = it->second;
    return (*converter)(value, args);
}

}  // namespace Logic::Data
