/*
 * These tests check the binary buffer's byte layout and its guards against bad input. Integers are
 * little-endian. Floats are stored as an int32 of the value times 1000, truncated toward zero.
 * Strings carry a 16-bit length and byte arrays a 32-bit length. Reading past the end gives zeros,
 * and a damaged length moves the read position to the end. Blobs and saved files add a seeded
 * CRC-32 of the body, and loading accepts only a body whose checksum matches. BufferOf builds a
 * buffer from raw bytes with no length prefixes, so tests can hand-craft damaged data.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>

#include "engine/core/Buffer.h"
#include "UserDataFixture.h"

namespace {

std::vector<uint8_t> BytesOf(const std::string& s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

// PutByte adds bytes as they are, so reading starts at 0 over exactly these bytes.
TBufferBin BufferOf(const std::vector<uint8_t>& bytes)
{
    TBufferBin b;
    for (uint8_t v : bytes)
        b.PutByte(v);
    return b;
}

}  // namespace

TEST(Buffer, ValuesRoundTripInTheirByteLayout)
{
    TBufferBin b;
    b.WriteByte(0xAB);
    b.WriteBool(true);
    b.WriteInt16(-2);
    b.WriteInt32(0x12345678);
    b.WriteInt32(INT32_MIN);
    b.WriteFloat(1.0f);
    b.WriteFloat(0.4567f);
    b.WriteFloat(-1.2345f);
    b.WriteString("ab");
    b.WriteString("");
    b.WriteBytes({7, 8, 9});
    b.WriteLabel("key.value");  // labels leave no trace
    b.ReadLabel("x");
    b.EndLabel();

    const std::vector<uint8_t> expected = {
        0xAB, 0x01, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x00, 0x80,
        0xE8, 0x03, 0x00, 0x00,  // 1000
        0xC8, 0x01, 0x00, 0x00,  // 456
        0x2E, 0xFB, 0xFF, 0xFF,  // -1234: truncated toward zero
        0x02, 0x00, 'a',  'b',  0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 7, 8, 9,
    };
    EXPECT_EQ(b.Bytes(), expected);

    EXPECT_EQ(b.ReadByte(), 0xAB);
    EXPECT_TRUE(b.ReadBool());
    EXPECT_EQ(b.ReadInt16(), -2);
    EXPECT_EQ(b.ReadInt32(), 0x12345678);
    EXPECT_EQ(b.ReadInt32(), INT32_MIN);
    EXPECT_FLOAT_EQ(b.ReadFixed1000(), 1.0f);
    EXPECT_FLOAT_EQ(b.ReadFloat(), 0.456f);
    EXPECT_FLOAT_EQ(b.ReadFixed1000(), -1.234f);
    EXPECT_EQ(b.ReadString(), "ab");
    EXPECT_EQ(b.ReadString(), "");
    // ReadBytes replaces what the vector held, so {1} becomes {7, 8, 9}.
    std::vector<uint8_t> arr{1};
    EXPECT_TRUE(b.ReadBytes(arr));
    EXPECT_EQ(arr, (std::vector<uint8_t>{7, 8, 9}));
    EXPECT_TRUE(b.AtEnd());

    // Past the end: zeros, and the position stays at the end.
    EXPECT_EQ(b.ReadInt32(), 0);
    EXPECT_FALSE(b.ReadBool());
    EXPECT_EQ(b.ReadPosition(), b.Size());

    // Any non-zero byte reads as true, not only 0x01.
    TBufferBin nonZero = BufferOf({0x02});
    EXPECT_TRUE(nonZero.ReadBool());
}

// NaN is stored as 0, and values beyond int32 range saturate to INT32_MAX or INT32_MIN after the
// ×1000 scaling.
TEST(Buffer, FloatsThatDoNotFitAreStoredSafely)
{
    TBufferBin b;
    b.WriteFloat(NAN);
    b.WriteFloat(1e30f);
    b.WriteFloat(-1e30f);
    EXPECT_EQ(b.ReadInt32(), 0);
    EXPECT_EQ(b.ReadInt32(), INT32_MAX);
    EXPECT_EQ(b.ReadInt32(), INT32_MIN);
}

TEST(Buffer, ChecksumIsUnreflectedCrc32WithSeed)
{
    EXPECT_EQ(BufferOf(BytesOf("abc")).Checksum(0), 0x2C17398Cu);
    EXPECT_EQ(BufferOf(BytesOf("123456789")).Checksum(0), 0x89A1897Fu);
    EXPECT_EQ(BufferOf(BytesOf("123456789")).Checksum(0xFFFFFFFFu), 0x0376E6E7u);
    // An empty buffer yields 0 whatever the seed, so the seed alone is never returned.
    EXPECT_EQ(TBufferBin().Checksum(0), 0u);
    EXPECT_EQ(TBufferBin().Checksum(0x12345678u), 0u);
}

// The 16-bit length limits strings to 65535 bytes. A longer one returns false and is written as an
// empty string, so the data after it still lines up.
TEST(Buffer, LongStringsAndDamagedLengths)
{
    TBufferBin b;
    const std::string big(40000, 'q');
    EXPECT_TRUE(b.WriteString(big));
    EXPECT_TRUE(b.WriteString(std::string(65535, 'm')));
    EXPECT_FALSE(b.WriteString(std::string(65536, 'x')));  // refused: written as empty
    b.WriteInt32(77);
    EXPECT_EQ(b.ReadString(), big);
    EXPECT_EQ(b.ReadString().size(), 65535u);
    EXPECT_EQ(b.ReadString(), "");
    EXPECT_EQ(b.ReadInt32(), 77);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } strings[] = {
        {"length beyond the data", {0x05, 0x00, 'a', 'b'}},
        {"top bit set, little data", {0x00, 0x80, 'a'}},
        {"length byte cut off", {0x05}},
    };
    for (const auto& c : strings) {
        TBufferBin d = BufferOf(c.bytes);
        EXPECT_EQ(d.ReadString(), "") << c.what;
        EXPECT_TRUE(d.AtEnd()) << c.what;
    }

    struct ArrayCase {
        const char* what;
        std::vector<uint8_t> bytes;
    } arrays[] = {
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 1, 2}},
        {"huge length", {0xFF, 0xFF, 0xFF, 0x7F, 1, 2}},
        {"one byte short", {0x03, 0x00, 0x00, 0x00, 1, 2}},
        {"length cut off", {0x03, 0x00}},
    };
    // Every damaged array returns false, clears the output, and moves the read position to the
    // end, so later reads return zeros.
    for (const auto& c : arrays) {
        TBufferBin d = BufferOf(c.bytes);
        std::vector<uint8_t> out{9, 9};
        EXPECT_FALSE(d.ReadBytes(out)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
        EXPECT_TRUE(d.AtEnd()) << c.what;
    }
}

// inner is 4 + 2 + 5 = 11 bytes, so its length fits in the first byte of the prefix. -7 as int16
// is F9 FF.
TEST(Buffer, BlobsEmbedAndRestoreAWholeBuffer)
{
    TBufferBin inner;
    inner.WriteInt32(1234);
    inner.WriteString("state");
    TBufferBin outer;
    outer.WriteBlob(inner);
    outer.WriteInt16(-7);

    // Layout: byte array, then the inner checksum (seed 0).
    std::vector<uint8_t> expected = {uint8_t(inner.Size()), 0, 0, 0};
    expected.insert(expected.end(), inner.Bytes().begin(), inner.Bytes().end());
    const uint32_t crc = inner.Checksum(0);
    for (int i = 0; i < 4; ++i)
        expected.push_back(uint8_t(crc >> (8 * i)));
    expected.push_back(0xF9);
    expected.push_back(0xFF);
    EXPECT_EQ(outer.Bytes(), expected);

    TBufferBin restored;
    // ReadBlob replaces the target's content rather than appending to it.
    restored.WriteInt32(99);  // replaced
    EXPECT_TRUE(outer.ReadBlob(restored));
    EXPECT_EQ(outer.ReadInt16(), -7);
    EXPECT_EQ(restored.Bytes(), inner.Bytes());
    EXPECT_EQ(restored.ReadInt32(), 1234);
    EXPECT_EQ(restored.ReadString(), "state");
    EXPECT_TRUE(restored.AtEnd());

    // A restored buffer writes on after its content and embeds in full again.
    restored.WriteByte(5);
    TBufferBin again;
    again.WriteBlob(restored);
    TBufferBin check;
    EXPECT_TRUE(again.ReadBlob(check));
    EXPECT_EQ(check.Size(), inner.Size() + 1);
    EXPECT_EQ(check.Bytes().back(), 5);

    // The length says 64, but only 3 bytes follow, so the blob is refused and the target stays
    // empty.
    TBufferBin damaged = BufferOf({0x40, 0, 0, 0, 1, 2, 3});
    TBufferBin target;
    EXPECT_FALSE(damaged.ReadBlob(target));
    EXPECT_EQ(target.Size(), 0u);
}

// The plain base buffer refuses both save and load, and its content stays as it was.
TEST(Buffer, PlainBuffersHaveNoFileForm)
{
    TBaseBuffer b;
    b.WriteInt32(1);
    EXPECT_FALSE(b.SaveToFile("user:plain.dat", true, 0));
    EXPECT_FALSE(b.LoadFromFile("user:plain.dat", true, 0));
    EXPECT_EQ(b.Size(), 4u);
}

// The fixed seed makes the 500 random buffers, each under 48 bytes, and their read sequences the
// same on every run. Whatever order the reads come in, the position must never pass Size.
TEST(Buffer, ArbitraryBytesReadInAnyOrderNeverBreak)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 500; ++round) {
        std::vector<uint8_t> bytes(rng() % 48);
        for (auto& v : bytes)
            v = uint8_t(rng());
        TBufferBin b = BufferOf(bytes);
        std::vector<uint8_t> arr;
        TBufferBin blob;
        for (int step = 0; step < 12; ++step) {
            switch (rng() % 5) {
            case 0: b.ReadString(); break;
            case 1: b.ReadBytes(arr); break;
            case 2: b.ReadBlob(blob); break;
            case 3: b.ReadFixed1000(); break;
            default: b.ReadInt16(); break;
            }
            EXPECT_LE(b.ReadPosition(), b.Size());
        }
    }
}

class BufferFiles : public UserDataFixture {};

// The file holds the body's checksum as 4 little-endian bytes, then the body; no .tmp file is left
// behind. With false, only the body is written. A missing folder makes the save fail.
TEST_F(BufferFiles, SavedFileIsChecksumThenBody)
{
    TBufferBin b;
    b.WriteInt32(1000);
    b.WriteString("Ann");
    ASSERT_TRUE(b.SaveToFile("user:settings.dat", true, 0));
    const std::string file = ReadUserFile("settings.dat");
    const uint32_t crc = b.Checksum(0);
    std::string expected;
    for (int i = 0; i < 4; ++i)
        expected.push_back(char(crc >> (8 * i)));
    expected.append(b.Bytes().begin(), b.Bytes().end());
    EXPECT_EQ(file, expected);
    EXPECT_FALSE(FileExists("user:settings.dat.tmp"));

    ASSERT_TRUE(b.SaveToFile("user:raw.dat", false, 0));
    EXPECT_EQ(ReadUserFile("raw.dat"), std::string(b.Bytes().begin(), b.Bytes().end()));

    EXPECT_FALSE(b.SaveToFile("user:no/such/folder/x.dat", true, 0));
}

TEST_F(BufferFiles, LoadAcceptsOnlyAnIntactFile)
{
    TBufferBin good;
    good.WriteInt32(1000);
    good.WriteString("player");
    good.WriteFloat(0.75f);
    ASSERT_TRUE(good.SaveToFile("user:good.dat", true, 0));
    const std::string file = ReadUserFile("good.dat");

    std::string flipped = file;
    // Bytes 0 to 3 are the checksum, so byte 6 lies in the body.
    flipped[6] ^= 0x01;
    std::string badCrc = file;
    badCrc[0] ^= 0x80;

    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        size_t size;
    } cases[] = {
        {"intact", file, true, good.Size()},
        {"a body byte changed", flipped, false, 0},
        {"checksum changed", badCrc, false, 0},
        {"truncated body", file.substr(0, file.size() - 2), false, 0},
        {"only the checksum of a body", file.substr(0, 4), false, 0},
        {"shorter than a checksum", file.substr(0, 3), false, 0},
        {"empty file", "", false, 0},
        {"four zero bytes: empty body", std::string(4, '\0'), true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = WriteUserFile("load.dat", c.bytes);
        TBufferBin b;
        b.WriteInt32(5);  // any earlier content is dropped
        EXPECT_EQ(b.LoadFromFile(path, true, 0), c.ok);
        EXPECT_EQ(b.HasError(), !c.ok);
        EXPECT_EQ(b.Size(), c.size);
        EXPECT_EQ(b.ReadPosition(), 0u);
    }

    TBufferBin loaded;
    ASSERT_TRUE(loaded.LoadFromFile("user:good.dat", true, 0));
    EXPECT_EQ(loaded.ReadInt32(), 1000);
    EXPECT_EQ(loaded.ReadString(), "player");
    EXPECT_FLOAT_EQ(loaded.ReadFixed1000(), 0.75f);
    EXPECT_TRUE(loaded.AtEnd());
    // A load checked with seed 1 fails on a file saved with seed 0.
    EXPECT_FALSE(loaded.LoadFromFile("user:good.dat", true, 1));  // another seed does not match

    TBufferBin raw;
    // Without the check, the 4 checksum bytes are loaded as part of the body.
    ASSERT_TRUE(raw.LoadFromFile("user:good.dat", false, 0));
    EXPECT_EQ(raw.Size(), file.size());
}

// A failed load sets the error flag, and a later load of a missing file keeps it while still
// clearing the content. A fresh buffer loading a missing file fails without setting the flag.
TEST_F(BufferFiles, MissingFileKeepsTheErrorFlag)
{
    TBufferBin b;
    WriteUserFile("short.dat", "ab");
    EXPECT_FALSE(b.LoadFromFile("user:short.dat", true, 0));
    ASSERT_TRUE(b.HasError());
    b.WriteInt32(1);
    EXPECT_FALSE(b.LoadFromFile("user:missing.dat", true, 0));
    EXPECT_TRUE(b.HasError());
    EXPECT_EQ(b.Size(), 0u);

    TBufferBin fresh;
    EXPECT_FALSE(fresh.LoadFromFile("user:missing.dat", true, 0));
    EXPECT_FALSE(fresh.HasError());
}
