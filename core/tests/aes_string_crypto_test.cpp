/*
 * Checks the string codec against fixed reference texts, then its errors, its shared legacy
 * instance and its use from several threads. Most tests build their own codec from the key and
 * vector below. The legacy test works on state shared by the whole process, so it resets that
 * state before, between and after its steps.
 */
#include "core/logic/aes_string_crypto.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Logic::AesStringCrypto;
using Logic::CryptographicException;
using Logic::FormatException;

// 32 bytes of key and 16 of vector, the sizes AES-256-CBC takes.
const std::string kKey = "0123456789abcdef0123456789abcdef";
const std::string kIv = "fedcba9876543210";

// Reference texts from an independent AES-256-CBC implementation (the openssl command line).
struct Known {
    std::string plain;
    std::string encrypted;
};
// Padding always adds 1 to 16 bytes, so n bytes encrypt to (n / 16 + 1) * 16: 0 bytes give 16 (24
// Base64 characters), while 16 and 17 bytes both give 32 (44 characters).
const Known kKnown[] = {
    {"", "BJiXSBVu/WANms7iJn3Mww=="},                                      // one block of padding
    {"0123456789abcdef", "9E7Ti56IJCxF5VJXx8nSST3ybvJT3meXJ3GJaofiI4I="},  // a full block added
    {"h\xC3\xA9llo w\xC3\xB6rld \xE2\x9C\x93",
     "UklwY4SzmdzDlpR+Yex6PhHpyj+9rjx7gBFFAB7u8Eo="},  // 13 characters, 17 bytes
    {R"({"id":42,"root":{"a":{"b":1}}})", "gpJ4dplxX2wX1EdneujQNmBPng0d/lkyNMWviKuzlH4="},
};

TEST(AesStringCrypto, MatchesTheReferenceBothWays) {
    AesStringCrypto codec(kKey, kIv);
    for (const Known& k : kKnown) {
        SCOPED_TRACE(k.plain);
        EXPECT_EQ(codec.Encrypt(k.plain), k.encrypted);
        // The vector is fixed, so equal texts encrypt equally; a difference would mean that one
        // call leaves state behind for the next.
        EXPECT_EQ(codec.Encrypt(k.plain), codec.Encrypt(k.plain));
        EXPECT_EQ(codec.Decrypt(k.encrypted), k.plain);
    }
    // Blanks inside the Base64 text are skipped.
    EXPECT_EQ(codec.Decrypt("9E7Ti56IJCxF5VJXx8nSST3y\r\nbvJT3meXJ3GJaofiI4I=\n"), "0123456789abcdef");
}

TEST(AesStringCrypto, BadInputFailsWithTheRightError) {
    AesStringCrypto codec(kKey, kIv);
    // Each text breaks Base64 itself: foreign characters, a length that is not a multiple of four,
    // data after the padding sign, or too much padding.
    for (const char* text : {"@@@@", "abc", "ab=c", "A===", "QQ=A"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(codec.Decrypt(text), FormatException);
    }
    struct Case {
        std::string text;
        const char* why;
    };
    // These are valid Base64 and fail only in decryption. The last one keeps 18 bytes of the
    // reference and adds 14 zero bytes, so it still has two whole blocks and only the second
    // differs.
    const Case cryptographic[] = {
        {"", "no block at all"},
        {"AAAA", "3 bytes, not a whole block"},
        {"BJiXSBVu/WANms7iJn3MAA==", "a changed block"},
        {kKnown[1].encrypted.substr(0, 24) + "AAAAAAAAAAAAAAAAAAA=", "a changed last block"},
    };
    for (const Case& c : cryptographic) {
        SCOPED_TRACE(c.why);
        EXPECT_THROW(codec.Decrypt(c.text), CryptographicException);
    }
    // Right text, wrong key.
    AesStringCrypto other("ffffffffffffffffffffffffffffffff", kIv);
    // A wrong key shows in the padding of the last block, which garbage passes about once in 256
    // tries; fixed key and text keep the result the same in each run.
    EXPECT_THROW(other.Decrypt(kKnown[3].encrypted), CryptographicException);
    // A key or vector of the wrong size fails at use, not at construction.
    AesStringCrypto shortKey("short", kIv);
    EXPECT_THROW(shortKey.Encrypt("x"), CryptographicException);
    EXPECT_THROW(AesStringCrypto(kKey, "short").Decrypt(kKnown[0].encrypted), CryptographicException);
}

TEST(AesStringCrypto, LegacyKeepsItsPairUnlessTheBuildSetsOneFirst) {
    AesStringCrypto::ResetDefaultForTests();
    // The pair earlier builds wrote with: what they left must stay readable, so it must not drift.
    EXPECT_EQ(AesStringCrypto::Legacy()->Encrypt(R"({"id":42,"root":{"a":{"b":1}}})"),
              "hc0RoM/noC0F0Lsi314F/OelCIl945pqG+gpRgPfjzo=");
    // Compares the instances, not their output: repeated calls share one codec.
    EXPECT_EQ(AesStringCrypto::Legacy(), AesStringCrypto::Legacy());
    // Once in use, the pair can no longer change.
    EXPECT_THROW(AesStringCrypto::SetLegacyKeys(kKey, kIv), std::logic_error);

    AesStringCrypto::ResetDefaultForTests();
    // Unlike the constructor, this checks the sizes at once. A refused pair must not count as set,
    // so the valid pair below is still accepted.
    EXPECT_THROW(AesStringCrypto::SetLegacyKeys("short", kIv), std::invalid_argument);
    EXPECT_THROW(AesStringCrypto::SetLegacyKeys(kKey, "short"), std::invalid_argument);
    AesStringCrypto::SetLegacyKeys(kKey, kIv);
    EXPECT_EQ(AesStringCrypto::Legacy()->Encrypt(kKnown[1].plain), kKnown[1].encrypted);
    AesStringCrypto::ResetDefaultForTests();
}

TEST(AesStringCrypto, OneCodecServesManyThreads) {
    AesStringCrypto codec(kKey, kIv);
    std::vector<std::thread> threads;
    // One slot per thread, so the counters need no lock; they are read after the joins.
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // Lengths run from 2 to 201 bytes, which covers every padding size.
                std::string text = std::to_string(t) + ":" + std::string(static_cast<std::size_t>(i), 'x');
                if (codec.Decrypt(codec.Encrypt(text)) != text) ++wrong[static_cast<std::size_t>(t)];
                // A fixed answer also catches threads disturbing each other in a way that a round
                // trip would cancel out.
                if (codec.Encrypt(kKnown[3].plain) != kKnown[3].encrypted)
                    ++wrong[static_cast<std::size_t>(t)];
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

}  // namespace
