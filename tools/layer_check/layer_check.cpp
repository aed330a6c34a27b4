/*
 * Checks that the files of a library include headers only from libraries it may use, and draws up
 * a table of the libraries by level. ParseManifest turns the text records into a Manifest, which
 * the other steps read without changing. CheckLayers walks the library folders, takes the includes
 * from QuotedIncludes and asks Folders who owns a header. Separately, Floors computes levels from
 * the direct links, FloorPlan joins them with the notes from ParseNotes, and WithFloorPlan puts
 * the resulting table into a page.
 */
#include "tools/layer_check/layer_check.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>

namespace tools::layer_check {

namespace fs = std::filesystem;

namespace {

// Splits at any run of white space, so a field of the manifest cannot itself contain a blank.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) words.push_back(std::move(word));
    return words;
}

// A file that cannot be opened gives an empty text, the same as an empty file; no error is raised.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Who owns a folder: a library, else an app or tool (the top).
struct Owner {
    std::string name;
    bool program = false;
};

// Maps a folder to its one owner. Folders are compared as strings, so the manifest must write them
// as generic_string does, with forward slashes and relative to the root.
class Folders {
public:
    explicit Folders(const Manifest& manifest) {
        // A library declared in the same folder as an executable owns it.
        for (const auto& [name, program] : manifest.programs) owners_[program] = {name, true};
        for (const auto& [name, library] : manifest.libraries) {
            auto [it, added] = owners_.try_emplace(library.folder, Owner{name, false});
            if (!added && it->second.program) it->second = {name, false};
        }
    }

    // The owner of the longest folder prefix of `path` (a path below the root).
    const Owner* OwnerOf(const fs::path& path) const {
        // For "net/gs/a.h" this tries "net/gs", then "net", then the empty path, looked up as ".".
        // The deepest entry wins, so a library nested in another's folder keeps its own files. The
        // pointer refers into owners_ and lives no longer than this object.
        for (fs::path dir = path.parent_path();; dir = dir.parent_path()) {
            auto found = owners_.find(dir.empty() ? "." : dir.generic_string());
            if (found != owners_.end()) return &found->second;
            if (dir.empty()) return nullptr;
        }
    }

    bool IsOwned(const std::string& folder) const { return owners_.contains(folder); }

private:
    std::map<std::string, Owner> owners_;
};

bool IsSource(const fs::path& path) {
    const auto ext = path.extension();
    return ext == ".h" || ext == ".cpp";
}

}  // namespace

// Reads one record per line; the first word selects its kind. Order matters: a record that refers
// to a library or a test binary must come after the line that declares it, or ManifestError is
// thrown with the line number.
Manifest ParseManifest(std::string_view text) {
    Manifest manifest;
    std::map<std::string, std::string> testsOf;  // test binary -> library
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        auto words = Words(line);
        if (words.empty() || words[0].starts_with('#')) continue;
        const std::string& kind = words[0];
        auto fail = [&](const std::string& why) {
            throw ManifestError("layer manifest line " + std::to_string(number) + ": " + why);
        };
        // The count includes the record's own word, so need(3) demands two fields and the message
        // says 2.
        auto need = [&](std::size_t count) {
            if (words.size() < count) fail("\"" + kind + "\" needs " + std::to_string(count - 1) + " fields");
        };
        auto library = [&](const std::string& name) -> Library& {
            auto found = manifest.libraries.find(name);
            if (found == manifest.libraries.end()) fail("library \"" + name + "\" is not declared above");
            return found->second;
        };
        if (kind == "root") {
            need(2);
            manifest.root = words[1];
        } else if (kind == "library") {
            need(3);
            manifest.libraries[words[1]].folder = words[2];
        } else if (kind == "direct") {
            need(2);
            // The range may be empty: a library named without further words links nothing
            // directly. A later record for the same library replaces this set.
            library(words[1]).direct = std::set<std::string>(words.begin() + 2, words.end());
        } else if (kind == "links") {
            need(2);
            std::set<std::string> links(words.begin() + 2, words.end());
            if (manifest.libraries.contains(words[1])) {
                library(words[1]).links = std::move(links);
            } else if (auto tested = testsOf.find(words[1]); tested != testsOf.end()) {
                // Several test binaries can belong to one library, so their links are merged here,
                // while a library's own links are replaced.
                manifest.testLinks[tested->second].insert(links.begin(), links.end());
            } else
                fail("\"" + words[1] + "\" is neither a library nor a test binary declared above");
        } else if (kind == "tests") {
            need(3);
            // Called just for its check that the library is declared; the result is not used.
            library(words[2]);
            testsOf[words[1]] = words[2];
            manifest.testLinks[words[2]].insert(words[2]);
        } else if (kind == "generated") {
            need(3);
            library(words[1]);
            manifest.generated[words[2]] = words[1];
        } else if (kind == "source") {
            need(3);
            library(words[1]).sources.insert(words[2]);
        } else if (kind == "program") {
            need(3);
            manifest.programs[words[1]] = words[2];
        } else if (kind == "top") {
            need(2);
            manifest.top.insert(words[1]);
        } else {
            fail("unknown record \"" + kind + "\"");
        }
    }
    return manifest;
}

