"""The game's sounds as the build leaves them in Resources/: every name of the audio table
is there, decodes, lasts as long as its moment needs, and is as loud as the others."""

import array
import configparser
import math
import os
import statistics
import subprocess
import sys
import unittest

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                          "..", "..", ".."))
RESOURCES_DIR = os.environ.get("QUIZ_RESOURCES_DIR", "")
sys.path.insert(0, os.path.join(SOURCE_DIR, "tools", "sounds"))
import level  # noqa: E402  the meter the build levels with

# Entries 4 to 51 of the audio name table, in its order.
AUDIO_FILES = [
    "background_music.mp3", "play/ans_a.mp3", "play/ans_b.mp3", "play/ans_c.mp3",
    "play/ans_d.mp3", "play/ans_now1.mp3", "play/ans_now2.mp3", "play/call.mp3",
    "play/gofind.mp3", "play/khan_gia.mp3", "play/lose.mp3", "play/lose_a.mp3",
    "play/lose_b.mp3", "play/lose_c.mp3", "play/lose_d.mp3", "play/luatchoi.mp3",
    "play/moc1.mp3", "play/moc2.mp3", "play/moc3.mp3", "play/out_of_time.mp3",
    "play/pass14.mp3", "play/ques1.mp3", "play/ques10.mp3", "play/ques11.mp3",
    "play/ques12.mp3", "play/ques13.mp3", "play/ques14.mp3", "play/ques15.mp3",
    "play/ques2.mp3", "play/ques3.mp3", "play/ques4.mp3", "play/ques5.mp3", "play/ques6.mp3",
    "play/ques7.mp3", "play/ques8.mp3", "play/ques9.mp3", "play/ready.mp3",
    "play/ringback.mp3", "play/sound5050.mp3", "play/splashrise.mp3", "play/true_a.mp3",
    "play/true_b.mp3", "play/true_c.mp3", "play/true_c2.mp3", "play/true_d.mp3",
    "play/true_d2.mp3", "play/true_fast.mp3", "play/win.mp3",
]
EFFECTS = {"play/ringback.mp3", "play/sound5050.mp3", "play/splashrise.mp3", "play/true_fast.mp3"}
MUSIC = {"background_music.mp3"}
VOICES = [f for f in AUDIO_FILES if f not in EFFECTS | MUSIC]

# Seconds each kind of sound may last.
DURATIONS = {"voice": (0.4, 8.0), "effect": (0.3, 5.0), "ringback": (4.0, 15.0),
             "music": (60.0, 300.0)}


def kind(name):
    if name in MUSIC:
        return "music"
    if name == "play/ringback.mp3":
        return "ringback"
    return "effect" if name in EFFECTS else "voice"


def path(name):
    return os.path.join(RESOURCES_DIR, *name.split("/"))


