/*
 * Serializes values into a growable byte vector and reads them back from a cursor, little-endian,
 * with strings and byte arrays carrying a length prefix. The base buffer saves and loads nothing.
 * The binary buffer writes its bytes to a file behind an optional four-byte checksum and verifies
 * it on load unless checking is switched off process-wide. Reads never fail partway through a
 * value: past the end they yield zero bytes, and a length that overruns moves the cursor to the
 * end.
 */
#include "engine/core/Buffer.h"

#include <array>
#include <cmath>

#include "engine/core/File.h"
#include "engine/core/Logger.h"

namespace {
bool gChecksumsChecked = true;
}

void TBufferBin::SetChecksumsChecked(bool checked)
{
    gChecksumsChecked = checked;
}

bool TBaseBuffer::SaveToFile(const std::string&, bool, uint32_t)
{
    return false;
}

bool TBaseBuffer::LoadFromFile(const std::string&, bool, uint32_t)
{
    return false;
}

void TBaseBuffer::Clear()
{
    mBytes.clear();
    mReadPos = 0;
}

void TBaseBuffer::PutByte(uint8_t value)
{
    mBytes.push_back(value);
}

uint8_t TBaseBuffer::GetByte()
{
    // Reading past the end gives 0 without moving the cursor, so ReadInt32 on an empty buffer
    // returns 0.
    if (mReadPos >= mBytes.size())
        return 0;
    return mBytes[mReadPos++];
}

void TBaseBuffer::WriteBlob(const TBaseBuffer& other)
{
    WriteBytes(other.mBytes);
    // The blob is a length-prefixed copy of the other buffer's bytes, followed by their checksum
    // with seed 0.
    WriteInt32(int32_t(other.Checksum(0)));
}

bool TBaseBuffer::ReadBlob(TBaseBuffer& other)
{
    other.mReadPos = 0;
    const bool ok = ReadBytes(other.mBytes);
    // The stored checksum is read only to move past it.
    ReadInt32();
    return ok;
}

static const std::array<uint32_t, 256>& CrcTable()
{
    // Built once on first use: 256 entries for a most-significant-bit-first CRC over the given
    // polynomial.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i << 24;
            for (int k = 0; k < 8; ++k)
                c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

uint32_t TBaseBuffer::Checksum(uint32_t seed) const
{
    // An empty buffer checks as 0 whatever the seed.
    if (mBytes.empty())
        return 0;
    const auto& table = CrcTable();
    uint32_t crc = seed;
    for (uint8_t b : mBytes)
        crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xFF];
    return crc;
}

void TBaseBuffer::WriteInt16(int16_t v)
{
    const uint16_t u = uint16_t(v);
    PutByte(uint8_t(u & 0xFF));
    PutByte(uint8_t(u >> 8));
}

void TBaseBuffer::WriteInt32(int32_t v)
{
    const uint32_t u = uint32_t(v);
    // Low byte first: 0x01020304 is written as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        PutByte(uint8_t((u >> shift) & 0xFF));
}

void TBaseBuffer::WriteFloat(float v)
{
    // Converting a NaN or an out-of-range value to int is undefined; keep the
    // stored integer meaningful instead.
    const double scaled = std::trunc(double(v) * 1000.0);
    // Three decimals survive, truncated toward zero: 1.2345f is stored as 1234 and reads back
    // through ReadFixed1000 as 1.234, and -0.0019f is stored as -1 and reads back as -0.001.
    int32_t i;
    if (std::isnan(scaled))
        i = 0;
    else if (scaled >= 2147483647.0)
        i = INT32_MAX;
    else if (scaled <= -2147483648.0)
        i = INT32_MIN;
    else
        i = int32_t(scaled);
    WriteInt32(i);
}

bool TBaseBuffer::WriteString(const std::string& s)
{
    // Lengths are stored in 16 bits, so longer text is written as an empty string and the caller
    // gets false.
    if (s.size() > 0xFFFF) {
        TLogger::Log("WriteString: text of %zu bytes is too long, written empty", s.size());
        WriteInt16(0);
        return false;
    }
    WriteInt16(int16_t(uint16_t(s.size())));
    for (char c : s)
        PutByte(uint8_t(c));
    return true;
}

bool TBaseBuffer::WriteBytes(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() > size_t(INT32_MAX)) {
        TLogger::Log("WriteBytes: array of %zu bytes is too long, written empty", bytes.size());
        WriteInt32(0);
        return false;
    }
    WriteInt32(int32_t(bytes.size()));
    for (uint8_t b : bytes)
        PutByte(b);
    return true;
}

int16_t TBaseBuffer::ReadInt16()
{
    const uint16_t lo = GetByte();
    const uint16_t hi = GetByte();
    return int16_t(uint16_t(lo | (hi << 8)));
}

int32_t TBaseBuffer::ReadInt32()
{
    uint32_t u = 0;
    for (int shift = 0; shift < 32; shift += 8)
        u |= uint32_t(GetByte()) << shift;
    return int32_t(u);
}

float TBaseBuffer::ReadFixed1000()
{
    return float(ReadInt32() / 1000.0);
}

std::string TBaseBuffer::ReadString()
{
    // The length is read as unsigned, so 0xFFFF means 65535 bytes, not -1.
    const size_t len = uint16_t(ReadInt16());
    if (len > Remaining()) {
        mReadPos = mBytes.size();
        return std::string();
    }
    std::string s(reinterpret_cast<const char*>(mBytes.data() + mReadPos), len);
    mReadPos += len;
    return s;
}

bool TBaseBuffer::ReadBytes(std::vector<uint8_t>& bytes)
{
    bytes.clear();
    const int32_t len = ReadInt32();
    // A negative or overrunning length leaves bytes empty.
    if (len < 0 || size_t(len) > Remaining()) {
        mReadPos = mBytes.size();
        return false;
    }
    bytes.assign(mBytes.begin() + mReadPos, mBytes.begin() + mReadPos + len);
    mReadPos += size_t(len);
    return true;
}

bool TBufferBin::SaveToFile(const std::string& path, bool withChecksum, uint32_t seed)
{
    std::vector<uint8_t> out;
    out.reserve(mBytes.size() + 4);
    // The checksum goes before the payload, low byte first, which is where LoadFromBytes reads it
    // back.
    if (withChecksum) {
        const uint32_t crc = Checksum(seed);
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(uint8_t((crc >> shift) & 0xFF));
    }
    out.insert(out.end(), mBytes.begin(), mBytes.end());
    return WriteFileAtomic(path, out.data(), out.size());
}

bool TBufferBin::LoadFromFile(const std::string& path, bool withChecksum, uint32_t seed)
{
    Clear();
    std::string data;
    if (!ReadWholeFile(path, data))
        return false;
    return LoadFromBytes(data, withChecksum, seed);
}

bool TBufferBin::LoadFromBytes(const std::string& data, bool withChecksum, uint32_t seed)
{
    Clear();
    size_t offset = 0;
    uint32_t stored = 0;
    if (withChecksum) {
        if (data.size() < 4) {
            mError = true;
            return false;
        }
        // The first four bytes are the stored checksum and never enter mBytes.
        for (int i = 0; i < 4; ++i)
            stored |= uint32_t(uint8_t(data[i])) << (8 * i);
        offset = 4;
    }
    mBytes.assign(data.begin() + offset, data.end());
    // With checking switched off, the four bytes are still stripped but not compared.
    if (withChecksum && gChecksumsChecked && Checksum(seed) != stored) {
        Clear();
        mError = true;
        return false;
    }
    mError = false;
    return true;
}
