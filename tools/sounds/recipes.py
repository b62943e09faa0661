"""Reads the sound recipes of assets/sounds/ into plain values the renderer works from.

Files read: sounds.ini (shared settings), voices.tsv (spoken lines), effects.ini (synthesised
effects and beds) and music.ini (the background theme). Nothing here runs a tool; every
malformed line raises RecipeError naming the file and the line.
"""

import configparser
import dataclasses
import math
import os
import re
from typing import Dict, List, Optional, Tuple

WAVES = ("sine", "square", "triangle", "sawtooth", "trapezium", "exp", "pluck")
NOISES = ("whitenoise", "pinknoise", "brownnoise")
SHAPES = ("q", "h", "t", "l", "p")


class RecipeError(Exception):
    pass


@dataclasses.dataclass(frozen=True)
class Settings:
    voice: str
    speed: int
    pitch: int
    lead: float  # seconds of silence kept before a spoken line
    tail: float  # and after it
    target: float  # gated RMS level every file is brought to, dB
    gate: float  # blocks this far (dB, negative) below the mean are not counted
    ceiling: float  # peak limit, dBFS
    tolerance: float  # dB a finished file may sit from the target
    rate: int
    mono_kbps: int
    stereo_kbps: int


@dataclasses.dataclass(frozen=True)
class Note:
    start: float  # seconds from the start of its sound
    length: float  # seconds, fades included
    wave: str
    pitches: Tuple[str, ...]  # sox synth frequencies ("440", "200/2000"); empty for noise
    attack: float = 0.005
    release: float = 0.05
    shape: str = "q"
    gain: float = 0.0
    hp: Optional[float] = None
    lp: Optional[float] = None
    detune: float = 0.0  # cents of a second oscillator per pitch; 0 for none


@dataclasses.dataclass(frozen=True)
class Track:
    """Notes mixed on one time line, then the chain; mono."""
    notes: Tuple[Note, ...]
    chain: Tuple[str, ...] = ()
    length: Optional[float] = None  # total seconds; None: as long as the notes
    pan: float = 0.0  # -1 left .. 1 right, used when the track is mixed into stereo


@dataclasses.dataclass(frozen=True)
class Effect:
    name: str
    track: Track
    file: Optional[str] = None  # set when the effect is a file of the game on its own
    voice_at: float = 0.0  # as a bed: when the line starts
    level: float = -10.0  # as a bed: loudness relative to the line, dB
    fit: bool = False  # as a bed: cut to the line's end


@dataclasses.dataclass(frozen=True)
class Voice:
    file: str
    text: str
    bed: Optional[str]  # effect name, or None


@dataclasses.dataclass(frozen=True)
class Music:
    file: str
    length: float  # seconds; the loop point
    tracks: Tuple[Track, ...]
    chain: Tuple[str, ...]


@dataclasses.dataclass(frozen=True)
class Recipes:
    settings: Settings
    voices: Tuple[Voice, ...]
    effects: Dict[str, Effect]
    music: Tuple[Music, ...]

    def outputs(self) -> List[str]:
        """Every file the recipes make, relative to the resources folder."""
        files = [v.file for v in self.voices]
        files += [e.file for e in self.effects.values() if e.file]
        files += [m.file for m in self.music]
        return files


_NOTE = re.compile(r"^([A-Ga-g])([#b]?)(-?\d)$")
_SEMITONES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_frequency(name: str) -> float:
    """Hz of a note name (A4 = 440, C#5, Bb3) or of a plain number."""
    m = _NOTE.match(name)
    if not m:
        try:
            hz = float(name)
        except ValueError:
            raise RecipeError(f"not a note name or frequency: {name!r}") from None
        if hz <= 0:
            raise RecipeError(f"frequency must be positive: {name!r}")
        return hz
    letter, accidental, octave = m.group(1).upper(), m.group(2), int(m.group(3))
    semis = _SEMITONES[letter] + {"#": 1, "b": -1, "": 0}[accidental] + 12 * (octave - 4)
    return 440.0 * math.pow(2.0, semis / 12.0)


def transpose(hz: float, octaves: int) -> float:
    return hz * (2.0 ** octaves)


def _hz(value: float) -> str:
    return f"{value:.3f}".rstrip("0").rstrip(".")


def _pitch(token: str, wave: str) -> str:
    """One chord member of a recipe as a sox synth frequency; "a~b" is an exponential sweep.
    sox's smooth exponential sweep ("/") is right only for sine: with other waves a falling
    sweep comes out as a near-constant offset, so those take its stepped form ("-")."""
    if "~" in token:
        lo, hi = token.split("~", 1)
        sweep = "/" if wave == "sine" else "-"
        return f"{_hz(note_frequency(lo))}{sweep}{_hz(note_frequency(hi))}"
    return _hz(note_frequency(token))


def _float(where: str, key: str, text: str) -> float:
    try:
        return float(text)
    except ValueError:
        raise RecipeError(f"{where}: {key} must be a number, got {text!r}") from None


