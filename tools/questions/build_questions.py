#!/usr/bin/env python3
"""Builds the question bank: checks the readable table, then writes the SQLite file.

    build_questions.py --source questions.tsv --layout layout.tsv --fonts fontmap.tsv
                       [--images assets/images] [--alike alike.tsv] [--readme README.md]
                       --output db

Every fault is reported as "file:line: what is wrong" and the build stops (exit 1)
without writing. Warnings ("warning: file:line: ...") are printed and the build goes on.
A built bank prints its per-level table, and puts it into the README when one is given.
Scrambling the file for shipping is the scramble tool's job.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bank_checks  # noqa: E402
from bank_summary import level_table, update_readme  # noqa: E402
from question_db import write_database  # noqa: E402
from question_source import read_questions  # noqa: E402
from text_fit import QuestionLayout  # noqa: E402


def main(argv=None, err=sys.stderr, out=sys.stdout):
    parser = argparse.ArgumentParser(description="Checks the question table and writes the bank.")
    parser.add_argument("--source", required=True, help="the readable question table (TSV)")
    parser.add_argument("--layout", required=True, help="the question layer's text boxes (TSV)")
    parser.add_argument("--fonts", required=True, help="game font names to font files (TSV)")
    parser.add_argument("--images", help="image sources whose sizes must match the layout")
    parser.add_argument("--alike", help="pairs of questions alike on purpose (TSV)")
    parser.add_argument("--readme", help="the README whose table of levels to keep current")
    parser.add_argument("--output", required=True, help="the SQLite file to write")
    args = parser.parse_args(argv)

    try:
        layout = QuestionLayout(args.layout, args.fonts)
    except (OSError, ValueError) as error:
        print(f"error: {error}", file=err)
        return 1
    faults = layout.image_faults(args.images)
    questions, source_faults = read_questions(args.source, layout)
    faults.extend(source_faults)
    faults.extend(bank_checks.key_spread_faults(args.source, questions))
    alike = {}
    if args.alike:
        try:
            alike, alike_faults = bank_checks.read_alike(args.alike)
        except (OSError, ValueError) as error:  # missing, unreadable or not UTF-8
            alike_faults = [f"{args.alike}: cannot be read: {error}"]
        faults.extend(alike_faults)
    faults.extend(bank_checks.near_duplicate_faults(args.source, questions, alike, args.alike))
    faults.extend(bank_checks.same_options_faults(args.source, questions))
    faults.extend(bank_checks.template_faults(args.source, questions))
    if bank_checks.FORM_RULES:
        faults.extend(bank_checks.form_faults(args.source, questions))
    if faults:
        for fault in faults:
            print(f"error: {fault}", file=err)
        print(f"{args.source}: {len(faults)} fault(s); the question bank was not written", file=err)
        return 1
    notes = bank_checks.warnings(args.source, questions)
    notes.extend(bank_checks.answer_in_text_notes(args.source, questions))
    for note in notes:
        print(f"warning: {note}", file=err)
    write_database(questions, args.output)
    table = level_table(questions, layout)
    print("\n".join(table), file=out)
    print(f"{args.source}: {len(questions)} questions, {len(notes)} warning(s)", file=out)
    if args.readme:
        update_readme(args.readme, table)
    return 0


if __name__ == "__main__":
    sys.exit(main())
