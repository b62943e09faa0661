"""The steps that turn recipes into sound files, each one run of espeak-ng, sox or lame.

Intermediate files are 24-bit WAV at the settings' rate, mono except the music's master.
Every step writes only its own output file, so steps of different sounds run in parallel.
sox runs in repeatable mode (-R): noise and dither come out the same on every build.
"""

import dataclasses
import json
import math
import os
import re
import shlex
import shutil
import subprocess
import sys
from typing import Iterable, List, Optional, Sequence, Tuple

from level import Level
from recipes import Note, Settings, Track

# Each note is made this far below full scale, so that many overlapping notes and the
# chain's reverb never clip before the level is set at the end.
NOTE_HEADROOM_DB = 20.0
# Seconds rendered past the end of a loop; folded back onto its start.
LOOP_TAIL = 6.0
# Fades at the very ends of a loop, seconds: no click even where a player leaves a gap.
LOOP_EDGE = 0.005
# A bed cut to the end of its line fades out over this long, seconds.
FIT_FADE = 0.4

LEVEL_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "level.py")
# What lame takes off the level below 256 kbit/s, in dB: the first encoding makes up this
# much; a file still off the target is encoded again with the measured difference.
ENCODER_MAKEUP_DB = 0.45
# How far above the ceiling an MP3's peaks may end up (the encoding rings a little).
PEAK_SLACK_DB = 0.5

PACKAGES = ("espeak-ng", "sox", "libsox-fmt-mp3", "lame")
TOOLS = {
    "espeak-ng": "speaks the Vietnamese voices",
    "sox": "synthesises the effects and music, mixes and levels every sound",
    "lame": "encodes the sounds to MP3",
}


class BuildError(Exception):
    pass


def find_tools() -> dict:
    """Paths of the tools; BuildError naming every one that is missing."""
    found, missing = {}, []
    for name, why in TOOLS.items():
        path = shutil.which(name)
        if path:
            found[name] = path
        else:
            missing.append(f"{name} (it {why})")
    install = ". Install it with tools/setup.sh or: apt-get install " + " ".join(PACKAGES)
    if missing:
        raise BuildError("missing tool: " + "; ".join(missing) + install)
    # The levels are checked on the MP3 files themselves, which needs sox's MP3 reader.
    formats = subprocess.run([found["sox"], "-h"], capture_output=True, text=True).stdout
    if not re.search(r"^AUDIO FILE FORMATS:.*\bmp3\b", formats, re.M):
        raise BuildError("missing tool: sox cannot read MP3 (libsox-fmt-mp3)" + install)
    return found


def _num(value: float) -> str:
    return f"{value:.6f}".rstrip("0").rstrip(".") or "0"


