#!/usr/bin/env python3
"""Writes the seeds of the host_callbacks, question_bank and truetype_label targets in the
framing each target reads (see the comment at the top of fuzzers/<target>.cpp). The image
target's seeds come from make_image_seeds.py, which this reuses for the picker's bytes.

    fuzzers/make_seeds.py fuzzers/corpus
"""
import os
import sqlite3
import sys
import tempfile

COLUMNS = "level, question, a, b, c, d, true_ans, catagory, language"
TABLE = ("create table question (id integer primary key autoincrement, level integer, question text,"
         " a text, b text, c text, d text, true_ans text, catagory text, language integer)")


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def host_callbacks(corpus):
    images = os.path.join(corpus, "image")
    folder = os.path.join(corpus, "host_callbacks")
    # 8 bytes of handle, the calls to make, the picker's bytes. A zero handle with bit 0 of
    # the calls is the live handle itself.
    for picture in ("rgba.png", "c3_d8.png", "adam7.png", "c4_d16.png", "baseline.jpg", "progressive.jpg",
                    "gray.jpg", "truncated.jpg"):
        with open(os.path.join(images, picture), "rb") as f:
            data = f.read()
        for ops in (1, 3, 5, 7):
            write(folder, "live_ops%d_%s" % (ops, picture), bytes(8) + bytes([ops]) + data)
    write(folder, "stale_ops6_png", bytes([1, 0, 0, 0, 0, 0, 0, 0, 6]) + open(os.path.join(images, "rgba.png"), "rb").read())
    write(folder, "negative_handle", b"\xff" * 8 + b"\x02" + b"\xff\xd8\xff\xd9")


def bank(path, statements):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    for statement in statements:
        db.execute(statement)
    db.commit()
    db.close()
    with open(path, "rb") as f:
        return f.read()


def question_bank(corpus):
    folder = os.path.join(corpus, "question_bank")
    row = "insert into question (%s) values (%%s)" % COLUMNS
    banks = {
        # A good bank with a question of every level, in both languages.
        "full": [TABLE] + [row % ("%d, 'Q%d?', 'a', 'b', 'c', 'd', '%d', 'x', %d" % (lv, lv, lv % 4 + 1, lang))
                           for lv in range(1, 15) for lang in (1, 2)],
        # Values of other types and odd texts where the game reads its columns.
        "odd_values": [TABLE,
                       row % "1, NULL, NULL, x'00ff', 3.5, '', '0', NULL, 2",
                       row % "1, 'Câu hỏi', 'A', 'B', 'C', 'D', '4 ', 'y', 2",
                       row % "'1', 'text level', 'a', 'b', 'c', 'd', 'x', 'z', '2'"],
        "missing_columns": ["create table question (id integer primary key, level integer, question text)",
                            "insert into question (level, question) values (1, 'Q?')"],
        "view_not_table": ["create table q (%s)" % COLUMNS, "create view question as select rowid as id, * from q"],
        "indexed_triggered": [TABLE, "create index by_level on question(level, language)",
                              "create trigger t after insert on question begin update question set a = 'z'; end",
                              row % "1, 'Q?', 'a', 'b', 'c', 'd', '1', 'x', 2"],
        "other_table": ["create table scores (name text, score integer)", "insert into scores values ('Lan', 3)"],
        "small_pages": ["pragma page_size = 512", TABLE]
                       + [row % ("1, '%s', 'a', 'b', 'c', 'd', '1', 'x', 2" % ("long " * 40)) for _ in range(20)],
    }
    with tempfile.TemporaryDirectory() as tmp:
        for name, statements in banks.items():
            data = bank(os.path.join(tmp, name), statements)
            write(folder, "copy_" + name, b"\x00" + data)   # the writable copy a run left
            write(folder, "asset_" + name, b"\x01" + data)  # the shipped asset, copied on first use
    scripts = {
        "rows_of_every_kind": ["insert into question (%s) values (3, 'Q', 'a', 'b', 'c', 'd', '2', 'k', 2);" % COLUMNS,
                               "insert into question (level) values (NULL);",
                               "update question set true_ans = 'five' where level = 1;",
                               "delete from question where level = 1;"],
        "schema_changes": ["alter table question rename to old;",
                           "create table question (level text, language text);",
                           "insert into question values ('1', '2');"],
        "column_changes": ["alter table question add column extra blob default x'00';",
                           "alter table question rename column a to answer_a;",
                           "alter table question drop column c;"],
        "views_and_triggers": ["create view v as select * from question;",
                               "create trigger tr before delete on question begin select raise(abort, 'no'); end;",
                               "delete from question;", "drop view v;"],
        "transactions": ["begin;", "delete from question;", "rollback;", "begin; commit;", "savepoint s;",
                         "release s;"],
        "pragmas": ["pragma user_version = 7;", "pragma foreign_keys = on;",
                    "pragma integrity_check;", "reindex;", "analyze;"],
        "several_per_line": ["select 1; select 2; insert into question (level) values (4);"],
        "broken_lines": ["select * from;", "insert into question values (1, 2;", "'unterminated;",
                         "-- a comment;", "/* open comment;", "create table t (x) without rowid;"],
    }
    for name, lines in scripts.items():
        write(folder, "script_" + name, b"\x02" + "\n".join(lines).encode() + b"\n")


def truetype_label(corpus):
    folder = os.path.join(corpus, "truetype_label")
    texts = {
        "vietnamese": "Công Tôn Nữ Hoàng Thị Thanh Thủy Tiên đã trả lời đúng câu hỏi số mười bốn",
        "combining_marks": "Thu\u0309y Tie\u0302\u0300n o\u031b\u0301 a\u0306\u0323 e\u0302\u0303",
        "stacked_marks": "a" + "\u0301\u0323\u0309" * 20,
        "long_word": "Nghiêng" * 30,
        "lines_and_tabs": "Câu 1\nCâu 2\r\n\tCâu 3\n\n\n",
        "spaces_only": "     \u00a0\u2003\u200b   ",
        "other_scripts": "مرحبا שלום 你好 こんにちは 안녕 Ελλάδα Россия",
        "emoji_and_joiners": "\U0001f600\u200d\U0001f469\ufe0f\U0001f1fb\U0001f1f3",
        "bom_and_odd_points": "\ufeff\ufffd\uffff\u0000x\u2028y\u2029z",
    }
    # The first byte picks the font, size, outline (0x10), breaks without spaces (0x20), a
    # line width (0x40) and a box (0x80).
    picks = {"plain": 0x00, "bold_outline": 0x13, "wrapped": 0x65, "boxed": 0xE7}
    for name, text in texts.items():
        for style, pick in picks.items():
            write(folder, "%s_%s" % (name, style), bytes([pick]) + text.encode("utf-8", "surrogatepass"))
    invalid = {"overlong": b"\xc0\x80\xe0\x80\x80\xf0\x80\x80\x80", "surrogates": b"\xed\xa0\x80\xed\xbf\xbf",
               "past_unicode": b"\xf4\x90\x80\x80\xf8\x88\x80\x80\x80", "cut_sequence": b"Th\xe1\xbb",
               "lone_continuation": b"\x80\xbf\x80 ok"}
    for name, data in invalid.items():
        write(folder, "invalid_" + name, b"\x41" + data)


def main():
    corpus = sys.argv[1] if len(sys.argv) > 1 else "fuzzers/corpus"
    host_callbacks(corpus)
    question_bank(corpus)
    truetype_label(corpus)


if __name__ == "__main__":
    main()
