"""Tiny Ogg Theora movies for the video player's tests.

Writes into tests/fixtures/video/:
  plain.ogv    20 x 12 picture (coded as 32 x 16), 10 fps, 6 frames; each frame
               is four solid quadrants whose colours rotate by one per frame.
  alpha.ogv    32 x 16, 10 fps, 4 frames; the left 16 x 16 is colour (two
               halves), the right 16 x 16 is its alpha as grey (four quadrants).
  offset.ogv   plain.ogv with its picture window moved to the coded frame's
               bottom-right quadrant (10 x 6 at 10, 6), to catch readers that
               ignore the picture offset.
  zerofps.ogv  plain.ogv with a frame-rate numerator of 0.
  sound.ogv    plain.ogv's pictures with a quiet Vorbis tone beside them.
The two patched files differ from plain.ogv only in the Theora info header
(and the page checksum), so they show exactly which field a reader honours.

Regenerate: /usr/bin/python3 tools/make_video_fixtures.py
Needs: ffmpeg with libtheora (Debian's ffmpeg), python3-pil.
The output is committed, so test machines need neither.
"""
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parent))
import look  # noqa: E402

OUT = look.ROOT / "tests" / "fixtures" / "video"

# Quadrant colours of the plain movie: frame k puts COLOURS[(q + k) % 6] into
# quadrant q (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right).
COLOURS = [look.JADE, look.LACQUER, look.IVORY, look.TEAK, look.GOLD, look.JADE_DARK]
PLAIN_W, PLAIN_H, PLAIN_FRAMES = 20, 12, 6

# Alpha movie: frame k's colour half is ALPHA_COLOURS[k] on the left and
# ALPHA_COLOURS[k + 1] on the right; the alpha half's quadrants are ALPHA_GREYS.
ALPHA_COLOURS = [look.JADE, look.LACQUER, look.GOLD, look.TEAK, look.IVORY]
ALPHA_GREYS = [255, 0, 128, 200]
ALPHA_W, ALPHA_H, ALPHA_FRAMES = 32, 16, 4

FPS = 10


def plain_frame(k):
    img = Image.new("RGB", (PLAIN_W, PLAIN_H))
    hw, hh = PLAIN_W // 2, PLAIN_H // 2
    for q, (x, y) in enumerate([(0, 0), (hw, 0), (0, hh), (hw, hh)]):
        img.paste(COLOURS[(q + k) % len(COLOURS)], (x, y, x + hw, y + hh))
    return img


def alpha_frame(k):
    img = Image.new("RGB", (ALPHA_W, ALPHA_H))
    half = ALPHA_W // 2
    img.paste(ALPHA_COLOURS[k], (0, 0, half // 2, ALPHA_H))
    img.paste(ALPHA_COLOURS[k + 1], (half // 2, 0, half, ALPHA_H))
    qw, qh = half // 2, ALPHA_H // 2
    for q, (x, y) in enumerate([(0, 0), (qw, 0), (0, qh), (qw, qh)]):
        g = ALPHA_GREYS[q]
        img.paste((g, g, g), (half + x, y, half + x + qw, y + qh))
    return img


def encode(frames, out, sound=False):
    with tempfile.TemporaryDirectory() as tmp:
        for i, img in enumerate(frames):
            img.save(Path(tmp) / f"f{i:02d}.png")
        audio_in, audio_out = [], []
        if sound:
            duration = len(frames) / FPS
            audio_in = ["-f", "lavfi", "-i",
                        f"sine=frequency=440:sample_rate=8000:duration={duration}"]
            audio_out = ["-c:a", "libvorbis", "-q:a", "0", "-ac", "1"]
        subprocess.run(
            ["ffmpeg", "-loglevel", "error", "-y", "-framerate", str(FPS),
             "-i", str(Path(tmp) / "f%02d.png"), *audio_in, *audio_out,
             "-c:v", "libtheora", "-q:v", "10", "-pix_fmt", "yuv420p",
             "-g", "4", "-map_metadata", "-1", "-fflags", "+bitexact",
             "-flags:v", "+bitexact", str(out)],
            check=True)


# Ogg page checksum: CRC-32, polynomial 0x04C11DB7, no reflection, zero start.
def ogg_crc(data):
    crc = 0
    for b in data:
        crc ^= b << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc


def patch_info_header(src, dst, patch):
    """Rewrites the Theora info header (the first page's only packet)."""
    data = bytearray(src.read_bytes())
    assert data[:4] == b"OggS"
    segments = data[26]
    body = 27 + segments
    assert data[body:body + 7] == b"\x80theora"
    info = body + 7
    patch(data, info)
    data[22:26] = b"\0\0\0\0"
    page_len = body + sum(data[27:27 + segments])
    struct.pack_into("<I", data, 22, ogg_crc(data[:page_len]))
    dst.write_bytes(data)


def move_picture(data, info):
    # After the version: FMBW, FMBH (16 bits), PICW, PICH (24), PICX, PICY (8).
    fmbw, fmbh = struct.unpack_from(">HH", data, info + 3)
    frame_h = fmbh * 16
    pic_w, pic_h, pic_x, top = PLAIN_W // 2, PLAIN_H // 2, PLAIN_W // 2, PLAIN_H // 2
    data[info + 7:info + 10] = pic_w.to_bytes(3, "big")
    data[info + 10:info + 13] = pic_h.to_bytes(3, "big")
    data[info + 13] = pic_x
    # The stream counts PICY from the bottom of the coded frame.
    data[info + 14] = frame_h - pic_h - top


def zero_fps(data, info):
    struct.pack_into(">I", data, info + 15, 0)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    encode([plain_frame(k) for k in range(PLAIN_FRAMES)], OUT / "plain.ogv")
    encode([alpha_frame(k) for k in range(ALPHA_FRAMES)], OUT / "alpha.ogv")
    encode([plain_frame(k) for k in range(PLAIN_FRAMES)], OUT / "sound.ogv", sound=True)
    patch_info_header(OUT / "plain.ogv", OUT / "offset.ogv", move_picture)
    patch_info_header(OUT / "plain.ogv", OUT / "zerofps.ogv", zero_fps)
    for name in ("plain.ogv", "alpha.ogv", "offset.ogv", "zerofps.ogv", "sound.ogv"):
        print(name, (OUT / name).stat().st_size, "bytes")


if __name__ == "__main__":
    main()
