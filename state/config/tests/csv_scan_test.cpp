#include "state/config/csv_scan.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace csvscantest {

using namespace Corvane::Config;

// A text and the separators in it; the search must find what a byte loop finds, whichever part
// of a sixteen-byte block (or the tail after the last whole block) a separator falls in.
struct ScanCase {
    std::string name;
    std::string text;
};

std::vector<std::size_t> ByteLoop(const std::string& text, char a, char b) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == a || text[i] == b) found.push_back(i);
    return found;
}

std::vector<ScanCase> Cases() {
    std::vector<ScanCase> cases = {{"Empty", ""}, {"OnlySeparators", std::string(40, ',')}};
    for (std::size_t size : {1u, 15u, 16u, 17u, 31u, 32u, 33u, 47u, 63u, 64u, 65u, 129u}) {
        for (std::size_t at : std::set<std::size_t>{0, size / 2, size - 1}) {
            std::string text(size, 'x');
            text[at] = ',';
            if (size > 2) text[(at + size / 3) % size] = '\n';
            cases.push_back({"Size" + std::to_string(size) + "At" + std::to_string(at), text});
        }
    }
    return cases;
}

class CsvScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(CsvScanTest, FindsWhatAByteLoopFinds) {
    const std::string& text = GetParam().text;
    std::vector<std::size_t> either;
    detail::ForEachOf(text, ',', '\n', [&](std::size_t i) {
        either.push_back(i);
        return true;
    });
    EXPECT_EQ(either, ByteLoop(text, ',', '\n'));
    EXPECT_EQ(detail::CountOf(text, ',', '\n'), either.size());

    const std::vector<std::size_t> commas = ByteLoop(text, ',', ',');
    EXPECT_EQ(detail::CountOf(text, ','), commas.size());
    // Room for the limit and the sixteen the search may write past it.
    std::vector<std::size_t> out(commas.size() + 16);
    ASSERT_EQ(detail::CommaPositions(text, commas.size(), out.data()), commas.size());
    out.resize(commas.size());
    EXPECT_EQ(out, commas);
    if (!commas.empty()) {
        std::vector<std::size_t> short_(commas.size() - 1 + 16);
        EXPECT_EQ(detail::CommaPositions(text, commas.size() - 1, short_.data()), commas.size())
            << "one comma more than the limit is reported as limit + 1";
    }
}

TEST_P(CsvScanTest, CutsLinesFromAnyStartAsAByteLoopDoes) {
    // Every start, so a line may begin anywhere in a block and end in the tail, where the last
    // sixteen bytes overlap what was already seen.
    std::string text = GetParam().text;
    for (std::size_t i = 0; i < text.size(); i += 5) text[i] = '\r';
    for (std::size_t from = 0; from < text.size(); ++from) {
        std::size_t end = from;
        std::vector<std::size_t> commas;
        for (; end < text.size() && text[end] != '\n' && text[end] != '\r'; ++end)
            if (text[end] == ',') commas.push_back(end);
        std::vector<std::size_t> out(commas.size() + 16);
        const detail::LineScan scan = detail::ScanLine(text, from, commas.size(), out.data());
        EXPECT_EQ(scan.end, end) << from;
        ASSERT_EQ(scan.commas, commas.size()) << from;
        out.resize(commas.size());
        EXPECT_EQ(out, commas) << from;
        if (!commas.empty()) {
            std::vector<std::size_t> short_(commas.size() - 1 + 16);
            EXPECT_EQ(detail::ScanLine(text, from, commas.size() - 1, short_.data()).commas, commas.size())
                << "one comma more than the limit is reported as limit + 1";
        }
        EXPECT_EQ(detail::ScanLine(text, from, 0, nullptr).end, end);
    }
}

TEST_P(CsvScanTest, CutsAWholeTextAsAByteLoopDoes) {
    // Line ends of every kind, a "\r\n" on either side of a 64-byte block's edge, and lines
    // longer than a block.
    for (std::size_t every : {3u, 7u, 64u, 100u}) {
        std::string text = GetParam().text;
        for (std::size_t i = every - 1; i < text.size(); i += every) text[i] = i % 2 ? '\r' : '\n';
        for (std::size_t i = 62; i + 1 < text.size(); i += 64) text.replace(i, 2, "\r\n");
        detail::LineCutter cutter(text);
        std::size_t from = 0;
        while (from < text.size()) {
            ASSERT_EQ(cutter.Position(), from);
            std::size_t end = from;
            std::vector<std::size_t> commas;
            for (; end < text.size() && text[end] != '\n' && text[end] != '\r'; ++end)
                if (text[end] == ',') commas.push_back(end);
            // Each line read twice over: with room for its commas, and with one too few.
            detail::LineCutter again = cutter;
            std::vector<std::size_t> out(commas.size() + 16);
            const detail::LineScan scan = cutter.Next(commas.size(), out.data());
            EXPECT_EQ(scan.end, end) << every << " " << from;
            ASSERT_EQ(scan.commas, commas.size()) << every << " " << from;
            out.resize(commas.size());
            EXPECT_EQ(out, commas) << every << " " << from;
            if (!commas.empty()) {
                std::vector<std::size_t> short_(commas.size() - 1 + 16);
                EXPECT_EQ(again.Next(commas.size() - 1, short_.data()).commas, commas.size())
                    << "one comma more than the limit is reported as limit + 1";
            }
            from = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
        }
        EXPECT_TRUE(cutter.Done());
    }
}

TEST(CsvScanLongTextTest, CountsPastTheBlocksALaneCanHold) {
    // More than 255 sixteen-byte blocks, where a per-byte counter would wrap.
    std::string text(16 * 600 + 5, 'x');
    for (std::size_t i = 0; i < text.size(); i += 3) text[i] = i % 2 ? ',' : '\n';
    EXPECT_EQ(detail::CountOf(text, ',', '\n'), ByteLoop(text, ',', '\n').size());
    EXPECT_EQ(detail::CountOf(text, ','), ByteLoop(text, ',', ',').size());
}

TEST_P(CsvScanTest, StopsWhenAsked) {
    const std::string& text = GetParam().text;
    std::vector<std::size_t> seen;
    detail::ForEachOf(text, ',', '\n', [&](std::size_t i) {
        seen.push_back(i);
        return false;
    });
    EXPECT_LE(seen.size(), 1u);
    std::vector<std::string_view> pieces;
    detail::ForEachPiece(text, ',', [&](std::string_view piece) {
        pieces.push_back(piece);
        return true;
    });
    EXPECT_EQ(pieces.size(), ByteLoop(text, ',', ',').size() + 1) << "empty pieces are kept";
}

INSTANTIATE_TEST_SUITE_P(Texts, CsvScanTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

}  // namespace csvscantest