def sox_stats(name, *effects):
    """sox's own statistics of the decoded file (first column: all channels)."""
    done = subprocess.run(["sox", path(name), "-n", *effects, "stats"],
                          capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError(f"sox cannot decode {name}: {done.stderr}")
    stats = {}
    for line in done.stderr.splitlines():
        words = line.split()
        for i, w in enumerate(words):
            try:
                stats[" ".join(words[:i])] = float(w)
                break
            except ValueError:
                continue
    return stats


def block_levels(name, seconds=0.05):
    """dB of each block of the decoded mono mix, unweighted."""
    raw = subprocess.run(["sox", path(name), "-t", "raw", "-e", "signed-integer", "-b", "16",
                          "-L", "-c", "1", "-r", "44100", "-"], capture_output=True, check=True)
    samples = array.array("h")
    samples.frombytes(raw.stdout[:len(raw.stdout) // 2 * 2])
    if sys.byteorder != "little":
        samples.byteswap()
    n = int(44100 * seconds)
    levels = []
    for i in range(0, len(samples) - n + 1, n):
        power = math.hypot(*samples[i:i + n]) ** 2 / n / 32768.0 ** 2
        levels.append(10 * math.log10(power) if power > 0 else -120.0)
    return levels


@unittest.skipUnless(RESOURCES_DIR, "run through CTest (needs the built Resources/)")
class ShippedSoundsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        ini = configparser.ConfigParser(inline_comment_prefixes=("#",))
        ini.read(os.path.join(SOURCE_DIR, "assets", "sounds", "sounds.ini"), encoding="utf-8")
        cls.target = ini.getfloat("level", "target")
        cls.tolerance = ini.getfloat("level", "tolerance")
        cls.gate = ini.getfloat("level", "gate")
        cls.ceiling = ini.getfloat("level", "ceiling")
        # Blocks of a finished file louder than this are sounding (the gate is relative).
        cls.sounding = cls.target + cls.gate
        cls.levels = {}
        missing = [f for f in AUDIO_FILES if not os.path.isfile(path(f))]
        if missing:
            raise AssertionError(f"not built in {RESOURCES_DIR}: {', '.join(missing)}")
        for f in AUDIO_FILES:
            cls.levels[f] = level.measure(path(f), cls.gate)

    def test_every_file_is_an_mp3_sox_decodes(self):
        for f in AUDIO_FILES:
            with self.subTest(f):
                info = subprocess.run(["sox", "--i", path(f)], capture_output=True, text=True)
                self.assertEqual(info.returncode, 0, info.stderr)
                self.assertIn("MPEG audio", info.stdout)
                self.assertIn("44100", info.stdout)
                stats = sox_stats(f)
                self.assertLess(abs(stats["DC offset"]), 0.01)

    def test_each_lasts_as_long_as_its_moment(self):
        for f in AUDIO_FILES:
            low, high = DURATIONS[kind(f)]
            with self.subTest(f):
                self.assertGreaterEqual(self.levels[f].seconds, low)
                self.assertLessEqual(self.levels[f].seconds, high)

    def test_loudness_is_matched(self):
        for f in AUDIO_FILES:
            lvl = self.levels[f]
            with self.subTest(f, level=round(lvl.rms, 2), peak=lvl.peak):
                self.assertLessEqual(abs(lvl.rms - self.target), self.tolerance)
                # MP3 may overshoot the ceiling a little, but never clips.
                self.assertLessEqual(lvl.peak, self.ceiling + 0.5)

    def test_no_file_is_much_louder_at_its_loudest(self):
        # Independent of the build's meter: sox's loudest 50 ms window, unweighted.
        loudest = {f: sox_stats(f)["RMS Pk dB"] for f in AUDIO_FILES}
        spread = max(loudest.values()) - min(loudest.values())
        self.assertLessEqual(spread, 9.0, sorted(loudest.items(), key=lambda kv: kv[1]))

    def test_voices_are_speech(self):
        for f in VOICES:
            with self.subTest(f):
                active = [l for l in block_levels(f) if l > self.sounding]
                # Words fill most of the line...
                self.assertGreater(len(active), 0.6 * self.levels[f].seconds / 0.05)
                # ...and their energy rises and falls syllable by syllable, unlike a tone.
                self.assertGreater(statistics.pstdev(active), 3.0)
                # Most of it lies in the band of speech.
                full = sox_stats(f, "remix", "-")["RMS lev dB"]
                band = sox_stats(f, "remix", "-", "sinc", "300-3400")["RMS lev dB"]
                self.assertGreater(band, full - 4.0)

    def test_ringback_rings_and_pauses(self):
        blocks = block_levels("play/ringback.mp3")
        on = [l > self.sounding for l in blocks]
        self.assertTrue(0.3 < sum(on) / len(on) < 0.7)
        rings = sum(1 for a, b in zip(on, on[1:]) if b and not a) + (1 if on[0] else 0)
        self.assertGreaterEqual(rings, 2)
        # The tone itself is steady while it rings.
        self.assertLess(statistics.pstdev([l for l in blocks if l > self.sounding]), 1.5)

    def test_music_loops_without_a_click_or_a_dying_end(self):
        blocks = block_levels("background_music.mp3", 0.005)
        stats = sox_stats("background_music.mp3")
        second = 200  # blocks of 5 ms
        start = 10 * math.log10(statistics.fmean(10 ** (l / 10) for l in blocks[:second]))
        end = 10 * math.log10(statistics.fmean(10 ** (l / 10) for l in blocks[-second:]))
        # The end still sounds as the start does, so the loop has no hole...
        self.assertLess(abs(start - end), 6.0)
        # ...and the very ends are faded, so no jump between them.
        self.assertLess(blocks[-1], stats["RMS lev dB"] - 6.0)
        first_sounding = next(l for l in blocks if l > -90.0)  # after the encoder delay
        self.assertLess(first_sounding, stats["RMS lev dB"] - 6.0)


if __name__ == "__main__":
    unittest.main()
