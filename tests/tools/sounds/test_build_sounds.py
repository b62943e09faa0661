"""The sound tool on a small set of recipes: it makes what the recipes name, remakes only
what changed, drops what a recipe no longer names, and stops with a clear message on a
missing tool or a bad recipe line."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                          "..", "..", ".."))
TOOL = os.path.join(SOURCE_DIR, "tools", "sounds", "build_sounds.py")

with open(os.path.join(SOURCE_DIR, "assets", "sounds", "sounds.ini"), encoding="utf-8") as _f:
    SETTINGS = _f.read()  # the game's own settings
VOICES = ("play/one.mp3\tMột.\n"
          "play/two.mp3\tHai.\tping\n"
          "play/three.mp3\tBa.\n")
EFFECTS = """
[ping]
voice_at = 0.2
level = -6
notes =
    0.00 0.40 sine C5+E5 release=0.3

[beep]
file = play/beep.mp3
notes =
    0.00 0.30 square 880 release=0.1
"""
MUSIC = """
[tune]
file = tune.mp3
tempo = 120
beats_per_chord = 2
passes = 1
chords =
    C3 | E4 G4
    G2 | D4 G4

[tune.pad]
pattern = 1+2
wave = triangle
release = 0.3
"""
ALL = ["play/one.mp3", "play/two.mp3", "play/three.mp3", "play/beep.mp3", "tune.mp3"]


class BuildSoundsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="sounds-test-")
        self.recipes = os.path.join(self.dir, "recipes")
        self.out = os.path.join(self.dir, "Resources")
        os.makedirs(self.recipes)
        self.write("sounds.ini", SETTINGS)
        self.write("voices.tsv", VOICES)
        self.write("effects.ini", EFFECTS)
        self.write("music.ini", MUSIC)

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def write(self, name, text):
        with open(os.path.join(self.recipes, name), "w", encoding="utf-8") as f:
            f.write(text)

    def build(self, env=None, expect=0):
        done = subprocess.run([sys.executable, TOOL, "--recipes", self.recipes, "--out", self.out,
                               "--work", os.path.join(self.dir, "work")],
                              capture_output=True, text=True, env=env)
        self.assertEqual(done.returncode, expect, done.stdout + done.stderr)
        return done

    def contents(self):
        found = {}
        for root, _, files in os.walk(self.out):
            for f in files:
                p = os.path.join(root, f)
                with open(p, "rb") as fh:
                    found[os.path.relpath(p, self.out).replace(os.sep, "/")] = fh.read()
        return found

    def test_makes_what_the_recipes_name_and_nothing_else(self):
        listed = subprocess.run([sys.executable, TOOL, "--recipes", self.recipes, "--list"],
                                capture_output=True, text=True, check=True).stdout.split()
        self.assertEqual(sorted(listed), sorted(ALL))
        self.assertIn("5 of 5 files made", self.build().stdout)
        self.assertEqual(sorted(self.contents()), sorted(ALL))

    def test_remakes_only_what_changed(self):
        self.build()
        before = self.contents()
        self.assertIn("0 of 5 files made", self.build().stdout)
        self.assertEqual(self.contents(), before)

        texts = {"voices.tsv": VOICES, "effects.ini": EFFECTS, "music.ini": MUSIC}
        cases = [
            # (the file edited, the edit, the files it must remake); edits add up
            ("voices.tsv", ("Một.", "Một trăm."), {"play/one.mp3"}),
            ("effects.ini", ("C5+E5", "C5+G5"), {"play/two.mp3"}),  # the bed under "two"
            ("effects.ini", ("square 880", "square 660"), {"play/beep.mp3"}),
            ("music.ini", ("tempo = 120", "tempo = 100"), {"tune.mp3"}),
        ]
        for name, (old, new), remade in cases:
            with self.subTest(name=name, remade=remade):
                texts[name] = texts[name].replace(old, new)
                self.write(name, texts[name])
                self.assertIn(f"{len(remade)} of 5 files made", self.build().stdout)
                after = self.contents()
                self.assertEqual({f for f in ALL if after[f] != before[f]}, remade)
                before = after

    def test_a_deleted_file_is_made_again(self):
        self.build()
        os.remove(os.path.join(self.out, "play", "three.mp3"))
        self.assertIn("1 of 5 files made", self.build().stdout)
        self.assertTrue(os.path.isfile(os.path.join(self.out, "play", "three.mp3")))

    def test_a_file_no_recipe_names_is_removed(self):
        self.build()
        self.write("voices.tsv", VOICES.replace("play/three.mp3\tBa.\n", ""))
        self.build()
        self.assertNotIn("play/three.mp3", self.contents())

    def test_a_missing_tool_is_named(self):
        # A PATH with sox and lame but without espeak-ng.
        bin_dir = os.path.join(self.dir, "bin")
        os.makedirs(bin_dir)
        for tool in ("sox", "lame"):
            os.symlink(shutil.which(tool), os.path.join(bin_dir, tool))
        done = self.build(env={**os.environ, "PATH": bin_dir}, expect=1)
        self.assertIn("missing tool: espeak-ng", done.stderr)
        self.assertNotIn("sox (", done.stderr)
        self.assertEqual(self.contents(), {})

    def test_a_sound_that_cannot_reach_the_level_fails_the_build(self):
        # A loud click over a faint tone: the level would need the click far over full scale.
        self.write("effects.ini", EFFECTS + """
[click]
file = play/click.mp3
notes =
    0.00 0.01 square 100
    0.00 2.00 sine 440 gain=-30
""")
        done = self.build(expect=1)
        self.assertRegex(done.stderr, r"click\.mp3: reaches -\d+\.\d dB with peaks at")
        self.assertNotIn("play/click.mp3", self.contents())

    def test_a_bad_recipe_line_is_named(self):
        cases = [
            ("voices.tsv", VOICES + "play/four.mp3\tBốn.\tno_such_bed\n",
             "voices.tsv:4: no effect named 'no_such_bed'"),
            ("effects.ini", EFFECTS.replace("square 880", "squiggle 880"),
             "[beep] note 1: unknown wave 'squiggle'"),
            ("effects.ini", EFFECTS.replace("sine C5+E5", "sine H5"),
             "[ping] note 1: not a note name or frequency: 'H5'"),
            ("music.ini", MUSIC.replace("pattern = 1+2", "pattern = 1+7"),
             "step '1+7' names a note the chords lack"),
            ("voices.tsv", VOICES + "../escape.mp3\tBốn.\n", "must be a relative .mp3 path"),
        ]
        good = {"voices.tsv": VOICES, "effects.ini": EFFECTS, "music.ini": MUSIC}
        for name, text, message in cases:
            with self.subTest(message):
                self.write(name, text)
                self.assertIn(message, self.build(expect=1).stderr)
                self.write(name, good[name])


if __name__ == "__main__":
    unittest.main()
