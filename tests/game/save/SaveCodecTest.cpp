// The bytes of the save files: the length codec, the container, the cipher.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/DataManagerBase.h"
#include "util/BlowfishECB.h"
#include "util/SaveContainer.h"
#include "util/Utf8.h"
#include "util/VarUint.h"

namespace {

// Checks the bytes of a save from the inside out: the variable-width integer, the container that
// puts a marker and such an integer before its payload, the Blowfish cipher with its padding, and
// the DataManagerBase calls that take a text to file bytes and back. Expected bytes are written as
// hex and compared as hex, so a failure prints legibly. The integer and container readers take
// their position by reference; the tests require it to end just past a value that was read and to
// stay put when reading fails.
std::string hexToBytes(const std::string& hex) {
    std::string out;
    // The bound i + 1 drops an unpaired last digit: "ABC" gives the one byte AB, and an empty
    // string gives no bytes.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::string bytesToHex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned here: with a signed char, 0x9D would be negative and c >> 4 would
    // index before the digits.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// A single enciphered block, padding removed: ECB lets us cut the pad block off.
std::string encipherBlock(const BlowfishECB& cipher, const std::string& block) {
    // The result is dereferenced unchecked, so the cipher must be valid. The block must be exactly
    // BLOCK bytes long; a shorter one would keep its own padding.
    return cipher.encrypt(block)->substr(0, BlowfishECB::BLOCK);
}

}  // namespace

TEST(VarUint, WidthBoundariesRoundTripInTheFewestBytes) {
    struct Case {
        std::uint32_t value;
        std::string hex;
    };
    // Seven bits go in each byte, high group first, with the top bit saying that more follow: 3713
    // is 29 x 128 + 1, so 1D becomes 9D and 01 follows. A fourth byte carries eight bits, which
    // makes 29 in all and MAX 0x1FFFFFFF. The values sit on both sides of each change of width.
    const std::vector<Case> cases = {
        {0, "00"},           {0x7F, "7F"},
        {0x80, "8100"},      {3713, "9D01"},       {0x3FFF, "FF7F"},
        {0x4000, "818000"},  {0x1FFFFF, "FFFF7F"},
        {0x200000, "80C08000"}, {0x12345678, "C8E8D678"}, {VarUint::MAX, "FFFFFFFF"},
    };
    for (const auto& c : cases) {
        std::string bytes;
        ASSERT_TRUE(VarUint::encode(c.value, bytes)) << c.value;
        EXPECT_EQ(bytesToHex(bytes), c.hex) << c.value;
        std::size_t pos = 0;
        EXPECT_EQ(VarUint::decode(bytes, pos), c.value) << c.hex;
        EXPECT_EQ(pos, bytes.size()) << c.hex;
        // Cut short anywhere, the value is not read and pos stays.
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            std::size_t at = 0;
            EXPECT_FALSE(VarUint::decode(std::string_view(bytes).substr(0, cut), at)) << c.hex << " cut " << cut;
            EXPECT_EQ(at, 0u);
        }
    }
    std::string tooBig;
    // One more than MAX needs a thirtieth bit. The refusal must come before anything is appended
    // to the output.
    EXPECT_FALSE(VarUint::encode(VarUint::MAX + 1, tooBig));
    EXPECT_TRUE(tooBig.empty());
}

TEST(SaveContainer, ReadsOnlyWhatItsLengthHonestlyDescribes) {
    std::string out;
    ASSERT_TRUE(SaveContainer::append("abc", out));
    EXPECT_EQ(bytesToHex(out), "0C07616263");  // V = 2 x 3 + 1
    std::size_t pos = 0;
    EXPECT_EQ(SaveContainer::read(out, pos), "abc");
    EXPECT_EQ(pos, out.size());

    // The low bit of V marks inline bytes and the rest is the length: 0B is 11, or 2 x 5 + 1, so
    // it claims five bytes.
    const std::vector<std::pair<const char*, std::string>> broken = {
        {"empty", ""},
        {"wrong marker", hexToBytes("0D07616263")},
        {"even V (a reference, not bytes)", hexToBytes("0C06616263")},
        {"length past the end", hexToBytes("0C0B616263")},  // says 5, holds 3
        {"huge V", hexToBytes("0CFFFFFFFF616263")},
        {"V cut short", hexToBytes("0CFFFF")},
    };
    for (const auto& [name, bytes] : broken) {
        std::size_t at = 0;
        // This asks whether a value came back at all, which differs from a value that is an empty
        // string.
        EXPECT_FALSE(SaveContainer::read(bytes, at)) << name;
        EXPECT_EQ(at, 0u) << name;
    }
}

