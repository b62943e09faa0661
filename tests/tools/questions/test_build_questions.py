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
from question_source import LEAST_PER_LEVEL  # noqa: E402

LAYOUT = os.path.join(TOOLS, "layout.tsv")
FONTS = os.path.join(SOURCE_DIR, "assets", "fonts", "fontmap.tsv")
HEADER = "level\tquestion\ta\tb\tc\td\ttrue_ans\tcatagory\tlanguage"
PER_LEVEL = LEAST_PER_LEVEL + 1  # so a single broken row leaves its level full


# The forms a sound level needs besides "which": a riddle, a count, a negative and a saying
# to complete, each written around the row's own words.
FORM_WORDINGS = ("Đố mẹo: câu hỏi thử {}?", "Câu hỏi thử {} có bao nhiêu?",
                 "Câu hỏi thử {} không?", "Điền vào chỗ trống: câu hỏi thử {} …?")


def sound_rows():
    """A table the builder accepts without a warning: PER_LEVEL questions for each
    Vietnamese level, in five forms, 6 in English; every question and answer has a word of
    its own."""
    rows = []
    for level in range(1, 15):
        for n in range(PER_LEVEL):
            tag = f"m{level}c{n}"
            last = PER_LEVEL - 1 - n  # the last rows of a level, which the fixtures leave alone
            wording = FORM_WORDINGS[last] if last < len(FORM_WORDINGS) else "Câu hỏi thử {}?"
            rows.append([str(level), wording.format(tag),
                         f"Đáp án một {tag}", f"Đáp án hai {tag}", f"Đáp án ba {tag}",
                         f"Đáp án bốn {tag}", str(n % 4 + 1), "Thử nghiệm", "2"])
    for n in range(6):
        rows.append(["1", f"Test question number t{n}?", f"One t{n}", f"Two t{n}", f"Three t{n}",
                     f"Four t{n}", "1324"[n % 4], "Test", "1"])  # A-B hold 3 of 6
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

    def build(self, images=None, extra=()):
        """(exit code, error text) of the builder run in this process; its printed table
        is kept in self.printed."""
        err, out = io.StringIO(), io.StringIO()
        argv = ["--source", self.source, "--layout", LAYOUT, "--fonts", FONTS,
                "--output", self.output, *extra]
        if images:
            argv += ["--images", images]
        with contextlib.redirect_stderr(err):
            code = build_questions.main(argv, err=err, out=out)
        self.printed = out.getvalue()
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

    def test_every_fault_of_one_row_is_reported_at_once(self):
        rows = sound_rows()
        rows[20][2] = rows[20][2] + " "          # a stray blank ...
        rows[20][6] = "5"                        # ... beside a wrong key
        rows[20][5] = rows[20][3]                # ... and two answers alike
        rows[20][0] = "0"                        # ... and a level out of range
        self.write(rows)
        code, err = self.build()
        self.assertEqual(code, 1)
        at = f"{self.source}:{line_of(20)}: "
        for words in ("the field 'a' has stray blanks", "true_ans must be 1 to 4",
                      "answers b and d are the same", "level must be a whole number 1 to 14"):
            self.assertIn(at + words, err)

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
            (2, 7, LEAST_PER_LEVEL - 1, f"level 7 in language 2 (Vietnamese) has "
             f"{LEAST_PER_LEVEL - 1} valid questions"),
            (2, 14, 0, "level 14 in language 2 (Vietnamese) has 0 valid questions; it needs at "
             f"least {LEAST_PER_LEVEL}"),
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
        self.assertIn(f"level 3 in language 2 (Vietnamese) has {LEAST_PER_LEVEL - 1} valid "
                      "questions", err)


def rows_of(rows, level, language="2"):
    return [i for i, r in enumerate(rows) if r[0] == str(level) and r[8] == language]


def set_keys(level, a_b):
    """Puts the right answers of a level on A for `a_b` rows and on C for the rest."""
    def change(rows):
        for k, i in enumerate(rows_of(rows, level)):
            rows[i][6] = "1" if k < a_b else "3"
    return change


