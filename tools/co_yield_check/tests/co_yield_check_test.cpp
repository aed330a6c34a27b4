/*
 * Runs Check on short source texts held in the test itself, so no files are needed. The table of
 * cases compares the number of findings, and a separate test looks at the line and the text of one
 * finding.
 */
#include "tools/co_yield_check/co_yield_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tools::co_yield_check::Check;

// One source text and the number of findings expected in it. The name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct Case {
    const char* name;
    const char* source;
    int findings;
};

class CoYieldCheckTest : public ::testing::TestWithParam<Case> {};

TEST_P(CoYieldCheckTest, Counts) {
    EXPECT_EQ(Check(GetParam().source).size(), static_cast<std::size_t>(GetParam().findings));
}

// The cases with 0 findings guard against false alarms: a subscript bracket, a keyword inside a
// comment or a string, and an identifier that contains the keyword and is followed by a brace.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoYieldCheckTest,
    ::testing::Values(Case{"MovedLocal", "co_yield std::move(opening);", 0},
                      Case{"WaitAndSubscript", "co_yield engine::WaitSeconds(delays[i]);", 0},
                      Case{"CallWithLocals", "co_yield Load(path, std::move(onDone));", 0},
                      Case{"Lambda", "co_yield Load(path, [made](int e) { made->e = e; });", 1},
                      Case{"LambdaAfterNewline", "co_yield Load(\n    path,\n    [=] { });", 1},
                      Case{"Braced", "co_yield Run(Options{1, 2});", 1},
                      Case{"InComment", "// co_yield Load([x] {});\n/* co_yield Run(T{}); */", 0},
                      Case{"InString", "Log(\"co_yield Run(T{})\");", 0},
                      Case{"NotTheKeyword", "my_co_yield_count{1};", 0},
                      Case{"Two", "co_yield A([] {});\nx = 1;\nco_yield B(T{});", 2}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CoYieldCheck, ReportsTheLineAndTheExpression) {
    const auto findings = Check("int a;\n\nco_yield Load(path,\n  [x] { f(x); });\n");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].line, 3);
    EXPECT_EQ(findings[0].expression, "co_yield Load(path, [x] { f(x); })");
}

}  // namespace