std::string Describe(const Violation& v) {
    return v.file + ":" + std::to_string(v.line) + " includes \"" + v.header + "\" of library " +
           v.includedLib + ", which is not below " + (v.test ? "the tests of library " : "library ") +
           v.includerLib;
}

// Leaves out the line number, so the key stays the same when the include moves within its file.
std::string AllowKey(const Violation& v) {
    return v.file + " -> " + v.header;
}

// Reads line by line and returns the 1-based line number with the path between the quotes.
// Includes in angle brackets are passed over, and so is a directive behind "//", since its line
// does not begin with '#'.
std::vector<std::pair<int, std::string>> QuotedIncludes(std::string_view text) {
    std::vector<std::pair<int, std::string>> found;
    std::istringstream in{std::string(text)};
    int number = 0;
    bool inComment = false;  // inside a /* */ block
    for (std::string text_line; std::getline(in, text_line);) {
        ++number;
        std::string_view line = text_line;
        if (inComment) {
            auto close = line.find("*/");
            if (close == std::string_view::npos) continue;
            inComment = false;
            line.remove_prefix(close + 2);
        }
        auto skipBlanks = [](std::string_view s) {
            // On a blank line find_first_not_of gives npos; the min turns that into the length, so
            // substr returns an empty view and does not throw.
            return s.substr(std::min(s.size(), s.find_first_not_of(" \t")));
        };
        std::string_view rest = skipBlanks(line);
        if (rest.starts_with('#')) {
            rest = skipBlanks(rest.substr(1));
            if (rest.starts_with("include")) {
                rest = skipBlanks(rest.substr(7));
                // The search starts at 1 to pass the opening quote. With include_next the rest
                // begins with "_next", not with a quote, and is ignored.
                auto close = rest.find('"', 1);
                if (rest.starts_with('"') && close != std::string_view::npos)
                    found.emplace_back(number, std::string(rest.substr(1, close - 1)));
            }
        }
        // A block comment left open at the end of the line hides the lines after it.
        for (auto open = line.find("/*"); open != std::string_view::npos;) {
            auto close = line.find("*/", open + 2);
            if (close == std::string_view::npos) {
                inComment = true;
                break;
            }
            open = line.find("/*", close + 2);
        }
    }
    return found;
}