def ask(index, question, right=None):
    """Gives rows[index] this question (and this text for its right answer)."""
    def change(rows):
        rows[index][1] = question
        if right is not None:
            rows[index][1 + int(rows[index][6])] = right
    return change


def both(*changes):
    def change(rows):
        for one in changes:
            one(rows)
    return change


# The fewest rows of a level on A-B that lean past 60%.
HALF_OVER = next(n for n in range(PER_LEVEL) if n > 0.6 * PER_LEVEL)
# Two rows of different levels, as the near-duplicate fixtures use them.
FIRST, SECOND = 10, PER_LEVEL + 20
# Rows of four levels that the template fixtures give one frame.
CAPITALS = [PER_LEVEL * level + 5 for level in (0, 3, 7, 12)]


def last_of(rows, level, k):
    """The row of a level that carries FORM_WORDINGS[k]."""
    return rows_of(rows, level)[PER_LEVEL - 1 - k]


def capitals(n):
    """The first n CAPITALS ask for the capital of a country, among four cities."""
    countries = ("Pháp", "Đức", "Ý", "Nhật Bản")
    cities = (("Pa-ri", "Lyon", "Nice", "Marseille"), ("Berlin", "Munich", "Bonn", "Köln"),
              ("Rô-ma", "Milano", "Napoli", "Torino"), ("Tokyo", "Osaka", "Kyoto", "Nagoya"))
    return both(*(both(ask(CAPITALS[k], f"Thủ đô của {countries[k]} là thành phố nào?"),
                       lambda rows, k=k: rows[CAPITALS[k]].__setitem__(slice(2, 6), cities[k]))
                  for k in range(n)))


def titles(n):
    """The first n CAPITALS ask who wrote a novel."""
    novels = ("Tắt đèn", "Số đỏ", "Bỉ vỏ", "Chí Phèo")
    return both(*(ask(CAPITALS[k], f"Tiểu thuyết “{novels[k]}” là của nhà văn nào?")
                  for k in range(n)))


def sayings(n):
    """The first n CAPITALS ask to complete a saying."""
    texts = ("Uống nước nhớ …", "Ăn quả nhớ kẻ trồng …", "Có công mài sắt có ngày nên …",
             "Gần mực thì đen, gần đèn thì …")
    return both(*(ask(CAPITALS[k], f"Điền vào chỗ trống: “{texts[k]}”?") for k in range(n)))


