"""The question-bank builder: a sound table becomes the game's SQLite file; every kind of
broken row stops it with a message naming the line."""

import contextlib
import io
import os
import sqlite3
import subprocess
import sys
import tempfile
import unicodedata
import unittest

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
TOOLS = os.path.join(SOURCE_DIR, "tools", "questions")
sys.path.insert(0, TOOLS)

import build_questions  # noqa: E402

LAYOUT = os.path.join(TOOLS, "layout.tsv")
FONTS = os.path.join(SOURCE_DIR, "assets", "fonts", "fontmap.tsv")
HEADER = "level\tquestion\ta\tb\tc\td\ttrue_ans\tcatagory\tlanguage"
PER_LEVEL = 13  # one more than the least, so a single broken row leaves its level full


def sound_rows():
    """A table the builder accepts: 13 questions for each Vietnamese level, 6 in English."""
    rows = []
    for level in range(1, 15):
        for n in range(PER_LEVEL):
            rows.append([str(level), f"Câu hỏi thử số {n} của mức {level}?",
                         f"Đáp án một {n}", f"Đáp án hai {n}", f"Đáp án ba {n}", f"Đáp án bốn {n}",
                         str(n % 4 + 1), "Thử nghiệm", "2"])
    for n in range(6):
        rows.append(["1", f"Test question number {n}?", f"One {n}", f"Two {n}", f"Three {n}",
                     f"Four {n}", str(n % 4 + 1), "Test", "1"])
    return rows


def line_of(index):
    """The file line of rows[index] (the header is line 1)."""
    return index + 2