class Renderer:
    def __init__(self, tools: dict, settings: Settings):
        self.tools = tools
        self.settings = settings

    def run(self, cmd: Sequence[str]) -> None:
        done = subprocess.run(list(cmd), capture_output=True)
        if done.returncode != 0:
            err = done.stderr.decode("utf-8", errors="replace").strip()
            raise BuildError(f"{os.path.basename(cmd[0])} failed ({done.returncode}): "
                             f"{' '.join(cmd)}\n{err}")

    def _sox(self, *args: str) -> List[str]:
        return [self.tools["sox"], "-R", "-V1", *args]

    def _wav(self) -> List[str]:
        return ["-r", str(self.settings.rate), "-b", "24"]

    # --- synthesis -------------------------------------------------------------------

    def samples(self, seconds: float) -> int:
        return int(round(seconds * self.settings.rate))

    def lanes(self, notes: Sequence[Note]) -> List[List[Tuple[Note, int]]]:
        """Spreads notes over lanes in which they do not overlap, each note with the
        silence (in samples) before it in its lane. A lane is then one concatenation, so
        no note file carries the silence before its start, and times stay sample-exact."""
        lanes: List[List[Tuple[Note, int]]] = []
        ends: List[int] = []
        for note in sorted(notes, key=lambda n: n.start):
            start = self.samples(note.start)
            for i, end in enumerate(ends):
                if end <= start:
                    break
            else:
                lanes.append([])
                ends.append(0)
                i = len(lanes) - 1
            lanes[i].append((note, start - ends[i]))
            ends[i] = start + self.samples(note.length)
        return lanes

    def note(self, note: Note, gap: int, out: str) -> None:
        """One note after `gap` samples of silence, mono."""
        oscillators: List[Tuple[str, Optional[str]]] = []
        if not note.pitches:
            oscillators.append((note.wave, None))
        for pitch in note.pitches:
            oscillators.append((note.wave, pitch))
            if note.detune:
                oscillators.append((note.wave, _detuned(pitch, note.detune)))
        length = f"{self.samples(note.length)}s"
        cmd = self._sox("-r", str(self.settings.rate), "-c", str(len(oscillators)), "-n",
                        "-c", "1", *self._wav(), out, "synth", length)
        for wave, pitch in oscillators:
            cmd += [wave] + ([pitch] if pitch else [])
        if len(oscillators) > 1:
            cmd += ["remix", "-"]
        if note.hp:
            cmd += ["highpass", _num(note.hp)]
        if note.lp:
            cmd += ["lowpass", _num(note.lp)]
        cmd += ["fade", note.shape, _num(note.attack), length, _num(note.release),
                "gain", _num(note.gain - NOTE_HEADROOM_DB)]
        if gap > 0:
            cmd += ["pad", f"{gap}s"]
        self.run(cmd)

    def concat(self, files: Sequence[str], out: str) -> None:
        self.run(self._sox(*files, out) if len(files) > 1 else self._sox(files[0], out))

    def mix(self, inputs: Iterable[Tuple[str, float]], out: str,
            effects: Sequence[str] = (), channels: int = 1) -> None:
        """Sums the inputs (path, gain in dB), then applies the effects."""
        inputs = list(inputs)
        if len(inputs) == 1:
            path, gain = inputs[0]
            cmd = self._sox(path, *self._wav(), "-c", str(channels), out, "gain", _num(gain))
        else:
            cmd = self._sox("-m")
            for path, gain in inputs:
                cmd += ["-v", _num(10.0 ** (gain / 20.0)), path]
            cmd += [*self._wav(), "-c", str(channels), out]
        self.run(cmd + list(effects))

    def track(self, track: Track, lane_files: Sequence[str], out: str,
              length: Optional[float] = None, stereo: bool = False) -> None:
        """Mixes a track's lanes and runs its chain; then brings it to `length` (or the
        track's own) and, for `stereo`, pans it by the track's pan."""
        effects = list(track.chain)
        length = length if length is not None else track.length
        if length is not None:
            total = f"{self.samples(length)}s"
            effects += ["pad", "0", total, "trim", "0", total]
        if stereo:
            # Constant-power pan, unity gain at the centre.
            angle = (max(-1.0, min(1.0, track.pan)) + 1.0) * math.pi / 4.0
            effects += ["remix", f"1v{math.cos(angle) * math.sqrt(2):.4f}",
                        f"1v{math.sin(angle) * math.sqrt(2):.4f}"]
        self.mix(((f, 0.0) for f in lane_files), out, effects, channels=2 if stereo else 1)

    def loop(self, length: float, tracks: Sequence[str], chain: Sequence[str],
             work: str, out: str) -> None:
        """Mixes the stereo tracks, runs the chain, and folds what sounds past `length`
        (the chain's reverb, notes ringing on) onto the start, so the file loops without a
        seam; the very ends get a few milliseconds of fade against a player's gap."""
        master = os.path.join(work, "master.wav")
        self.mix(((t, 0.0) for t in tracks), master, chain, channels=2)
        n = self.samples(length)
        edge = self.samples(LOOP_EDGE)
        part = f"|{shlex.quote(self.tools['sox'])} {shlex.quote(master)} -p trim"
        self.run(self._sox("-m", "-v", "1", f"{part} 0 {n}s", "-v", "1", f"{part} {n}s",
                           *self._wav(), out, "trim", "0", f"{n}s",
                           "fade", "h", f"{edge}s", f"{n}s", f"{edge}s"))

    # --- voices ----------------------------------------------------------------------

    def speak(self, text: str, work: str, out: str, delay: float = 0.0) -> None:
        """The line spoken, its own silences trimmed to the settings' lead and tail; `delay`
        seconds more before it."""
        s = self.settings
        raw = os.path.join(work, os.path.basename(out) + ".espeak.wav")
        self.run([self.tools["espeak-ng"], "-v", s.voice, "-s", str(s.speed),
                  "-p", str(s.pitch), "-w", raw, text])
        trim = ["silence", "1", "0.01", "-50d"]
        self.run(self._sox(raw, "-c", "1", *self._wav(), out, "highpass", "60",
                           *trim, "reverse", *trim, "reverse",
                           "pad", _num(s.lead + delay), _num(s.tail)))

    def fit(self, bed: str, seconds: float, out: str) -> None:
        """The bed cut to `seconds`, fading out over its last FIT_FADE seconds."""
        n = self.samples(seconds)
        fade = self.samples(min(FIT_FADE, seconds / 2))
        self.run(self._sox(bed, out, "trim", "0", f"{n}s", "fade", "q", "0", f"{n}s", f"{fade}s"))

    # --- level and encoding ----------------------------------------------------------

    def level(self, path: str) -> Level:
        """Measured in a process of its own: the sums are Python, and threads share one
        interpreter lock."""
        done = subprocess.run([sys.executable, LEVEL_SCRIPT, path, str(self.settings.gate),
                               self.tools["sox"]], capture_output=True, text=True)
        if done.returncode != 0:
            raise BuildError(f"cannot measure {path}: {done.stderr.strip()}")
        return Level(**json.loads(done.stdout))

    def normalise(self, src: str, out: str, bits: int = 24,
                  measured: Optional[Level] = None) -> Level:
        """Brings the gated RMS level to the target, peaks at most at the ceiling. A plain
        gain when the peaks allow it (the result is then known without measuring);
        otherwise a limiter, which leaves the file a little low, so a second pass makes up
        what is left."""
        s = self.settings
        lvl = measured or self.level(src)
        if not math.isfinite(lvl.rms):
            raise BuildError(f"{src}: silent, nothing to level")
        gain = s.target - lvl.rms
        fmt = ["-r", str(s.rate), "-b", str(bits)]
        if lvl.peak + gain <= s.ceiling:
            self.run(self._sox(src, *fmt, out, "gain", _num(gain)))
            return dataclasses.replace(lvl, rms=s.target, peak=lvl.peak + gain)
        current = src
        for attempt in range(2):
            dst = f"{out}.pass{attempt}.wav"
            # Raise so the ceiling sits at full scale, limit there, then lower to the ceiling.
            self.run(self._sox(current, *fmt, dst,
                               "gain", "-l", _num(gain - s.ceiling), "gain", _num(s.ceiling)))
            current = dst
            lvl = self.level(current)
            gain = s.target - lvl.rms
            if abs(gain) < 0.2:
                break
        os.replace(current, out)
        return lvl

    def encode(self, wav: str, channels: int, out: str) -> Level:
        """MP3 at the constant bit rate of the settings. The encoder takes a few tenths of a
        dB off, so the MP3 itself is measured and, while it is off the target, encoded again
        scaled by the difference. Written next to `out` and moved over it, so an
        interrupted build never leaves half a file. Returns the MP3's level."""
        s = self.settings
        kbps = s.stereo_kbps if channels == 2 else s.mono_kbps
        os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
        tmp = os.path.join(os.path.dirname(out), "." + os.path.basename(out) + ".part.mp3")
        cmd = [self.tools["lame"], "--quiet", "--noreplaygain",
               "-m", "j" if channels == 2 else "m", "-b", str(kbps)]

        def encode_with(makeup: float) -> Level:
            self.run(cmd + ["--scale", f"{10.0 ** (makeup / 20.0):.4f}", wav, tmp])
            return self.level(tmp)

        try:
            makeup, safe = ENCODER_MAKEUP_DB, 0.0  # `safe` kept the peaks within bounds
            for _ in range(3):
                lvl = encode_with(makeup)
                if lvl.peak > s.ceiling + PEAK_SLACK_DB:
                    # Never buy loudness with clipping: go back to the last safe scale.
                    lvl = encode_with(safe)
                    break
                safe = makeup
                if abs(s.target - lvl.rms) <= 0.1:
                    break
                makeup += s.target - lvl.rms
            if abs(s.target - lvl.rms) > s.tolerance or lvl.peak > s.ceiling + PEAK_SLACK_DB:
                raise BuildError(
                    f"{out}: reaches {lvl.rms:.1f} dB with peaks at {lvl.peak:.1f} dBFS, not the "
                    f"target {s.target:g} dB with peaks under {s.ceiling:g} dBFS: its peaks stand "
                    "too far above its level; soften the loudest moment of its recipe")
            os.replace(tmp, out)
        finally:
            if os.path.exists(tmp):
                os.remove(tmp)
        return lvl


def _detuned(pitch: str, cents: float) -> str:
    factor = 2.0 ** (cents / 1200.0)
    for sweep in "/-":
        if sweep in pitch:
            return sweep.join(f"{float(p) * factor:.3f}" for p in pitch.split(sweep))
    return f"{float(pitch) * factor:.3f}"