class BankCheckTest(BuilderFixture):
    def write_alike(self, *lines):
        path = os.path.join(self.dir.name, "alike.tsv")
        with open(path, "w", encoding="utf-8") as f:
            f.write("# pairs alike on purpose\nquestion_1\tquestion_2\twhy\n")
            for line in lines:
                f.write(line + "\n")
        return path

    def test_each_whole_bank_fault_stops_the_build_and_names_its_line(self):
        level_5 = rows_of(sound_rows(), 5)[0]
        # (what is broken, change, words the message must hold, or a function of the alike path)
        cases = [
            ("keys leaning to A-B", set_keys(5, HALF_OVER),
             f":{line_of(level_5)}: level 5 in language 2 has its right answers on A/B/C/D "
             f"{HALF_OVER}/0/{PER_LEVEL - HALF_OVER}/0: A-B hold {HALF_OVER} of {PER_LEVEL}, "
             "more unevenly than 40/60"),
            ("keys leaning to C-D", set_keys(5, PER_LEVEL - HALF_OVER),
             f":{line_of(level_5)}: level 5 in language 2 has its right answers on A/B/C/D "
             f"{PER_LEVEL - HALF_OVER}/0/{HALF_OVER}/0: A-B hold {PER_LEVEL - HALF_OVER} of "
             f"{PER_LEVEL}"),
            ("the same question reworded",
             both(ask(FIRST, "Thủ đô của nước Pháp là thành phố nào?"),
                  ask(SECOND, "Thành phố nào là thủ đô của Pháp?")),
             f":{line_of(SECOND)}: asks what line {line_of(FIRST)} asks (83% of its words alike)"),
            ("a paraphrase with the same right answer",
             both(ask(FIRST, "Ai là tác giả của “Truyện Kiều”?", "Nguyễn Du"),
                  ask(SECOND, "“Truyện Kiều” do nhà thơ nào sáng tác?", "Nguyễn Du")),
             f":{line_of(SECOND)}: asks what line {line_of(FIRST)} asks (43% of its words "
             "alike, same right answer)"),
            ("two questions offering the same options, in another order",
             both(ask(FIRST, "Loài hoa nào nở vào mùa thu?"),
                  ask(SECOND, "Loài cây nào rụng lá khi đông về?"),
                  lambda rows: rows[SECOND].__setitem__(slice(2, 6), rows[FIRST][5:1:-1])),
             f":{line_of(SECOND)}: offers the options of line {line_of(FIRST)}; give one"),
            ("twins: the same options and the same right answer",
             both(lambda rows: rows[SECOND].__setitem__(slice(2, 7), rows[FIRST][2:7])),
             f":{line_of(SECOND)}: offers the options of line {line_of(FIRST)} with the same "
             "right answer"),
            ("a fourth question of one template", capitals(4),
             f":{line_of(CAPITALS[3])}: the template 'thủ đô của X …' over words is used "
             f"4 times (lines {', '.join(str(line_of(i)) for i in CAPITALS)}), at most 3"),
            ("a template whose titles differ", titles(4),
             f":{line_of(CAPITALS[3])}: the template 'tiểu thuyết “…” là …' over each starts "
             "“đáp” is used 4 times"),
            ("a level of the first three without a riddle",
             lambda rows: rows[last_of(rows, 2, 0)].__setitem__(1, "Câu hỏi thay thế?"),
             f":{line_of(rows_of(sound_rows(), 2)[0])}: level 2 has no riddle"),
            ("a level from 4 on in three forms",
             both(lambda rows: rows[last_of(rows, 6, 3)].__setitem__(1, "Câu hỏi thay cam?"),
                  lambda rows: rows[last_of(rows, 6, 2)].__setitem__(1, "Câu hỏi thay quýt?")),
             f":{line_of(rows_of(sound_rows(), 6)[0])}: level 6 asks in 3 forms (riddle 1, "
             f"how many 1, which/what {PER_LEVEL - 2}); it needs at least 4"),
        ]
        for what, change, words in cases:
            with self.subTest(what):
                rows = sound_rows()
                change(rows)
                self.write(rows)
                code, err = self.build()
                self.assertEqual(code, 1, err)
                self.assertIn(f"{self.source}{words}", err)
                self.assertFalse(os.path.exists(self.output))

    def test_what_is_not_a_fault_passes(self):
        # (what, change): each at the edge of a check above
        cases = [
            ("three questions of one template", capitals(3)),
            ("four sayings to complete, a form and not a template", sayings(4)),
            ("options that differ in one", both(
                lambda rows: rows[SECOND].__setitem__(slice(2, 5), rows[FIRST][2:5]))),
            ("a level from 4 on in four forms",
             lambda rows: rows[last_of(rows, 6, 3)].__setitem__(1, "Câu hỏi thay thế?")),
            ("a riddle at level 4 and none in the later levels' own forms",
             lambda rows: rows[last_of(rows, 4, 0)].__setitem__(1, "Câu hỏi thay thế?")),
        ]
        for what, change in cases:
            with self.subTest(what):
                rows = sound_rows()
                change(rows)
                self.write(rows)
                code, err = self.build()
                self.assertEqual(code, 0, err)

    def test_keys_at_exactly_40_60_pass(self):
        for a_b in (PER_LEVEL - HALF_OVER + 1, HALF_OVER - 1):  # just inside 40% and 60%
            with self.subTest(a_b=a_b):
                rows = sound_rows()
                set_keys(5, a_b)(rows)
                self.write(rows)
                code, err = self.build()
                self.assertEqual(code, 0, err)

    def test_a_pair_marked_as_intended_passes_and_a_stale_mark_does_not(self):
        rows = sound_rows()
        both(ask(FIRST, "Thủ đô của nước Pháp là thành phố nào?"),
             ask(SECOND, "Thành phố nào là thủ đô của Pháp?"))(rows)
        self.write(rows)
        marked = self.write_alike("Thành phố nào là thủ đô của Pháp?\tThủ đô của nước Pháp là "
                                  "thành phố nào?\tasked on purpose twice")
        code, err = self.build(extra=["--alike", marked])
        self.assertEqual(code, 0, err)

        stale = self.write_alike("Thủ đô của nước Pháp là thành phố nào?\tThành phố nào là thủ "
                                 "đô của Pháp?\tasked twice",
                                 "Một câu không có trong bảng?\tMột câu khác?\tgone",
                                 "only two fields\there")
        code, err = self.build(extra=["--alike", stale])
        self.assertEqual(code, 1)
        self.assertIn(f"{stale}:4: marks a pair that is not in the bank", err)
        self.assertIn(f"{stale}:5: needs three fields", err)
        self.assertNotIn(f"{stale}:3:", err)  # the pair that is in the bank


