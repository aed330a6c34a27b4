// Unpacking downloaded bundles: an entry larger than its headers claim, or beyond the limit of
// one entry, is refused and leaves nothing behind.
#include "engine/content/bundle_archive.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/catalog_types.h"
#include "testing/temp_dir.h"

namespace engine::catalog {
namespace {

namespace fs = std::filesystem;

// An entry's deflated data and the CRC of what it unpacks to.
struct Deflated {
    std::string data;
    std::uint32_t crc = 0;
};

// `bytes` zeros, deflated block by block so that a large entry never sits in memory whole.
Deflated Zeros(std::uint64_t bytes) {
    Deflated out{{}, static_cast<std::uint32_t>(crc32(0, nullptr, 0))};
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    std::vector<Bytef> block(64 * 1024, 0), buffer(64 * 1024);
    std::uint64_t left = bytes;
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        const auto n = static_cast<uInt>(std::min<std::uint64_t>(left, block.size()));
        left -= n;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        out.crc = static_cast<std::uint32_t>(crc32(out.crc, block.data(), n));
        z.next_in = block.data();
        z.avail_in = n;
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, flush);
            out.data.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

// A zip archive of one entry holding `content` whose headers claim `claimed` unpacked bytes.
std::string Zip(const std::string& name, const Deflated& content, std::uint32_t claimed) {
    auto u16 = [](std::string& s, std::size_t v) {
        s += static_cast<char>(v & 0xff);
        s += static_cast<char>((v >> 8) & 0xff);
    };
    auto u32 = [&](std::string& s, std::size_t v) {
        u16(s, v & 0xffff);
        u16(s, (v >> 16) & 0xffff);
    };
    // From "version needed" to the extra field's length, alike in both headers.
    auto common = [&](std::string& s) {
        u16(s, 20);
        u16(s, 0);
        u16(s, 8);  // deflated
        u16(s, 0);
        u16(s, 0x21);  // 1980-01-01
        u32(s, content.crc);
        u32(s, content.data.size());
        u32(s, claimed);
        u16(s, name.size());
        u16(s, 0);
    };
    std::string local, central, end;
    u32(local, 0x04034b50);
    common(local);
    local += name + content.data;
    u32(central, 0x02014b50);
    u16(central, 20);
    common(central);
    for (int i = 0; i < 3; ++i) u16(central, 0);
    u32(central, 0);
    u32(central, 0);  // the local header's offset
    central += name;
    u32(end, 0x06054b50);
    u16(end, 0);
    u16(end, 0);
    u16(end, 1);
    u16(end, 1);
    u32(end, central.size());
    u32(end, local.size());
    u16(end, 0);
    return local + central + end;
}

struct HostileCase {
    const char* name;
    std::function<std::string()> zip;
    const char* error;
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

class HostileBundle : public ::testing::TestWithParam<HostileCase> {
protected:
    corvane::testing::TempDir temp{"bundle-archive"};
    const fs::path& dir = temp.Path();
};

TEST_P(HostileBundle, IsRefusedAndLeavesNothing) {
    const std::string zip = GetParam().zip();
    try {
        UnpackBundle(zip, dir / "unpacked", "b");
        ADD_FAILURE() << "unpacked";
    } catch (const CatalogError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("bundle \"b\""), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().error), std::string::npos) << what;
    }
    EXPECT_TRUE(fs::is_empty(dir));
}

INSTANTIATE_TEST_SUITE_P(
    BundleArchive, HostileBundle,
    ::testing::Values(HostileCase{"EntryLargerThanItClaims", [] { return Zip("a.txt", Zeros(200000), 1000); },
                                  "\"a.txt\" is larger than it says"},
                      HostileCase{"EntryBeyondTheLimit",
                                  [] {
                                      const auto size = static_cast<std::uint32_t>(kMaxBundleEntryBytes + 1);
                                      return Zip("a.txt", Zeros(size), size);
                                  },
                                  "\"a.txt\" unpacks to more than"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::catalog
