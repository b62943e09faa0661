"""The question bank the build ships in Resources/db: scrambled with the data-file key,
and once unscrambled the table the game queries, with enough questions everywhere; and the
bank's README showing the table of the bank as it is."""

import collections
import os
import sqlite3
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tools", "questions"))

import bank_summary  # noqa: E402
from question_source import LEAST_PER_LEVEL, read_questions  # noqa: E402
from text_fit import QuestionLayout  # noqa: E402

BANK_DIR = os.path.join(SOURCE_DIR, "assets", "questions")

RESOURCES = os.environ.get("QUIZ_RESOURCES_DIR", "")
SCRAMBLE = os.environ.get("QUIZ_SCRAMBLE", "")
COLUMNS = ["id", "level", "question", "a", "b", "c", "d", "true_ans", "catagory", "language"]


@unittest.skipUnless(RESOURCES and SCRAMBLE, "run through CTest (needs the built Resources/)")
class ShippedBankTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.shipped = os.path.join(RESOURCES, "db")
        plain = os.path.join(cls.dir.name, "db")
        subprocess.run([SCRAMBLE, cls.shipped, plain], check=True)
        with open(cls.shipped, "rb") as f:
            cls.shipped_bytes = f.read()
        with open(plain, "rb") as f:
            cls.plain_bytes = f.read()
        cls.db = sqlite3.connect(f"file:{plain}?mode=ro", uri=True)

    @classmethod
    def tearDownClass(cls):
        cls.db.close()
        cls.dir.cleanup()

    def test_is_scrambled_after_the_first_ten_bytes(self):
        self.assertTrue(self.plain_bytes.startswith(b"SQLite format 3\x00"))
        self.assertEqual(self.shipped_bytes[:10], self.plain_bytes[:10])
        self.assertNotEqual(self.shipped_bytes[10:16], self.plain_bytes[10:16])

    def test_has_exactly_the_columns_the_game_reads(self):
        info = list(self.db.execute("pragma table_info(question)"))
        self.assertEqual([c[1] for c in info], COLUMNS)
        self.assertEqual(info[0][5], 1)  # id is the primary key
        sql = self.db.execute("select sql from sqlite_master where name = 'question'").fetchone()[0]
        self.assertIn("autoincrement", sql.lower())

    def test_every_level_has_enough_questions(self):
        counts = dict(((level, language), n) for level, language, n in self.db.execute(
            "select level, language, count(*) from question group by level, language"))
        for level in range(1, 15):
            self.assertGreaterEqual(counts.get((level, 2), 0), LEAST_PER_LEVEL, f"level {level}")
        self.assertGreaterEqual(counts.get((1, 1), 0), 5)

    def test_the_game_and_probe_queries_find_a_question(self):
        for level, language in [*((lv, 2) for lv in range(1, 15)), (1, 1)]:
            sql = (f"select * from question where level ={level} and language = {language} "
                   "order by random() limit 1")
            rows = self.db.execute(sql).fetchall()
            self.assertEqual(len(rows), 1, sql)
            self.assertIn(rows[0][7], ("1", "2", "3", "4"))

    def test_right_answers_are_spread_over_a_to_d_in_every_level(self):
        spread = collections.defaultdict(collections.Counter)
        for level, true_ans in self.db.execute("select level, true_ans from question where language = 2"):
            spread[level][true_ans] += 1
        for level, counter in sorted(spread.items()):
            counts = [counter[a] for a in "1234"]
            self.assertLessEqual(max(counts) - min(counts), 1, f"level {level}: A-D {counts}")

    def test_no_subject_holds_more_than_a_quarter_of_a_level(self):
        subjects = collections.defaultdict(collections.Counter)
        for level, subject in self.db.execute("select level, catagory from question where language = 2"):
            subjects[level][subject] += 1
        for level, counter in sorted(subjects.items()):
            subject, most = counter.most_common(1)[0]
            self.assertLessEqual(most * 4, sum(counter.values()), f"level {level}: {subject}")


class ReadmeTableTest(unittest.TestCase):
    def test_the_readme_shows_the_table_of_the_shipped_bank(self):
        layout = QuestionLayout(os.path.join(SOURCE_DIR, "tools", "questions", "layout.tsv"),
                                os.path.join(SOURCE_DIR, "assets", "fonts", "fontmap.tsv"))
        questions, faults = read_questions(os.path.join(BANK_DIR, "questions.tsv"), layout)
        self.assertEqual(faults, [])
        with open(os.path.join(BANK_DIR, "README.md"), encoding="utf-8") as f:
            text = f.read()
        block = "\n".join([bank_summary.BEGIN, *bank_summary.level_table(questions, layout),
                           bank_summary.END])
        self.assertIn(block, text, "rebuild the bank (cmake --build build --target question_bank)")


if __name__ == "__main__":
    unittest.main()