class WarningTest(BuilderFixture):
    def warnings_for(self, change):
        rows = sound_rows()
        change(rows)
        self.write(rows)
        code, err = self.build()
        self.assertEqual(code, 0, err)  # warnings never stop the build
        self.assertTrue(os.path.exists(self.output))
        return [line for line in err.splitlines() if line.startswith("warning: ")]

    def test_each_warning_names_its_line_and_the_build_goes_on(self):
        level_1, level_2 = rows_of(sound_rows(), 1)[0], rows_of(sound_rows(), 2)[0]  # keys a, a

        def wrong_b_is(index, text):
            return lambda rows: rows[index].__setitem__(3, text)

        def answers(index, *texts):
            return lambda rows: rows[index].__setitem__(slice(2, 6), list(texts))

        # (what, change, the one warning expected, or None for no warning)
        cases = [
            ("an earlier level's right answer as a wrong option",
             both(ask(level_1, "Thủ đô của Việt Nam là thành phố nào?", "Hà Nội"),
                  wrong_b_is(level_2, "Hà Nội")),
             f"{line_of(level_2)}: wrong answer b 'Hà Nội' is the right answer of line "
             f"{line_of(level_1)} (level 1)"),
            ("a later level's right answer as a wrong option",
             both(ask(level_2, "Thủ đô của Việt Nam là thành phố nào?", "Hà Nội"),
                  wrong_b_is(level_1, "Hà Nội")), None),
            ("the same level's right answer as a wrong option",
             both(ask(level_1, "Thủ đô của Việt Nam là thành phố nào?", "Hà Nội"),
                  wrong_b_is(level_1 + 1, "Hà Nội")), None),
            ("a number that is another question's answer", both(
                ask(level_1, "Một tuần có bao nhiêu ngày?", "7 ngày"),
                wrong_b_is(level_2, "7 ngày")), None),
            ("the right option alone echoing the question",
             both(ask(level_1, "Loài vật nào có chiếc cổ dài nhất?"),
                  answers(level_1, "Hươu cao cổ", "Ngựa vằn", "Voi châu Phi", "Đà điểu")),
             f"{line_of(level_1)}: the right answer a alone shares 'cổ' with the question"),
            ("a wrong option alone echoing the question (a lure)",
             both(ask(level_1, "Loài vật nào có chiếc cổ dài nhất?"),
                  answers(level_1, "Hươu cao", "Ngựa vằn", "Cò cổ dài", "Đà điểu")), None),
            ("the right option much longer than the others",
             answers(level_1, "Khởi đầu lớn, kết thúc kém", "Cẩn thận", "Dồi dào", "Bất ngờ"),
             f"{line_of(level_1)}: the right answer a has 26 characters, every other at most 8"),
            ("a question naming the right answer of a later one on the same matter",
             both(ask(level_2, "Kinh đô của nhà Đinh đặt ở đâu?", "Hoa Lư"),
                  ask(level_1, "Vua Đinh dời đô về Hoa Lư năm nào?")),
             f"{line_of(level_1)}: names 'Hoa Lư', the right answer of line {line_of(level_2)} "
             "(level 2), which shares 'đinh, đô' with it"),
            ("a question naming the right answer of an earlier one",
             both(ask(level_1, "Kinh đô của nhà Đinh đặt ở đâu?", "Hoa Lư"),
                  ask(level_2, "Vua Đinh dời đô về Hoa Lư năm nào?")), None),
            ("a question naming a later answer on another matter",
             both(ask(level_2, "Tràng An thuộc vùng đất nào?", "Hoa Lư"),
                  ask(level_1, "Vua Đinh dời đô về Hoa Lư năm nào?")), None),
            ("a question naming a later answer, sharing only words most questions use",
             both(ask(level_2, "Câu hỏi thử về nơi nào?", "Hoa Lư"),
                  ask(level_1, "Câu hỏi thử: Hoa Lư năm nào?")), None),
            ("a question naming its own right answer",
             both(ask(level_1, "Ai thắng trong cuộc giao tranh giữa Sơn Tinh và Thủy Tinh?"),
                  answers(level_1, "Sơn Tinh", "Thủy Tinh", "Thánh Gióng", "Lạc Long Quân")),
             f"{line_of(level_1)}: names its own right answer 'Sơn Tinh'"),
            ("the right option a little longer", answers(
                level_1, "Khởi đầu lớn, kết thúc kém", "Làm việc rất cẩn thận", "Sức khỏe dồi dào",
                "Kết quả bất ngờ"), None),
        ]
        for what, change, expected in cases:
            with self.subTest(what):
                found = self.warnings_for(change)
                if expected is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(found, [f"warning: {self.source}:{expected}"])
                self.assertIn(f"{self.source}: {len(sound_rows())} questions, "
                              f"{len(found)} warning(s)", self.printed)


