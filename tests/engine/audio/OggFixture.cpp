/*
 * Encodes a sine tone with libvorbis and pages it with libogg into a file, with an optional mode
 * that breaks the page numbering. WriteOggTone feeds the samples in chunks, Drain turns finished
 * blocks into packets, and OggWriter turns packets into pages on disk, recording any short write.
 * FixtureFolder picks one folder per process, and MakeOggFixture reuses a file already there, so
 * each name is encoded at most once per folder.
 */
#include "engine/audio/OggFixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <vorbis/vorbisenc.h>

namespace {

struct OggWriter {
    std::FILE* file = nullptr;
    ogg_stream_state stream{};
    // When set, AddAudioPacket flushes a page per packet instead of letting libogg decide when
    // pages are full.
    bool holes = false;
    // Any short write clears this and nothing sets it again, so one failed page fails the whole
    // file.
    bool ok = true;

    void WritePage(const ogg_page& page)
    {
        if (std::fwrite(page.header, 1, size_t(page.header_len), file) != size_t(page.header_len) ||
            std::fwrite(page.body, 1, size_t(page.body_len), file) != size_t(page.body_len))
            ok = false;
    }
    void Flush()
    {
        ogg_page page;
        // ogg_stream_flush emits pending packets even on a part-filled page, so the headers end
        // before the audio starts and the last audio is not held back.
        while (ogg_stream_flush(&stream, &page) != 0)
            WritePage(page);
    }
    void AddAudioPacket(ogg_packet& packet)
    {
        ogg_stream_packetin(&stream, &packet);
        if (holes) {
            // One packet per page, and skip a page number after each.
            Flush();
            // Raising pageno after the flush makes the next page's number skip one, which a reader
            // reports as lost data at each page.
            ++stream.pageno;
            return;
        }
        ogg_page page;
        while (ogg_stream_pageout(&stream, &page) != 0)
            WritePage(page);
    }
};

void Drain(vorbis_dsp_state& dsp, vorbis_block& block, OggWriter& writer)
{
    ogg_packet packet;
    // Each block the analysis has ready is analysed and handed to the bitrate manager, and every
    // packet that manager releases goes to the writer.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1)
            writer.AddAudioPacket(packet);
    }
}

}  // namespace

bool WriteOggTone(const std::string& path, const TOggTone& tone)
{
    OggWriter writer;
    writer.holes = tone.holeAtEveryPage;
    writer.file = std::fopen(path.c_str(), "wb");
    if (!writer.file)
        return false;

    vorbis_info info;
    vorbis_info_init(&info);
    // VBR at quality 0.0; a channel count or rate the encoder rejects fails here, and the open
    // file is closed before returning.
    if (vorbis_encode_init_vbr(&info, tone.channels, tone.rate, 0.0f) != 0) {
        vorbis_info_clear(&info);
        std::fclose(writer.file);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    // The argument is the stream's serial number; this file holds a single logical stream.
    ogg_stream_init(&writer.stream, 1234);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&writer.stream, &header);
    ogg_stream_packetin(&writer.stream, &headerComment);
    ogg_stream_packetin(&writer.stream, &headerCode);
    writer.Flush();

    // Frames per channel: 0.15 s at 22050 Hz gives 3307 (truncated), written in chunks of up to
    // 1024.
    const long frames = long(tone.seconds * float(tone.rate));
    const long chunk = 1024;
    for (long done = 0; done < frames; done += chunk) {
        long n = std::min(chunk, frames - done);
        float** buffers = vorbis_analysis_buffer(&dsp, int(n));
        for (long i = 0; i < n; ++i) {
            float t = float(done + i) / float(tone.rate);
            for (int c = 0; c < tone.channels; ++c)
                buffers[c][i] = 0.2f * std::sin(2.0f * 3.14159265f * (330.0f + 110.0f * float(c)) * t);
        }
        vorbis_analysis_wrote(&dsp, int(n));
        Drain(dsp, block, writer);
    }
    // Writing 0 frames marks the end of input, so the last blocks come out and the final flush
    // writes the last page.
    vorbis_analysis_wrote(&dsp, 0);
    Drain(dsp, block, writer);
    writer.Flush();

    ogg_stream_clear(&writer.stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    bool closed = std::fclose(writer.file) == 0;
    return writer.ok && closed;
}

std::string FixtureFolder()
{
    // Computed once per process and kept; XDG_DATA_HOME is read only on the first call, so later
    // changes to it do not move the folder.
    static std::string folder;
    if (folder.empty()) {
        const char* home = std::getenv("XDG_DATA_HOME");
        std::filesystem::path base = home && *home ? home : std::filesystem::temp_directory_path().string();
        std::filesystem::path dir = base / "ogg-fixtures";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        folder = dir.string();
    }
    return folder;
}

std::string MakeOggFixture(const std::string& name, const TOggTone& tone)
{
    std::string path = FixtureFolder() + "/" + name;
    // An existing file is used as it is, even if it was written with other tone settings; an empty
    // path means the write failed.
    if (!std::filesystem::exists(path) && !WriteOggTone(path, tone))
        return std::string();
    return path;
}
