// Writes the view classes of one view definition:
//   view_gen --view Popup.view --header OUT.h --source OUT.cpp --include path/of/OUT.h
// A broken definition writes nothing and fails naming the file.
#include "tools/generator_main.h"
#include "tools/view_gen/view_gen.h"

int main(int argc, char** argv) {
    namespace vg = tools::view_gen;
    return tools::GeneratorMain<vg::ViewError>(
        argc, argv,
        {"view_gen",
         "--view",
         {"--include"},
         "view_gen --view FILE.view --header OUT.h --source OUT.cpp --include OUT.h-AS-INCLUDED"},
        [](const std::string& text, const std::string& path,
           const std::map<std::string, std::string>& extras) {
            auto definition = vg::ReadViewDefinition(text, path);
            return tools::GeneratedFiles{vg::ViewHeader(definition),
                                         vg::ViewSource(definition, extras.at("--include"))};
        });
}