class FormTest(unittest.TestCase):
    def test_each_wording_has_its_form(self):
        from question_forms import form_of
        # (question, form)
        cases = [
            ("Thủ đô của Việt Nam là thành phố nào?", "which/what"),
            ("Một tuần có bao nhiêu ngày?", "how many"),
            ("Hình vuông có mấy cạnh?", "how many"),
            ("Chất nào sau đây KHÔNG phải là kim loại?", "negative"),
            ("Loài chim nào không biết bay?", "negative"),
            ("Ai chưa từng làm vua?", "negative"),
            ("Từ nào khác loại với các từ còn lại?", "ordering/odd-one-out"),
            ("Từ nào không cùng nhóm với các từ còn lại?", "ordering/odd-one-out"),
            ("Sắp xếp các triều đại sau theo thứ tự thời gian?", "ordering/odd-one-out"),
            ("Xếp các đại dương từ lớn đến nhỏ?", "ordering/odd-one-out"),
            ("Điền vào chỗ trống: “Uống nước nhớ …”?", "complete the saying"),
            ("Đố mẹo: Vật gì có bốn chân nhưng không biết đi?", "riddle"),
            ("Câu đố vui: Có ít nhất mấy con vịt?", "riddle"),
            # "không" inside a word, a title or a turn of phrase asks for what is
            ("Không khí gồm chủ yếu khí nào?", "which/what"),
            ("Hãng hàng không nào có trụ sở ở Hà Nội?", "which/what"),
            ("Tốc độ ánh sáng trong chân không xấp xỉ là?", "which/what"),
            ("Độ không tuyệt đối là bao nhiêu độ C?", "how many"),
            ("Ai là tác giả bài thơ “Đêm nay Bác không ngủ”?", "which/what"),
            ("Bánh nào không thể thiếu trong ngày Tết?", "which/what"),
        ]
        for question, form in cases:
            with self.subTest(question):
                self.assertEqual(form_of(question), form)

    def test_a_template_is_the_masked_first_words_and_the_options_shape(self):
        from question_forms import template_of
        # (question, answers, template or None)
        cases = [
            ("Thủ đô của Bồ Đào Nha là thành phố nào?", ("Porto", "Lít-xbon", "Braga", "Faro"),
             ("thủ đô của X", "words")),
            ("Tết Đoan Ngọ rơi vào ngày nào theo âm lịch?",
             ("Mùng 3 tháng Ba", "Mùng 5 tháng Năm", "Mùng 7 tháng Bảy", "Mùng 9 tháng Chín"),
             ("tết X rơi vào", "each starts “mùng”")),
            ("Năm 1010 Lý Thái Tổ dời đô về đâu?", ("Hoa Lư", "Thăng Long", "Phú Xuân", "Cổ Loa"),
             ("năm # X dời", "words")),
            ("Nhã nhạc được UNESCO công nhận năm nào?", ("1993", "1999", "2003", "2005"),
             ("nhã nhạc được X", "numbers")),
            # words pointing at the options frame nothing; a stressed "KHÔNG" is no name
            ("Loài nào sau đây KHÔNG đẻ trứng?", ("Gà", "Vịt", "Rùa", "Mèo"),
             ("loài nào không đẻ", "words")),
            ("Từ nào sau đây là từ láy?", ("Xinh xắn", "Nhà cửa", "Sách vở", "Bàn ghế"),
             ("từ nào là từ", "words")),
            ("Điền vào chỗ trống: “Uống nước nhớ …”?", ("nguồn", "sông", "suối", "biển"), None),
            ("Đố mẹo: Con gì đầu dê mình ốc?", ("Con dế", "Con sóc", "Con dơi", "Con dốc"),
             ("con gì đầu dê", "each starts “con”")),
        ]
        for question, answers, template in cases:
            with self.subTest(question):
                self.assertEqual(template_of(question, answers), template)