def _read_ini(path: str) -> configparser.ConfigParser:
    parser = configparser.ConfigParser(inline_comment_prefixes=("#",), interpolation=None)
    try:
        with open(path, encoding="utf-8") as f:
            parser.read_file(f)
    except (OSError, configparser.Error) as e:
        raise RecipeError(f"{path}: {e}") from None
    return parser


def read_settings(path: str) -> Settings:
    ini = _read_ini(path)
    try:
        v, lv, mp3 = ini["voice"], ini["level"], ini["mp3"]
        return Settings(
            voice=v["voice"], speed=int(v["speed"]), pitch=int(v["pitch"]),
            lead=float(v["lead"]), tail=float(v["tail"]),
            target=float(lv["target"]), gate=float(lv["gate"]),
            ceiling=float(lv["ceiling"]), tolerance=float(lv["tolerance"]),
            rate=int(mp3["rate"]), mono_kbps=int(mp3["mono_kbps"]),
            stereo_kbps=int(mp3["stereo_kbps"]))
    except (KeyError, ValueError) as e:
        raise RecipeError(f"{path}: missing or bad setting: {e}") from None


def _note_options(where: str, tokens: List[str]) -> dict:
    options = {}
    for tok in tokens:
        key, sep, value = tok.partition("=")
        if not sep:
            raise RecipeError(f"{where}: expected option=value, got {tok!r}")
        if key == "shape":
            if value not in SHAPES:
                raise RecipeError(f"{where}: shape must be one of {' '.join(SHAPES)}")
            options["shape"] = value
        elif key in ("attack", "release", "gain", "hp", "lp"):
            options[key] = _float(where, key, value)
        else:
            raise RecipeError(f"{where}: unknown option {key!r}")
    return options


def parse_note(where: str, line: str) -> Note:
    tokens = line.split()
    if len(tokens) < 4:
        raise RecipeError(f"{where}: a note is START LENGTH WAVE PITCH [options], got {line!r}")
    start, length = _float(where, "start", tokens[0]), _float(where, "length", tokens[1])
    wave = tokens[2]
    if length <= 0 or start < 0:
        raise RecipeError(f"{where}: start must be >= 0 and length > 0")
    if wave in NOISES:
        if tokens[3] != "-":
            raise RecipeError(f"{where}: noise takes no pitch; write '-'")
        pitches: Tuple[str, ...] = ()
    elif wave in WAVES:
        try:
            pitches = tuple(_pitch(p, wave) for p in tokens[3].split("+"))
        except RecipeError as e:
            raise RecipeError(f"{where}: {e}") from None
    else:
        raise RecipeError(f"{where}: unknown wave {wave!r}")
    return Note(start=start, length=length, wave=wave, pitches=pitches,
                **_note_options(where, tokens[4:]))


def _chain(text: str) -> Tuple[str, ...]:
    return tuple(text.split())


def read_effects(path: str) -> Dict[str, Effect]:
    ini = _read_ini(path)
    effects = {}
    for name in ini.sections():
        sec = ini[name]
        where = f"{path} [{name}]"
        lines = [l for l in sec.get("notes", "").splitlines() if l.strip()]
        if not lines:
            raise RecipeError(f"{where}: no notes")
        notes = tuple(parse_note(f"{where} note {i + 1}", l) for i, l in enumerate(lines))
        length = _float(where, "length", sec["length"]) if "length" in sec else None
        effects[name] = Effect(
            name=name,
            track=Track(notes=notes, chain=_chain(sec.get("chain", "")), length=length),
            file=sec.get("file") or None,
            voice_at=_float(where, "voice_at", sec.get("voice_at", "0")),
            level=_float(where, "level", sec.get("level", "-10")),
            fit=sec.getboolean("fit", fallback=False))
    return effects


def read_voices(path: str, effects: Dict[str, Effect]) -> Tuple[Voice, ...]:
    voices = []
    try:
        with open(path, encoding="utf-8") as f:
            rows = f.read().splitlines()
    except OSError as e:
        raise RecipeError(f"{path}: {e}") from None
    for number, row in enumerate(rows, 1):
        if not row.strip() or row.lstrip().startswith("#"):
            continue
        cols = [c.strip() for c in row.split("\t")]
        where = f"{path}:{number}"
        if len(cols) < 2 or len(cols) > 3 or not cols[0] or not cols[1]:
            raise RecipeError(f"{where}: expected file<TAB>text[<TAB>bed], got {row!r}")
        bed = cols[2] if len(cols) == 3 and cols[2] else None
        if bed is not None and bed not in effects:
            raise RecipeError(f"{where}: no effect named {bed!r} in effects.ini")
        voices.append(Voice(file=cols[0], text=cols[1], bed=bed))
    return tuple(voices)


def _parse_chords(where: str, text: str) -> List[List[float]]:
    chords = []
    for line in (l for l in text.splitlines() if l.strip()):
        bass, bar, upper = line.partition("|")
        if not bar or len(bass.split()) != 1 or not upper.split():
            raise RecipeError(f"{where}: a chord is BASS | NOTES..., got {line!r}")
        try:
            chords.append([note_frequency(n) for n in bass.split() + upper.split()])
        except RecipeError as e:
            raise RecipeError(f"{where}: {e}") from None
    if not chords:
        raise RecipeError(f"{where}: no chords")
    return chords