TEST(BlowfishECB, PublishedVectorsPassThroughOurCipher) {
    // Standard Blowfish ECB vectors; the 15-byte key is the size of ours.
    struct Vector {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const std::vector<Vector> vectors = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"F0E1D2C3B4A5968778695A4B3C2D1E", "FEDCBA9876543210", "79D9373A714CA34F"},
        {"F0E1D2C3B4A5968778695A4B3C2D1E0F", "FEDCBA9876543210", "93142887EE3BE15C"},
    };
    for (const auto& v : vectors) {
        const BlowfishECB cipher(hexToBytes(v.key));
        ASSERT_TRUE(cipher.valid()) << v.key;
        const std::string plain = hexToBytes(v.plain);
        const auto enciphered = cipher.encrypt(plain);
        ASSERT_TRUE(enciphered);
        // Padding is added even to a whole block, so 8 bytes of text become 16.
        ASSERT_EQ(enciphered->size(), 16u) << "a full pad block follows a whole block";
        EXPECT_EQ(bytesToHex(enciphered->substr(0, 8)), v.cipher) << v.key;
        // ECB enciphers each block on its own, so the second half must equal a block of eight 08
        // bytes enciphered alone.
        EXPECT_EQ(bytesToHex(enciphered->substr(8)), bytesToHex(encipherBlock(cipher, std::string(8, '\x08')) ))
            << "the pad block holds eight 8s";
        EXPECT_EQ(cipher.decrypt(*enciphered), plain) << v.key;
    }
}

TEST(BlowfishECB, PadsOneToEightBytesAndRefusesBadPaddingAndLengths) {
    const BlowfishECB cipher("fifteen-byte-ky");
    // The range crosses two block edges: 7 bytes give 8, 8 give 16, 15 give 16 and 16 give 24.
    for (std::size_t n = 0; n <= 17; ++n) {
        const std::string plain(n, 'a');
        const auto enciphered = cipher.encrypt(plain);
        ASSERT_TRUE(enciphered);
        EXPECT_EQ(enciphered->size(), (n / 8 + 1) * 8) << n;
        EXPECT_EQ(cipher.decrypt(*enciphered), plain) << n;
    }
    // These blocks are enciphered without their pad block, so decrypt takes the last bytes of the
    // chosen text as padding. The text with a zero byte needs its length of 8 spelled out, or the
    // string would end before that byte.
    const std::vector<std::pair<const char*, std::string>> refused = {
        {"empty", ""},
        {"not a multiple of 8", cipher.encrypt("abc")->substr(0, 7)},
        {"pad byte 0", encipherBlock(cipher, std::string("ABCDEFG\x00", 8))},
        {"pad byte 9", encipherBlock(cipher, "ABCDEFG\x09")},
        {"pad bytes disagree", encipherBlock(cipher, "ABCDEF\x02\x03")},
        {"pad of 8 with a stray byte", encipherBlock(cipher, "\x08\x08\x08\x08\x08\x08\x07\x08")},
    };
    for (const auto& [name, bytes] : refused) EXPECT_FALSE(cipher.decrypt(bytes)) << name;
    // The same construction with agreeing pad bytes is accepted, which shows that the refusals
    // above come from the padding and not from the missing pad block.
    EXPECT_EQ(cipher.decrypt(encipherBlock(cipher, "ABCDEF\x02\x02")), "ABCDEF");

    EXPECT_FALSE(BlowfishECB("").valid());
    // The key limit is tested on both sides: 56 bytes, or 448 bits, is the longest key accepted.
    EXPECT_FALSE(BlowfishECB(std::string(57, 'k')).valid());
    EXPECT_TRUE(BlowfishECB(std::string(56, 'k')).valid());
    EXPECT_FALSE(BlowfishECB("").encrypt("x"));
}

TEST(DataManagerBase, RoundTripsUtf8AndRefusesWhatItCannotTrust) {
    const std::string key = "fifteen-byte-ky";
    // The escapes hold characters of two, three and four UTF-8 bytes, so each multi-byte width
    // makes the round trip.
    const std::string text = "<data>\n  <frog skin=\"Cupcake \" effect=\"Katak \xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB8\"/>\n</data>";
    const auto bytes = DataManagerBase::encrypt(DataManagerBase::CIPHER, key, text);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[0]), 0x0C);
    EXPECT_EQ(DataManagerBase::decrypt(DataManagerBase::CIPHER, key, *bytes), text);
    // Bytes after the ciphertext cannot change it.
    EXPECT_EQ(DataManagerBase::decrypt(DataManagerBase::CIPHER, key, *bytes + "trailing"), text);

    EXPECT_FALSE(DataManagerBase::encrypt("aes-cbc", key, text));
    EXPECT_FALSE(DataManagerBase::decrypt("aes-cbc", key, *bytes));
    // A wrong key may give no value or some other text; both satisfy this check.
    EXPECT_NE(DataManagerBase::decrypt(DataManagerBase::CIPHER, "another-key-15c", *bytes), text);

    // In turn: a lead byte without its continuation, an overlong slash, a surrogate, a code point
    // above U+10FFFF, a lone continuation byte, and a byte UTF-8 does not use. Encrypting accepts
    // them all; the refusal comes when decrypting.
    for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "ok\xFF"}) {
        const auto enciphered = DataManagerBase::encrypt(DataManagerBase::CIPHER, key, bad);
        ASSERT_TRUE(enciphered);
        EXPECT_FALSE(DataManagerBase::decrypt(DataManagerBase::CIPHER, key, *enciphered)) << bytesToHex(bad);
        EXPECT_FALSE(Utf8::isValid(bad)) << bytesToHex(bad);
    }
    // The valid extremes: U+10FFFF is the last code point, U+FFFF passes although it is a
    // noncharacter, and U+0080 is the smallest two-byte value.
    EXPECT_TRUE(Utf8::isValid("\xF4\x8F\xBF\xBF \xEF\xBF\xBF \xC2\x80"));
}
