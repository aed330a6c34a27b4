// co_yield_check ROOT FOLDER...: lists the co_yield expressions that create a lambda or a braced
// temporary, and fails when there is one.
#include <iostream>
#include <string>
#include <vector>

#include "tools/co_yield_check/co_yield_check.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: co_yield_check ROOT FOLDER...\n";
        return 2;
    }
    const std::vector<std::string> folders(argv + 2, argv + argc);
    const auto findings = tools::co_yield_check::CheckTree(argv[1], folders);
    for (const auto& line : findings) std::cerr << line << "\n";
    if (!findings.empty()) {
        std::cerr << "co_yield_check: " << findings.size()
                  << " co_yield expression(s) create a temporary that gcc 12 destroys twice; "
                     "move it into a named local and co_yield std::move(local)\n";
        return 1;
    }
    return 0;
}
