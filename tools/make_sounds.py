"""Synthesises the game's sounds and music and writes assets/sounds.xml.

Every sound is made here from sine partials, filtered noise and simple
envelopes; the music is generated from a fixed seed over a pentatonic scale, so
a rerun gives the same notes. Output: mono 22,050 Hz Ogg Vorbis at a low
quality setting, to keep the data small.

Regenerate:  /usr/bin/python3 tools/make_sounds.py
Needs:       python3-numpy, vorbis-tools (oggenc).
"""
import subprocess
import tempfile
import wave
from pathlib import Path

import numpy as np

from look import ASSETS

RATE = 22050
SOUND_DIR = ASSETS / "sounds"
MUSIC_DIR = ASSETS / "music"


# --- building blocks -------------------------------------------------------

def seconds(n):
    return np.arange(int(n * RATE)) / RATE


def envelope(length, attack=0.005, release=None, curve=4.0):
    """Fast attack, exponential-ish decay to silence over the whole length."""
    t = seconds(length)
    env = np.exp(-curve * t / length)
    a = max(1, int(attack * RATE))
    env[:a] *= np.linspace(0.0, 1.0, a)
    r = int((release if release is not None else min(0.02, length / 4)) * RATE)
    if r > 0:
        env[-r:] *= np.linspace(1.0, 0.0, r)
    return env


def tone(freq, length, partials=((1, 1.0),), curve=4.0, attack=0.005, detune=0.0):
    t = seconds(length)
    out = np.zeros_like(t)
    for mult, amp in partials:
        f = freq * mult * (1 + detune)
        out += amp * np.sin(2 * np.pi * f * t)
    return out * envelope(length, attack=attack, curve=curve)


def glide(f0, f1, length, curve=3.0, partials=((1, 1.0),)):
    t = seconds(length)
    freq = f0 * (f1 / f0) ** (t / length)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    out = np.zeros_like(t)
    for mult, amp in partials:
        out += amp * np.sin(mult * phase)
    return out * envelope(length, curve=curve)