// Each library has two sets of permitted owners: its links and itself for its normal files, and
// those plus its test links for files under its tests folder. An include whose owner is outside
// the set becomes a violation.
std::vector<Violation> CheckLayers(const Manifest& manifest) {
    const Folders folders(manifest);
    std::set<std::string> librarySources;
    for (const auto& [name, library] : manifest.libraries)
        librarySources.insert(library.sources.begin(), library.sources.end());

    std::vector<Violation> violations;
    for (const auto& [name, library] : manifest.libraries) {
        const fs::path home = manifest.root / library.folder;
        std::set<std::string> allowed = library.links;
        allowed.insert(name);
        std::set<std::string> testAllowed = allowed;
        if (auto tests = manifest.testLinks.find(name); tests != manifest.testLinks.end())
            testAllowed.insert(tests->second.begin(), tests->second.end());

        std::error_code ec;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(home, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const fs::path rel = fs::relative(it->path(), manifest.root);
            // The iterator yields what lies below the library's folder and not the folder itself,
            // so the library's own entry in Folders does not stop the walk.
            if (it->is_directory()) {
                // Subfolders of other libraries or programs are theirs; hidden ones nobody's.
                if (folders.IsOwned(rel.generic_string()) || rel.filename().string().starts_with('.'))
                    it.disable_recursion_pending();
                continue;
            }
            if (IsSource(rel)) files.push_back(rel);
        }
        std::sort(files.begin(), files.end());

        for (const fs::path& rel : files) {
            const std::string file = rel.generic_string();
            // Taken relative to the library, "net/gs/tests/a.cpp" in the folder "net/gs" becomes
            // "tests/a.cpp". A tests folder further down does not count as the library's tests.
            const std::string inFolder = fs::relative(rel, library.folder).generic_string();
            const bool test = inFolder.starts_with("tests/");
            // A file listed as top is exempt from the library's rules, unless some library also
            // names it as a source or it is one of the tests.
            if (!test && manifest.top.contains(file) && !librarySources.contains(file)) continue;
            const std::set<std::string>& ok = test ? testAllowed : allowed;
            for (const auto& [line, header] : QuotedIncludes(ReadText(manifest.root / rel))) {
                std::string owner;
                // Generated headers are looked up first and by the include's exact text, because
                // they need not exist below the root, where the next check would drop them.
                if (auto generated = manifest.generated.find(header); generated != manifest.generated.end()) {
                    owner = generated->second;
                } else {
                    if (!fs::is_regular_file(manifest.root / header)) continue;
                    // A header in a program's folder gets the program's name as its owner, so it
                    // is a violation unless the permitted set holds that name. A header in a
                    // folder without an owner is not judged.
                    const Owner* found = folders.OwnerOf(fs::path(header));
                    if (!found) continue;
                    owner = found->name;
                }
                if (!ok.contains(owner)) violations.push_back({file, line, header, owner, name, test});
            }
        }
    }
    // Violations were gathered library by library; this puts them in order of file and line.
    std::sort(violations.begin(), violations.end(), [](const Violation& a, const Violation& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return violations;
}

// The floor of a library is one more than the highest floor among its direct links, or 0 without
// any. If A links B and C, and B links C, then C is 0, B is 1 and A is 2. Direct names that are
// not declared libraries add nothing.
std::map<std::string, int> Floors(const Manifest& manifest) {
    std::map<std::string, int> floors;
    std::set<std::string> climbing;  // on the way up, to name a cycle rather than loop
    // The lambda receives itself as `self` because it cannot name itself. Finished libraries are
    // answered from `floors` before the cycle check, so one reached by two paths is computed once.
    auto floorOf = [&](auto& self, const std::string& name) -> int {
        if (auto known = floors.find(name); known != floors.end()) return known->second;
        if (!climbing.insert(name).second) throw ManifestError("libraries link in a cycle through " + name);
        int floor = 0;
        for (const std::string& below : manifest.libraries.at(name).direct)
            if (manifest.libraries.contains(below)) floor = std::max(floor, self(self, below) + 1);
        // Must be undone once the links are done, since the set holds just the libraries on the
        // current path.
        climbing.erase(name);
        return floors[name] = floor;
    };
    for (const auto& entry : manifest.libraries) floorOf(floorOf, entry.first);
    return floors;
}

// The first word of a line is the library and the rest, after the gap, its note: "  net   the
// wire" gives "net" and "the wire". A name alone gets an empty note, which FloorPlan reports as
// missing. If a name is repeated, the last line counts.
std::map<std::string, std::string> ParseNotes(std::string_view text) {
    std::map<std::string, std::string> notes;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const auto gap = line.find_first_of(" \t", start);
        const auto note = gap == std::string::npos ? gap : line.find_first_not_of(" \t", gap);
        notes[line.substr(start, gap - start)] = note == std::string::npos ? "" : line.substr(note);
    }
    return notes;
}

// Insists on an exact match between libraries and notes before it builds the table, and lists
// every mismatch in one ManifestError. This is also why notes.at further down finds an entry for
// each row.
std::string FloorPlan(const Manifest& manifest, const std::map<std::string, std::string>& notes) {
    std::string missing;
    for (const auto& entry : manifest.libraries)
        if (auto note = notes.find(entry.first); note == notes.end() || note->second.empty())
            missing += " " + entry.first;
    std::string stale;
    for (const auto& entry : notes)
        if (!manifest.libraries.contains(entry.first)) stale += " " + entry.first;
    if (!missing.empty() || !stale.empty())
        throw ManifestError((missing.empty() ? "" : "libraries without a note:" + missing) +
                            (missing.empty() || stale.empty() ? "" : "; ") +
                            (stale.empty() ? "" : "notes of no library:" + stale));

    // (floor descending, folder, name)
    std::vector<std::tuple<int, std::string, std::string>> rows;
    // Floors are stored negated so that the plain ascending sort puts the highest first, while
    // folder and name still ascend within a floor.
    for (const auto& [name, floor] : Floors(manifest))
        rows.emplace_back(-floor, manifest.libraries.at(name).folder, name);
    std::sort(rows.begin(), rows.end());
    std::string plan = "| floor | library | folder | what it holds |\n| --- | --- | --- | --- |\n";
    int shown = 1;  // floors are never negative, so the first row names its floor
    for (const auto& [negFloor, folder, name] : rows) {
        const std::string floor = -negFloor == shown ? "" : std::to_string(-negFloor);
        shown = -negFloor;
        plan += "| " + floor + " | `" + name + "` | " + folder + " | " + notes.at(name) + " |\n";
    }
    return plan;
}

// Replaces what stands between the two marker lines and keeps the markers, so the result can be
// passed in again. The plan must end with a newline, as FloorPlan's does, or the end marker would
// no longer start its own line.
std::string WithFloorPlan(std::string_view page, std::string_view plan) {
    auto lineAt = [&](std::string_view marker, std::size_t from) {
        for (auto at = page.find(marker, from); at != std::string_view::npos;
             at = page.find(marker, at + 1)) {
            // The marker must fill its line: a mention inside a sentence, or one with text after
            // it, is passed over.
            const bool starts = at == 0 || page[at - 1] == '\n';
            const auto end = at + marker.size();
            if (starts && (end == page.size() || page[end] == '\n')) return at;
        }
        throw std::runtime_error("the page has no line \"" + std::string(marker) + "\"");
    };
    // The 1 steps over the newline after the begin marker. The end marker is searched from there
    // on, so one that stands earlier in the page is not used.
    const auto begin = lineAt(kFloorPlanBegin, 0) + kFloorPlanBegin.size() + 1;
    const auto end = lineAt(kFloorPlanEnd, begin - 1);
    return std::string(page.substr(0, begin)) + std::string(plan) + std::string(page.substr(end));
}

}  // namespace tools::layer_check