class BuilderFixture(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.source = os.path.join(self.dir.name, "questions.tsv")
        self.output = os.path.join(self.dir.name, "db")

    def write(self, rows, header=HEADER):
        with open(self.source, "w", encoding="utf-8", newline="\n") as f:
            f.write(header + "\n")
            for row in rows:
                f.write(("\t".join(row) if isinstance(row, list) else row) + "\n")

    def build(self, images=None):
        """(exit code, error text) of the builder run in this process."""
        err = io.StringIO()
        argv = ["--source", self.source, "--layout", LAYOUT, "--fonts", FONTS,
                "--output", self.output]
        if images:
            argv += ["--images", images]
        with contextlib.redirect_stderr(err):
            code = build_questions.main(argv, err=err)
        return code, err.getvalue()


class SoundTableTest(BuilderFixture):
    def test_writes_every_row_into_the_question_table(self):
        rows = sound_rows()
        self.write(rows)
        code, err = self.build()
        self.assertEqual(code, 0, err)

        db = sqlite3.connect(self.output)
        self.addCleanup(db.close)
        columns = [(c[1], c[5]) for c in db.execute("pragma table_info(question)")]
        self.assertEqual(columns, [("id", 1), ("level", 0), ("question", 0), ("a", 0), ("b", 0),
                                   ("c", 0), ("d", 0), ("true_ans", 0), ("catagory", 0),
                                   ("language", 0)])
        stored = [list(map(str, r)) for r in db.execute(
            "select level, question, a, b, c, d, true_ans, catagory, language from question order by id")]
        self.assertEqual(stored, rows)
        # The game's query compares with integer literals and reads true_ans as text.
        found = db.execute("select count(*), min(typeof(true_ans)) from question "
                           "where level =5 and language = 2").fetchone()
        self.assertEqual(found, (PER_LEVEL, "text"))
        self.assertEqual(db.execute("select min(id) from question").fetchone(), (1,))

    def test_a_second_build_replaces_the_file(self):
        self.write(sound_rows())
        self.assertEqual(self.build()[0], 0)
        rows = sound_rows()
        rows[0][1] = "Một câu hỏi đã sửa?"
        self.write(rows)
        self.assertEqual(self.build()[0], 0)
        db = sqlite3.connect(self.output)
        self.addCleanup(db.close)
        self.assertEqual(db.execute("select count(*) from question").fetchone(), (len(rows),))
        self.assertEqual(db.execute("select question from question where id = 1").fetchone(),
                         ("Một câu hỏi đã sửa?",))


def replace(index, value):
    return lambda row: row.__setitem__(index, value)


# (what is broken, change made to one row, words the message must hold)
BROKEN_ROWS = [
    ("a missing field", lambda row: row.pop(), "expected 9 tab-separated fields, found 8"),
    ("an empty answer", replace(3, ""), "the field 'b' is empty"),
    ("an empty category", replace(7, ""), "the field 'catagory' is empty"),
    ("stray blanks", replace(2, " Đáp án"), "the field 'a' has stray blanks"),
    ("true_ans 5", replace(6, "5"), "true_ans must be 1 to 4"),
    ("true_ans 0", replace(6, "0"), "true_ans must be 1 to 4"),
    ("true_ans a letter", replace(6, "B"), "true_ans must be 1 to 4"),
    ("level 15", replace(0, "15"), "level must be a whole number 1 to 14"),
    ("level not a number", replace(0, "năm"), "level must be a whole number 1 to 14"),
    ("an unknown language", replace(8, "3"), "language must be 1 (English) or 2 (Vietnamese)"),
    ("two answers alike", lambda row: row.__setitem__(4, row[2].upper()),
     "answers a and c are the same"),
    ("decomposed Vietnamese", replace(1, unicodedata.normalize("NFD", "Thủ đô của Việt Nam?")),
     "the field 'question' is not NFC-normalised"),
    ("a control character", replace(5, "Đáp\x07án"), "the field 'd' holds a control character"),
    ("a question too long for the box",
     replace(1, " ".join(["Câu hỏi này dài quá mức cho phép của khung câu hỏi"] * 8) + "?"),
     "the question needs"),
    ("a word wider than the box", replace(1, "Từ" + "a" * 120 + "?"), "the question has a word wider than the"),
    ("an answer too wide for its button",
     replace(5, "Một đáp án dài đến mức không vừa nút bấm"),
     "answer d is"),
]


class BrokenRowTest(BuilderFixture):
    def test_each_fault_names_its_line_and_nothing_is_written(self):
        broken = 20
        for what, change, words in BROKEN_ROWS:
            with self.subTest(what):
                rows = sound_rows()
                change(rows[broken])
                self.write(rows)
                code, err = self.build()
                self.assertEqual(code, 1)
                self.assertIn(f"{self.source}:{line_of(broken)}: {words}", err)
                self.assertFalse(os.path.exists(self.output))

    def test_a_question_asked_twice_names_both_lines(self):
        rows = sound_rows()
        rows[40][1] = rows[3][1].upper().replace("?", " ?")
        self.write(rows)
        code, err = self.build()
        self.assertEqual(code, 1)
        self.assertIn(f"{self.source}:{line_of(40)}: the same question as line {line_of(3)}", err)

    def test_every_fault_is_reported_at_once(self):
        rows = sound_rows()
        rows[5][6] = "9"
        rows[90][3] = ""
        self.write(rows)
        code, err = self.build()
        self.assertEqual(code, 1)
        self.assertIn(f":{line_of(5)}: true_ans", err)
        self.assertIn(f":{line_of(90)}: the field 'b'", err)

    def test_bytes_that_are_not_utf8_name_their_line(self):
        rows = sound_rows()
        self.write(rows)
        with open(self.source, "rb") as f:
            lines = f.read().split(b"\n")
        lines[line_of(7) - 1] = lines[line_of(7) - 1].replace("Câu".encode(), b"C\xe2u")
        with open(self.source, "wb") as f:
            f.write(b"\n".join(lines))
        code, err = self.build()
        self.assertEqual(code, 1)
        self.assertIn(f"{self.source}:{line_of(7)}: not valid UTF-8", err)

    def test_a_wrong_header_names_line_1(self):
        self.write(sound_rows(), header=HEADER.replace("catagory", "category"))
        code, err = self.build()
        self.assertEqual(code, 1)
        self.assertIn(f"{self.source}:1: the header must be", err)

    def test_the_command_line_exits_non_zero(self):
        rows = sound_rows()
        rows[0][6] = "7"
        self.write(rows)
        run = subprocess.run([sys.executable, "-B", os.path.join(TOOLS, "build_questions.py"),
                              "--source", self.source, "--layout", LAYOUT, "--fonts", FONTS,
                              "--output", self.output], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertIn(f"{self.source}:2: true_ans must be 1 to 4", run.stderr)
        self.assertFalse(os.path.exists(self.output))


class LevelCountTest(BuilderFixture):
    def test_a_level_short_of_questions_is_named_with_its_lines(self):
        # (language, level, rows kept, words of the message)
        cases = [
            (2, 7, 11, "level 7 in language 2 (Vietnamese) has 11 valid questions"),
            (2, 14, 0, "level 14 in language 2 (Vietnamese) has 0 valid questions; it needs at least 12"),
            (1, 1, 4, "level 1 in language 1 (English) has 4 valid questions"),
        ]
        for language, level, kept, words in cases:
            with self.subTest(language=language, level=level):
                rows = sound_rows()
                matching = [i for i, r in enumerate(rows) if r[0] == str(level) and r[8] == str(language)]
                for i in reversed(matching[kept:]):
                    del rows[i]
                self.write(rows)
                code, err = self.build()
                self.assertEqual(code, 1)
                self.assertIn(words, err)
                if kept:
                    first = line_of(matching[0])
                    self.assertIn(f"(lines {first}, {first + 1}", err)

    def test_a_broken_row_does_not_count(self):
        rows = sound_rows()
        level_3 = [i for i, r in enumerate(rows) if r[0] == "3" and r[8] == "2"]
        for i in level_3[:2]:
            rows[i][6] = "x"
        self.write(rows)
        code, err = self.build()
        self.assertEqual(code, 1)
        self.assertIn("level 3 in language 2 (Vietnamese) has 11 valid questions", err)


class ImageSizeTest(BuilderFixture):
    def write_svg(self, images, name, width, height):
        os.makedirs(images, exist_ok=True)
        with open(os.path.join(images, name), "w", encoding="utf-8") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}"/>')

    def test_an_image_source_of_another_size_than_measured_stops_the_build(self):
        images = os.path.join(self.dir.name, "images")
        self.write(sound_rows())
        self.write_svg(os.path.join(images, "ui01"), "boxgame.svg", 640, 120)
        self.write_svg(images, "question_A.svg", "40px", "40px")
        self.assertEqual(self.build(images)[0], 0)

        self.write_svg(images, "question_default.svg", 260, 40)
        code, err = self.build(images)
        self.assertEqual(code, 1)
        self.assertIn("question_default.svg: is (260, 40)", err)
        self.assertIn("question_default.png at 300 x 40", err)


if __name__ == "__main__":
    unittest.main()