def noise(length, seed, smooth=1):
    rng = np.random.default_rng(seed)
    n = rng.uniform(-1, 1, int(length * RATE))
    if smooth > 1:
        n = np.convolve(n, np.ones(smooth) / smooth, mode="same")
    return n


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff in Hz (scalar or per-sample array)."""
    cutoff = np.broadcast_to(np.asarray(cutoff, dtype=float), x.shape)
    alpha = 1 - np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i, (v, a) in enumerate(zip(x, alpha)):
        acc += a * (v - acc)
        y[i] = acc
    return y


def mix(length, *parts):
    """parts: (start seconds, signal) pairs placed on one track."""
    out = np.zeros(int(length * RATE))
    for start, sig in parts:
        s = int(start * RATE)
        e = min(len(out), s + len(sig))
        out[s:e] += sig[: e - s]
    return out


def normalise(x, peak=0.7):
    m = np.max(np.abs(x))
    return x if m == 0 else x * (peak / m)


BELL = ((1, 1.0), (2.76, 0.35), (5.4, 0.12), (8.9, 0.05))
MARIMBA = ((1, 1.0), (4.0, 0.25), (9.2, 0.06))
WARM = ((1, 1.0), (2, 0.3), (3, 0.12))


def note(n):
    """Frequency of MIDI note n."""
    return 440.0 * 2 ** ((n - 69) / 12)


# --- the interface and board sounds -----------------------------------------

def wood_click(freq, length, seed, bright=3000):
    body = tone(freq, length, MARIMBA, curve=9)
    tick = lowpass(noise(0.012, seed), bright) * envelope(0.012, curve=6)
    return mix(length, (0, body * 0.8), (0, tick * 0.6))


def arpeggio(notes, step, length, partials=BELL, curve=5, each=0.5):
    return mix(length, *[(i * step, tone(note(n), each, partials, curve=curve)) for i, n in enumerate(notes)])


def whoosh(length, f0, f1, seed):
    n = noise(length, seed)
    sweep = np.geomspace(f0, f1, len(n))
    shaped = lowpass(n, sweep)
    t = seconds(length)
    env = np.sin(np.pi * t / length) ** 2
    return shaped * env


def make_sounds():
    s = {}
    s["btnmouseenter"] = tone(note(91), 0.05, ((1, 1.0), (2, 0.2)), curve=8) * 0.5
    s["btnmousedown"] = wood_click(note(67), 0.09, 1)
    s["flywindow"] = whoosh(0.45, 300, 2400, 2)
    s["selectcoll"] = wood_click(note(74), 0.12, 3, bright=4000)
    s["removecoll"] = arpeggio([79, 86], 0.07, 0.45, curve=6, each=0.38)
    s["collappear"] = mix(0.5, (0, glide(500, 1400, 0.45, curve=2.5, partials=BELL) * 0.6),
                          (0.05, whoosh(0.4, 1500, 5000, 4) * 0.3))
    s["swap"] = mix(0.4, (0, glide(600, 900, 0.18, partials=WARM)), (0.16, glide(900, 600, 0.2, partials=WARM)))
    s["change"] = arpeggio([84, 88, 91], 0.05, 0.5, curve=6, each=0.35)
    s["remover"] = mix(0.6, (0, tone(note(43), 0.35, WARM, curve=6)), (0.08, tone(note(79), 0.5, BELL, curve=5) * 0.6))
    s["swapbonus"] = arpeggio([72, 76, 79, 84, 88], 0.06, 0.75, curve=5, each=0.4)
    s["changebonus"] = arpeggio([74, 78, 81, 86, 90], 0.06, 0.75, curve=5, each=0.4)
    s["hint"] = mix(0.6, (0, tone(note(88), 0.55, BELL, curve=5)), (0.12, tone(note(93), 0.45, BELL, curve=6) * 0.5))
    s["shuffle"] = mix(0.8, *[(0.05 * i + 0.01 * (i % 3), wood_click(note(60 + (i * 7) % 17), 0.08, 10 + i) * 0.7)
                              for i in range(14)])
    s["undo"] = glide(900, 500, 0.25, curve=3, partials=WARM)
    s["nomoremoves"] = arpeggio([64, 60], 0.25, 0.9, partials=WARM, curve=4, each=0.6)
    s["levelcomplete"] = mix(1.6, (0, arpeggio([67, 72, 76, 79], 0.12, 0.8, curve=5, each=0.5)),
                             (0.48, tone(note(84), 1.1, BELL, curve=3.5)),
                             (0.48, tone(note(76), 1.1, BELL, curve=3.5) * 0.5))
    s["timeup"] = mix(1.3, (0, tone(note(69), 0.6, BELL, curve=4)), (0.5, tone(note(69), 0.8, BELL, curve=4)))
    s["loselevel"] = arpeggio([69, 65, 62, 57], 0.2, 1.3, partials=WARM, curve=4, each=0.6)
    s["newpair"] = tone(note(86), 0.25, BELL, curve=6) * 0.7
    # The title: a rising bell phrase over a soft low gong, played once per run.
    s["gamename"] = mix(2.2, (0, tone(note(50), 2.0, WARM, curve=3, attack=0.02) * 0.5),
                        (0.05, arpeggio([62, 66, 69, 74, 78], 0.14, 1.6, curve=4, each=0.9)),
                        (0.75, tone(note(81), 1.4, BELL, curve=3) * 0.6))
    s["timerbonus"] = mix(0.55, (0, glide(700, 1600, 0.18, partials=WARM) * 0.6),
                          (0.16, tone(note(91), 0.38, BELL, curve=5)))
    # Scene objects: a press that needs a tool, and a tool let go.
    s["need_tool"] = mix(0.3, (0, tone(note(62), 0.12, WARM, curve=6)), (0.12, tone(note(59), 0.16, WARM, curve=6)))
    s["drop_tool"] = mix(0.3, (0, wood_click(note(55), 0.1, 21) * 0.8), (0.06, glide(500, 300, 0.2, partials=WARM) * 0.5))
    # A tip opens: two soft bell notes.
    s["tipwindow"] = mix(0.6, (0, tone(note(81), 0.4, BELL, curve=6) * 0.6), (0.1, tone(note(88), 0.45, BELL, curve=6) * 0.5))
    # An item of a find list is found: a bright rising pair over a soft click.
    s["ho_item_found"] = mix(0.7, (0, wood_click(note(72), 0.08, 31) * 0.5),
                             (0.04, tone(note(84), 0.3, BELL, curve=6) * 0.7),
                             (0.14, tone(note(91), 0.5, BELL, curve=5) * 0.6))
    # Pockets: a close-up flies open with a rising breath and a soft wooden
    # knock, closes with a falling one; the map marker chimes under the mouse.
    s["showpocket"] = mix(0.5, (0, whoosh(0.35, 400, 3000, 31) * 0.7), (0.22, wood_click(note(72), 0.2, 32) * 0.6))
    s["hidepocket"] = mix(0.5, (0, whoosh(0.35, 3000, 400, 33) * 0.7), (0.24, wood_click(note(65), 0.2, 34) * 0.5))
    s["mapmouseenter"] = tone(note(84), 0.18, BELL, curve=7) * 0.6
    # The countdown strip's clock: a tick and a tock, one second in all; it
    # is started again whenever it ends while the countdown runs.
    s["clockticking"] = mix(1.0, (0, wood_click(note(84), 0.06, 31, bright=5000) * 0.7),
                            (0.5, wood_click(note(79), 0.06, 32, bright=4000) * 0.6))
    # Puzzle pieces: a ball or tile moves, a move that cannot be made, a puzzle solved.
    s["move"] = mix(0.3, (0, wood_click(note(64), 0.08, 31, bright=2500) * 0.7),
                    (0.02, glide(420, 620, 0.2, partials=WARM) * 0.4))
    s["wrong"] = mix(0.4, (0, tone(note(52), 0.3, WARM, curve=5)), (0, tone(note(53), 0.3, WARM, curve=5) * 0.7))
    s["onwin"] = mix(1.2, (0, arpeggio([72, 76, 79, 84], 0.09, 0.7, curve=5, each=0.45)),
                     (0.36, tone(note(88), 0.8, BELL, curve=4) * 0.6))
    # A collection item is caught: a quick sparkle rising into a bright bell.
    s["collection_item_catch"] = mix(0.7, (0, arpeggio([79, 83, 86], 0.045, 0.4, curve=6, each=0.3) * 0.7),
                                     (0.14, tone(note(91), 0.5, BELL, curve=4.5) * 0.6))
    return {name: normalise(sig, 0.6) for name, sig in s.items()}


# --- music ------------------------------------------------------------------

# Major pentatonic degrees in semitones.
PENTA = [0, 2, 4, 7, 9]


def pentatonic(root, low, high):
    out = []
    for octave in range(-3, 4):
        for d in PENTA:
            n = root + 12 * octave + d
            if low <= n <= high:
                out.append(n)
    return out


def pad(freqs, length):
    """A soft sustained chord with slow swell and gentle beating."""
    t = seconds(length)
    out = np.zeros_like(t)
    for f in freqs:
        for det in (-0.002, 0.002):
            out += np.sin(2 * np.pi * f * (1 + det) * t) + 0.2 * np.sin(4 * np.pi * f * (1 + det) * t)
    swell = np.sin(np.pi * np.clip(t / length, 0, 1)) ** 1.5
    return out * swell / (2 * len(freqs))


def compose(seed, root, bars, beat, chords):
    """Melody over a pad and a plucked bass; chords as semitone offsets."""
    rng = np.random.default_rng(seed)
    bar_len = 4 * beat
    length = bars * bar_len + 3.0
    scale = pentatonic(root + 12, root + 12, root + 31)
    parts = []
    idx = len(scale) // 2
    for bar in range(bars):
        chord = chords[bar % len(chords)]
        start = bar * bar_len
        parts.append((start, pad([note(root - 12 + c) for c in chord], bar_len + 1.5) * 0.5))
        parts.append((start, tone(note(root - 24 + chord[0]), bar_len * 0.9, WARM, curve=3, attack=0.02) * 0.35))
        # Phrases rest every fourth bar, so the piece breathes.
        if bar % 4 == 3:
            continue
        pos = 0.0
        while pos < 4 * beat - 1e-6:
            dur = beat * rng.choice([0.5, 1, 1, 1.5, 2])
            dur = min(dur, 4 * beat - pos)
            idx = int(np.clip(idx + rng.choice([-2, -1, -1, 0, 1, 1, 2]), 0, len(scale) - 1))
            if rng.random() > 0.15:
                parts.append((start + pos, tone(note(scale[idx]), dur + 0.6, MARIMBA, curve=3.5) * 0.3))
            pos += dur
    out = mix(length, *parts)
    t = seconds(length)
    fade = np.clip((length - t) / 3.0, 0, 1) * np.clip(t / 0.5, 0, 1)
    return normalise(out * fade, 0.5)


def make_music():
    return {
        # Menu: slow and open.
        "mainmenu": compose(11, 62, 24, 0.75, [[0, 4, 7], [9, 12, 16], [5, 9, 12], [7, 11, 14]]),
        # Board: quieter still, to play under the tiles.
        "board_river": compose(23, 57, 24, 0.7, [[0, 7, 12], [5, 9, 12], [2, 7, 9], [0, 4, 7]]),
        "board_lanterns": compose(37, 60, 24, 0.72, [[0, 4, 9], [5, 9, 12], [7, 12, 14], [0, 7, 9]]),
    }


# --- output -----------------------------------------------------------------

def write_ogg(path, signal, quality):
    path.parent.mkdir(parents=True, exist_ok=True)
    pcm = (np.clip(signal, -1, 1) * 32767).astype("<i2")
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "in.wav"
        with wave.open(str(wav), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        # A fixed serial number keeps reruns byte-for-byte the same.
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", "1", "-o", str(path), str(wav)],
                       check=True)


SOUNDS_XML_HEAD = """<?xml version="1.0" encoding="utf-8"?>
<!-- Made by tools/make_sounds.py. Groups: "music" (menu), "music1" (board),
     "sound" (interface and board), "voice" (none yet). -->