class SummaryTest(BuilderFixture):
    def test_prints_a_row_for_every_level(self):
        self.write(sound_rows())
        code, err = self.build()
        self.assertEqual(code, 0, err)
        lines = self.printed.splitlines()
        self.assertTrue(lines[0].startswith("| Language | Level | Questions | Subjects (largest) "
                                            "| Keys A/B/C/D | Forms (which/what, how many, "
                                            "negative, ordering/odd-one-out, complete the "
                                            "saying, riddle) | Longest question (lines of 4) "
                                            "| Widest answer (points of 250) |"), lines[0])
        rows = [line for line in lines if line.startswith("| Vietnamese |")]
        self.assertEqual(len(rows), 14)
        keys = "/".join(str(len(range(k, PER_LEVEL, 4))) for k in range(4))
        self.assertRegex(rows[4], rf"^\| Vietnamese \| 5 \| {PER_LEVEL} \| 1 \(Thử nghiệm "
                                  rf"{PER_LEVEL}\) \| {keys} \| {PER_LEVEL - 4}, 1, 1, 0, 1, 1 "
                                  r"\| 1 \| \d+ \|$")
        self.assertIn("| English | 1 | 6 | 1 (Test 6) | 2/1/2/1 | 6, 0, 0, 0, 0, 0 | 1 |",
                      self.printed)

    def test_keeps_the_readme_table_between_its_markers(self):
        import bank_summary
        readme = os.path.join(self.dir.name, "README.md")
        with open(readme, "w", encoding="utf-8") as f:
            f.write(f"# Bank\n\nBefore.\n\n{bank_summary.BEGIN}\n| old |\n{bank_summary.END}\n\nAfter.\n")
        self.write(sound_rows())
        self.assertEqual(self.build(extra=["--readme", readme])[0], 0)
        with open(readme, encoding="utf-8") as f:
            text = f.read()
        table = [line for line in self.printed.splitlines() if line.startswith("|")]
        self.assertEqual(text, "# Bank\n\nBefore.\n\n" + "\n".join(
            [bank_summary.BEGIN, *table, bank_summary.END]) + "\n\nAfter.\n")
        # An unchanged table leaves the file alone; a README without markers gets the table.
        self.assertFalse(bank_summary.update_readme(readme, table))
        bare = os.path.join(self.dir.name, "BARE.md")
        with open(bare, "w", encoding="utf-8") as f:
            f.write("# Bare\n")
        self.assertTrue(bank_summary.update_readme(bare, table))
        with open(bare, encoding="utf-8") as f:
            self.assertEqual(f.read(), "# Bare\n\n" + "\n".join(
                [bank_summary.BEGIN, *table, bank_summary.END]) + "\n")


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
