#pragma once
// The layer rule: a library's files include only headers of that library and of the libraries
// it links, directly or through others. Its tests/ may include whatever its test binary links.
// Apps and tools (sources of executables that are no test binary) are the top: unchecked.
//
// A header belongs to the library whose folder is the longest prefix of the header's path; a
// library's folder is the folder of its CMakeLists.txt, so a subfolder declaring a library of
// its own belongs to that one. Headers generated into the build tree belong to the library that
// generates them. Quoted includes of files that are neither in the tree nor generated (system
// headers) are not checked.
//
//   Manifest m = ParseManifest(text);
//   for (const Violation& v : CheckLayers(m)) std::cerr << Describe(v) << '\n';
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tools::layer_check {

// Names the line of the manifest.
class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Library {
    std::string folder;             // relative to the root, "." for the root itself
    std::set<std::string> links;    // direct and transitive, the library itself excluded
    std::set<std::string> sources;  // relative to the root
};

struct Manifest {
    std::filesystem::path root;
    std::map<std::string, Library> libraries;
    std::map<std::string, std::set<std::string>> testLinks;  // library -> what its test binary links
    std::map<std::string, std::string> generated;            // include path -> library
    std::map<std::string, std::string> programs;             // app or tool -> its folder
    std::set<std::string> top;                               // sources of apps and tools
};

// The text corvane_write_layer_manifest writes (cmake/corvane.cmake).
Manifest ParseManifest(std::string_view text);

struct Violation {
    std::string file;  // relative to the root
    int line = 0;
    std::string header;       // as included
    std::string includedLib;  // owner of the header
    std::string includerLib;  // owner of the file
    bool test = false;        // the file is one of the includer's tests

    friend bool operator==(const Violation&, const Violation&) = default;
};

// "core/a.cpp:3 includes "state/b.h" of library state, which is not below library core"
std::string Describe(const Violation& violation);
// "core/a.cpp -> state/b.h": the allow-list's form, free of line numbers.
std::string AllowKey(const Violation& violation);

// The `#include "..."` lines of a file: (line from 1, path).
std::vector<std::pair<int, std::string>> QuotedIncludes(std::string_view text);

// Scans every .h/.cpp under each library's folder, by file then line.
std::vector<Violation> CheckLayers(const Manifest& manifest);

}  // namespace tools::layer_check
