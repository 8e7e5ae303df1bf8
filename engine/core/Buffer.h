#pragma once
// Growable byte buffer with a read position, used for the settings file, the
// player profiles and saved object states. Multi-byte values are little-endian;
// floats travel as the 32-bit integer value x 1000. TBufferBin adds saving to
// and loading from a file with an optional leading CRC-32.
#include <cstdint>
#include <string>
#include <vector>

class TBaseBuffer {
public:
    TBaseBuffer() = default;
    virtual ~TBaseBuffer() = default;

    // Plain buffers have no file form.
    virtual bool SaveToFile(const std::string& path, bool withChecksum, uint32_t seed);
    virtual bool LoadFromFile(const std::string& path, bool withChecksum, uint32_t seed);
    // Hooks for a buffer kind that records names beside values; ignored here.
    virtual void WriteLabel(const std::string&) {}
    virtual void ReadLabel(const std::string&) {}
    virtual void EndLabel() {}

    virtual void Clear();
    virtual void PutByte(uint8_t value);
    // Embeds other as a byte array followed by its checksum (seed 0).
    virtual void WriteBlob(const TBaseBuffer& other);
    // Reading past the end gives 0 and leaves the read position at the end.
    virtual uint8_t GetByte();
    // Replaces other's bytes with an embedded buffer, ready to be read from the
    // start and to be saved again in full; the stored checksum is skipped
    // unchecked. False (other left empty) when the stored length is damaged.
    virtual bool ReadBlob(TBaseBuffer& other);
    // CRC-32, polynomial 0x04C11DB7, MSB first, initial value seed, no final
    // XOR; 0 for an empty buffer.
    virtual uint32_t Checksum(uint32_t seed) const;

    void WriteByte(uint8_t v) { PutByte(v); }
    void WriteBool(bool v) { PutByte(v ? 1 : 0); }
    void WriteInt16(int16_t v);
    void WriteInt32(int32_t v);
    // Stored as truncate(v x 1000); NaN is stored as 0 and values out of the
    // 32-bit range are clamped.
    void WriteFloat(float v);
    // 16-bit length and the bytes. A text longer than 65,535 bytes is refused:
    // an empty string is written in its place, so the layout stays readable.
    bool WriteString(const std::string& s);
    // 32-bit length and the bytes.
    bool WriteBytes(const std::vector<uint8_t>& bytes);

    uint8_t ReadByte() { return GetByte(); }
    bool ReadBool() { return GetByte() != 0; }
    int16_t ReadInt16();
    int32_t ReadInt32();
    float ReadFixed1000();
    float ReadFloat() { return ReadFixed1000(); }
    // A length beyond the remaining bytes gives the empty text and moves the
    // read position to the end.
    std::string ReadString();
    // Likewise: a negative or too large length gives false and an empty array.
    bool ReadBytes(std::vector<uint8_t>& bytes);

    const std::vector<uint8_t>& Bytes() const { return mBytes; }
    size_t Size() const { return mBytes.size(); }
    size_t ReadPosition() const { return mReadPos; }
    size_t Remaining() const { return mBytes.size() - mReadPos; }
    bool AtEnd() const { return mReadPos >= mBytes.size(); }
    // Set when the last file load failed its size or checksum test.
    bool HasError() const { return mError; }

protected:
    // Writes are appends, so the written size is always the byte count.
    std::vector<uint8_t> mBytes;
    size_t mReadPos = 0;
    bool mError = false;
};

class TBufferBin : public TBaseBuffer {
public:
    // Written through a temporary file renamed over the old one. With a
    // checksum the file starts with Checksum(seed) as 4 bytes, lowest first.
    bool SaveToFile(const std::string& path, bool withChecksum, uint32_t seed) override;
    // Missing file: false, error flag unchanged. Too short or wrong checksum:
    // false, buffer empty, error flag set. Good load: error flag cleared.
    bool LoadFromFile(const std::string& path, bool withChecksum, uint32_t seed) override;
    // The same for a file's bytes already read.
    bool LoadFromBytes(const std::string& data, bool withChecksum, uint32_t seed);

    // The fuzz targets turn the check off so that damaged bodies reach the
    // readers; the program and the tests never touch it.
    static void SetChecksumsChecked(bool checked);
};
