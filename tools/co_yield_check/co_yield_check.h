#pragma once
// Finds co_yield expressions that create a lambda or a braced temporary. gcc 12 destroys such a
// temporary twice when the routine resumes (a double free under the sanitizer, silent corruption
// without it); the fix is a named local that the co_yield moves from.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tools::co_yield_check {

struct Finding {
    int line = 0;
    std::string expression;
};

// The offending co_yield expressions of one C++ source text, comments and literals ignored.
std::vector<Finding> Check(std::string_view source);

// Every .cpp and .h under the folders, as "path:line: expression" lines.
std::vector<std::string> CheckTree(const std::filesystem::path& root,
                                   const std::vector<std::string>& folders);

}  // namespace tools::co_yield_check