<sounds>
"""


def main():
    sounds = make_sounds()
    music = make_music()
    for name, sig in sounds.items():
        write_ogg(SOUND_DIR / f"{name}.ogg", sig, 2)
    for name, sig in music.items():
        write_ogg(MUSIC_DIR / f"{name}.ogg", sig, 0)

    lines = [SOUNDS_XML_HEAD]
    lines.append('  <music id="mainmenu" name="music/mainmenu" loop="1" volume="0.8"/>\n')
    lines.append('  <music1 id="board_river" name="music/board_river" loop="1" volume="0.7"/>\n')
    lines.append('  <music1 id="board_lanterns" name="music/board_lanterns" loop="1" volume="0.7"/>\n')
    quiet = {"btnmouseenter": 0.5, "btnmousedown": 0.8, "shuffle": 0.8}
    for name in sounds:
        vol = quiet.get(name, 1.0)
        vol_attr = f' volume="{vol}"' if vol != 1.0 else ""
        lines.append(f'  <sound id="{name}" name="sounds/{name}"{vol_attr}/>\n')
    lines.append("</sounds>\n")
    (ASSETS / "sounds.xml").write_text("".join(lines), encoding="utf-8")

    total = sum(p.stat().st_size for d in (SOUND_DIR, MUSIC_DIR) for p in d.glob("*.ogg"))
    print(f"{len(sounds)} sounds, {len(music)} music tracks, {total / 1024:.0f} KiB")


if __name__ == "__main__":
    main()
