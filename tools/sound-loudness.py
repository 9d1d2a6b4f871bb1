#!/usr/bin/env python3
"""Loudness of the built sounds, as a player hears them in the game.

    tools/sound-loudness.py [SOUND_FOLDER]      (default: build/resources/sound)

sox decodes every file to mono 44.1 kHz floats; the script weighs them with
the K curve of ITU-R BS.1770 (a 38 Hz high-pass and a +4 dB shelf above
1.7 kHz, the way the ear and small speakers hear) and prints, in LUFS:

  effects: the integrated loudness (400 ms blocks, gated at -70 LUFS and
           10 LU under the ungated mean) and its distance from the median of
           all effects; each effect should sit within 1.5 LU of it.
  music:   the integrated loudness and the loudest 3 s (short-term), both
           also at the game's music volume (0.6, i.e. -4.4 dB); the gap is
           the effects' median minus the music's loudest 3 s at that volume,
           which the art direction wants at 6 dB or more; "wrap" is the
           loudness of the loop's last half second against its median one (a
           loop that dies away before its downbeat shows a deep dip).
  phone:   the integrated loudness of what a phone speaker plays (the file
           high-passed at 300 Hz, 4th order) and its distance from the median
           of all effects measured so; a sound far under it vanishes there.
  band:    the share of each effect's energy between 300 and 2,000 Hz.

Needs sox (apt-get install sox libsox-fmt-mp3) and nothing else.
"""
import array
import math
import os
import statistics
import subprocess
import sys

RATE = 44100
MUSIC = ("bg3.mp3", "bj.mp3")
MUSIC_VOLUME = 0.6


def decode(path, *effects):
    raw = subprocess.run(["sox", path, "-t", "f32", "-r", str(RATE), "-c", "1", "-", *effects],
                         check=True, capture_output=True).stdout
    samples = array.array("f")
    samples.frombytes(raw)
    return samples


def biquad(x, b0, b1, b2, a1, a2):
    y = array.array("d", bytes(8 * len(x)))
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y[i] = out
    return y


def k_weighted(x):
    # The two stages of BS.1770 for any sample rate (the published 48 kHz
    # filters re-derived from their analogue prototypes).
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / RATE)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    x = biquad(x, (vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
               2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / RATE)
    a0 = 1 + k / q + k * k
    return biquad(x, 1.0, -2.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)


def block_powers(x, seconds, hop_seconds):
    size, hop = int(seconds * RATE), int(hop_seconds * RATE)
    acc = [0.0]
    total = 0.0
    for v in x:
        total += v * v
        acc.append(total)
    powers, start = [], 0
    while True:
        end = min(len(x), start + size)
        powers.append((acc[end] - acc[start]) / size)
        if end >= len(x):
            return powers
        start += hop


def lufs(power):
    return -0.691 + 10 * math.log10(max(power, 1e-12))


def integrated(x):
    blocks = [p for p in block_powers(x, 0.4, 0.1) if lufs(p) > -70]
    if not blocks:
        return -70.0
    gate = lufs(sum(blocks) / len(blocks)) - 10
    gated = [p for p in blocks if lufs(p) > gate]
    return lufs(sum(gated) / len(gated))


def band_share(path):
    def energy(*effects):
        return sum(v * v for v in decode(path, *effects))
    whole = energy()
    return energy("sinc", "300-2000") / whole if whole > 0 else 0.0


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "build",
                                                                 "resources", "sound")
    names = sorted(n for n in os.listdir(folder) if n.endswith((".mp3", ".wav")))
    if not names:
        print(f"no sounds in {folder}", file=sys.stderr)
        return 1
    effects, phone, music = {}, {}, {}
    for name in names:
        path = os.path.join(folder, name)
        x = k_weighted(decode(path))
        if name in MUSIC:
            short = max(lufs(p) for p in block_powers(x, 3.0, 0.1))
            halves = block_powers(x, 0.5, 0.25)
            wrap = lufs(block_powers(x[-RATE // 2:], 0.5, 0.5)[0]) - lufs(statistics.median(halves))
            music[name] = (integrated(x), short, wrap)
        else:
            effects[name] = integrated(x)
            phone[name] = integrated(k_weighted(decode(path, "highpass", "300", "highpass", "300")))
    median = statistics.median(effects.values())
    phone_median = statistics.median(phone.values())
    print(f"effects: integrated LUFS and distance from the median {median:.1f}; on a phone speaker and distance"
          f" from that median {phone_median:.1f}; 300-2000 Hz energy share")
    for name, level in effects.items():
        share = band_share(os.path.join(folder, name))
        flag = "  <-- off by more than 1.5 LU" if abs(level - median) > 1.5 else ""
        if phone[name] - phone_median < -6:
            flag += "  <-- faint on a phone"
        print(f"  {name:26s} {level:6.1f} {level - median:+5.1f}   phone {phone[name]:6.1f} {phone[name] - phone_median:+5.1f}"
              f"   band {100 * share:5.1f} %{flag}")
    volume_db = 20 * math.log10(MUSIC_VOLUME)
    print(f"music (integrated and loudest 3 s; at the game's music volume {MUSIC_VOLUME} = {volume_db:.1f} dB)")
    for name, (whole, short, wrap) in music.items():
        gap = median - (short + volume_db)
        print(f"  {name:26s} {whole:6.1f} / {short:6.1f}  in game {whole + volume_db:6.1f} / {short + volume_db:6.1f}"
              f"  under the effects by {gap:4.1f} dB   wrap {wrap:+5.1f} LU")
    return 0


if __name__ == "__main__":
    sys.exit(main())