def _parse_pattern(where: str, text: str, notes_in_chord: int) -> List[Optional[List[int]]]:
    """One entry a step: the chord note numbers sounding from it, [] for a hold, None a rest."""
    steps: List[Optional[List[int]]] = []
    for tok in text.split():
        if tok == ".":
            steps.append(None)
        elif tok == "-":
            if not steps or steps[-1] is None:
                raise RecipeError(f"{where}: '-' must follow a note")
            steps.append([])
        else:
            try:
                numbers = [int(n) for n in tok.split("+")]
            except ValueError:
                raise RecipeError(f"{where}: bad step {tok!r}") from None
            if any(n < 0 or n >= notes_in_chord for n in numbers):
                raise RecipeError(f"{where}: step {tok!r} names a note the chords lack")
            steps.append(numbers)
    if not steps:
        raise RecipeError(f"{where}: empty pattern")
    return steps


def _layer_track(where: str, sec, chords, chord_seconds: float, passes: int) -> Track:
    notes_in_chord = min(len(c) for c in chords)
    steps = _parse_pattern(where, sec.get("pattern", ""), notes_in_chord)
    wave = sec.get("wave", "sine")
    if wave not in WAVES:
        raise RecipeError(f"{where}: unknown wave {wave!r}")
    octave = int(sec.get("octave", "0"))
    attack = _float(where, "attack", sec.get("attack", "0.005"))
    release = _float(where, "release", sec.get("release", "0.05"))
    ring = _float(where, "ring", sec.get("ring", "0"))
    shape = sec.get("shape", "q")
    if shape not in SHAPES:
        raise RecipeError(f"{where}: shape must be one of {' '.join(SHAPES)}")
    plays = ([int(p) for p in sec["passes"].split()] if "passes" in sec
             else list(range(1, passes + 1)))
    step_seconds = chord_seconds / len(steps)
    notes = []
    for p in plays:
        for c, chord in enumerate(chords):
            chord_start = ((p - 1) * len(chords) + c) * chord_seconds
            for i, step in enumerate(steps):
                if not step:
                    continue
                held = 1
                while i + held < len(steps) and steps[i + held] == []:
                    held += 1
                length = held * step_seconds + ring
                notes.append(Note(
                    start=round(chord_start + i * step_seconds, 6), length=round(length, 6),
                    wave=wave,
                    pitches=tuple(_hz(transpose(chord[n], octave)) for n in step),
                    attack=min(attack, length / 2),
                    release=min(release, length - min(attack, length / 2)),
                    shape=shape, gain=_float(where, "gain", sec.get("gain", "0")),
                    detune=_float(where, "detune", sec.get("detune", "0"))))
    return Track(notes=tuple(notes), chain=_chain(sec.get("chain", "")),
                 pan=_float(where, "pan", sec.get("pan", "0")))


def read_music(path: str) -> Tuple[Music, ...]:
    ini = _read_ini(path)
    pieces = []
    for name in (s for s in ini.sections() if "." not in s):
        sec = ini[name]
        where = f"{path} [{name}]"
        try:
            tempo = float(sec["tempo"])
            beats = float(sec["beats_per_chord"])
            passes = int(sec["passes"])
            file = sec["file"]
        except (KeyError, ValueError) as e:
            raise RecipeError(f"{where}: missing or bad setting: {e}") from None
        chords = _parse_chords(where, sec.get("chords", ""))
        chord_seconds = beats * 60.0 / tempo
        layers = [s for s in ini.sections() if s.startswith(name + ".")]
        if not layers:
            raise RecipeError(f"{where}: no layers ([{name}.NAME] sections)")
        tracks = tuple(_layer_track(f"{path} [{s}]", ini[s], chords, chord_seconds, passes)
                       for s in layers)
        pieces.append(Music(file=file, length=passes * len(chords) * chord_seconds,
                            tracks=tracks, chain=_chain(sec.get("chain", ""))))
    return tuple(pieces)


def read_all(folder: str) -> Recipes:
    settings = read_settings(os.path.join(folder, "sounds.ini"))
    effects = read_effects(os.path.join(folder, "effects.ini"))
    voices = read_voices(os.path.join(folder, "voices.tsv"), effects)
    music = read_music(os.path.join(folder, "music.ini"))
    recipes = Recipes(settings=settings, voices=voices, effects=effects, music=music)
    seen = set()
    for f in recipes.outputs():
        if f in seen:
            raise RecipeError(f"{folder}: {f} is made by two recipes")
        if os.path.isabs(f) or ".." in f.split("/") or not f.endswith(".mp3"):
            raise RecipeError(f"{folder}: {f!r} must be a relative .mp3 path inside the resources")
        seen.add(f)
    return recipes


RECIPE_FILES = ("sounds.ini", "voices.tsv", "effects.ini", "music.ini")
