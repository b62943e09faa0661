"""The bank at a glance: one table row per level, printed by the builder and kept in the
bank's README between two marker lines."""

import collections
import os

from question_forms import SHOWN, form_of
from question_source import LANGUAGES

FORMS_HEADING = "Forms (" + ", ".join(SHOWN) + ")"

BEGIN = "<!-- The table below is written by tools/questions/build_questions.py; do not edit it. -->"
END = "<!-- End of the written table. -->"


def level_table(questions, layout):
    """Markdown lines: count, subjects, key spread, forms and the longest texts of every
    level."""
    groups = collections.defaultdict(list)
    for q in questions:
        groups[(q.language, q.level)].append(q)
    lines = [
        "| Language | Level | Questions | Subjects (largest) | Keys A/B/C/D "
        f"| {FORMS_HEADING} | Longest question (lines of {layout.question_lines}) "
        f"| Widest answer (points of {layout.answer_width}) |",
        "|---|---|---|---|---|---|---|---|",
    ]
    for (language, level), group in sorted(groups.items(), key=lambda item: (-item[0][0], item[0][1])):
        subjects = collections.Counter(q.catagory for q in group)
        largest, most = max(subjects.items(), key=lambda item: (item[1], item[0]))
        keys = collections.Counter(q.true_ans for q in group)
        forms = collections.Counter(form_of(q.question) for q in group)
        question_lines = max(len(layout.question_font.wrap(q.question, layout.question_width) or [])
                             for q in group)
        widest = max(layout.answer_font.width(a) for q in group for a in q.answers)
        lines.append(f"| {LANGUAGES[language]} | {level} | {len(group)} "
                     f"| {len(subjects)} ({largest} {most}) "
                     f"| {'/'.join(str(keys[k]) for k in '1234')} "
                     f"| {', '.join(str(forms[f]) for f in SHOWN)} | {question_lines} "
                     f"| {widest:.0f} |")
    return lines


def update_readme(path, table_lines):
    """Puts the table between the markers of the README (appending them when missing);
    writes only when the text changes. True when it wrote."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    block = "\n".join([BEGIN, *table_lines, END])
    start, end = text.find(BEGIN), text.find(END)
    if start >= 0 and end > start:
        new_text = text[:start] + block + text[end + len(END):]
    else:
        new_text = text.rstrip("\n") + "\n\n" + block + "\n"
    if new_text == text:
        return False
    partial = path + ".part"
    with open(partial, "w", encoding="utf-8", newline="\n") as f:
        f.write(new_text)
    os.replace(partial, path)
    return True
