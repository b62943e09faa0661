"""Loudness of a sound file, as every sound of the game is matched by it.

The level is the RMS of the sounding part, weighted as the ear hears it: the file is
filtered (WEIGHTING) and cut into 50 ms blocks; blocks below FLOOR are left out (silence),
and so are blocks more than `gate` dB below the mean of the rest (the pauses of a ring-back
tone or between words). The gate is relative, so the level of a file changes exactly as
its gain does. The mean power of the blocks kept is given in dB relative to a full-scale
square wave (a full-scale 100 Hz sine, which the weighting leaves as it is, measures -3).
The peak is the largest sample of the unfiltered file, in dBFS.
"""

import array
import dataclasses
import math
import re
import subprocess
import sys
from typing import Tuple

BLOCK_SECONDS = 0.05
FLOOR = -70.0  # dB; quieter blocks count as silence
# The ear's weighting, close to that of broadcast loudness meters: low rumble counts less,
# the presence range above 1.7 kHz a little more. Without it a deep thump would measure as
# loud as a voice and end up far too quiet on a phone's speaker.
WEIGHTING = ("highpass", "38", "treble", "4", "1681")
FULL_SCALE = 32768.0


@dataclasses.dataclass(frozen=True)
class Level:
    rms: float  # dB, gated
    peak: float  # dBFS
    seconds: float
    active: float  # fraction of blocks counted


def _db(power: float) -> float:
    return 10.0 * math.log10(power) if power > 0 else -math.inf


def gated_rms(samples: "array.array", rate: int, channels: int,
              gate: float) -> Tuple[float, float]:
    """(level in dB, fraction of blocks counted) of interleaved 16-bit samples; `gate` is
    relative (negative dB)."""
    block = max(1, int(rate * BLOCK_SECONDS)) * channels
    powers = []
    for i in range(0, len(samples), block):
        b = samples[i:i + block]
        # hypot squares and sums in C: several times faster than a Python loop.
        powers.append(math.hypot(*b) ** 2 / (len(b) * FULL_SCALE * FULL_SCALE))
    sounding = [p for p in powers if _db(p) >= FLOOR]
    if not sounding:
        return -math.inf, 0.0
    threshold = _db(sum(sounding) / len(sounding)) + gate
    kept = [p for p in sounding if _db(p) >= threshold]
    return (_db(sum(kept) / len(kept)) if kept else -math.inf,
            len(kept) / len(powers) if powers else 0.0)


def measure(path: str, gate: float, sox: str = "sox") -> Level:
    """Decodes any file sox reads (WAV, MP3) and measures it."""
    info = subprocess.run([sox, "--i", path], capture_output=True, text=True)
    if info.returncode != 0:
        raise RuntimeError(f"sox cannot read {path}: {info.stderr.strip()}")
    rate = channels = 0
    for line in info.stdout.splitlines():
        key, _, value = line.partition(":")
        if key.strip() == "Sample Rate":
            rate = int(float(value))
        elif key.strip() == "Channels":
            channels = int(value)
    # No dither (-D): the same file always measures the same. The stats effect passes the
    # samples through and reports the peak on stderr; the weighting filters after it shape
    # only what the RMS is taken of.
    raw = subprocess.run([sox, "-D", "-V2", path, "-t", "raw", "-e", "signed-integer", "-b", "16",
                          "-L", "-", "stats", *WEIGHTING], capture_output=True)
    if raw.returncode != 0 or not rate or not channels:
        raise RuntimeError(f"sox cannot decode {path}: {raw.stderr.decode(errors='replace')}")
    peak = _PEAK.search(raw.stderr.decode(errors="replace"))
    samples = array.array("h")
    samples.frombytes(raw.stdout[:len(raw.stdout) // 2 * 2])
    if sys.byteorder != "little":
        samples.byteswap()
    rms, active = gated_rms(samples, rate, channels, gate)
    return Level(rms=rms, peak=float(peak.group(1)) if peak else -math.inf,
                 seconds=len(samples) / channels / rate, active=active)


_PEAK = re.compile(r"^Pk lev dB\s+(-?[\d.]+|-inf)", re.M)


def main(argv) -> int:
    """level.py FILE GATE: prints the level as JSON. The build measures in a process of its
    own so that measurements of many files run on all cores."""
    import json
    try:
        lvl = measure(argv[0], float(argv[1]), argv[2] if len(argv) > 2 else "sox")
    except (RuntimeError, IndexError, ValueError) as e:
        print(e, file=sys.stderr)
        return 1
    print(json.dumps(dataclasses.asdict(lvl)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
