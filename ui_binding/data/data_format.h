#pragma once
// DataFormat: a text template that reads a data tree. Each brace group names a dotted key path
// and an optional chain of converters:
//
//   DataFormat("{count:add(1,-2)}").GetValue(tree);     // the integer count - 1
//   DataFormat("You have {count} lives").GetValue(tree); // a text
//   DataFormat("{item.state:in(lock,unlock)}").On(tree, onChange);
//
// A group is "{" up to the first "}" on the same line; there is no escape. When one group is the
// whole text the result keeps the value's type, otherwise each group is replaced by its value's
// text. Parsed once, then immutable; the converter table is process-wide. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/logic/object.h"
#include "ui_binding/data/i_data_observer.h"
#include "ui_binding/data/key_path.h"

namespace Logic::Data {

class DataFormat {
public:
    using ConverterFunction =
        std::function<Object(const Object& value, const std::vector<std::string>& args)>;
    using Getter = std::function<Object(const KeyPath& keys)>;

    // One ":" part of a group: a name of letters, digits and "_", and when "(" follows it, the
    // text up to the part's last ")" split at every ",", nothing trimmed.
    class Converter {
    public:
        // Null when the part has no letter, digit or "_".
        static std::optional<Converter> Parse(std::string_view text);
        // Through the named converter; unchanged when no converter has the name.
        Object Convert(const Object& value) const;

        const std::string& Name() const { return name_; }
        const std::vector<std::string>& Args() const { return args_; }

    private:
        std::string name_;
        std::vector<std::string> args_;
    };

    // One brace group: the path before the first ":", then a converter per further ":" part.
    class Item {
    public:
        // Null for the empty text.
        static std::optional<Item> Parse(std::string_view text);
        Object GetValue(const Getter& getter) const;

        const KeyPath& Keys() const { return keys_; }

    private:
        friend class DataFormat;
        template <class Read>
        Object Evaluate(const Read& read) const;

        KeyPath keys_;
        std::vector<std::optional<Converter>> converters_;  // a part naming none stays as a gap
    };

    explicit DataFormat(std::string format);

    // Reads each path with the tree's Get (parent fallback included).
    Object GetValue(IDataObserver& tree) const;
    // Reads each path inside a loose value, with no fallback.
    Object GetValue(const Object& data) const;
    Object GetValue(const Getter& getter) const;

    // The callback at every path the format reads, in group order (twice for a path read twice).
    void On(IDataObserver& tree, const OnDataObserver& callback) const;
    void Off(IDataObserver& tree, const OnDataObserver& callback) const;
    void Off(IDataObserver& tree) const;

    // Adds or replaces a converter.
    static void AddConverter(std::string name, ConverterFunction converter);
    static bool HasConverter(std::string_view name);
    // The named converter's result, or the value unchanged when there is none.
    static Object Convert(std::string_view name, const Object& value, const std::vector<std::string>& args);

private:
    struct Match {
        std::size_t start;
        std::size_t length;
    };

    template <class Read>
    Object Evaluate(const Read& read) const;

    std::string format_;
    std::vector<Match> matches_;
    std::vector<std::optional<Item>> items_;  // one per match; empty braces give none
};

}  // namespace Logic::Data
