"""Reads the readable question table and finds every fault in it, each naming its line.

The table is UTF-8 TSV with the header below, one question per line, no quoting (a tab
cannot occur inside a field). Levels are the question numbers of a game, 1 to 14;
language 1 is English, 2 Vietnamese; true_ans is 1 to 4 for answers a to d.
"""

import unicodedata
from dataclasses import dataclass

COLUMNS = ("level", "question", "a", "b", "c", "d", "true_ans", "catagory", "language")
ANSWERS = ("a", "b", "c", "d")
LEVELS = range(1, 15)
LANGUAGES = {1: "English", 2: "Vietnamese"}

# The least number of Vietnamese questions of each level: a draw from a few would repeat
# too soon.
LEAST_PER_LEVEL = 100
# (language, level) -> the least number of questions the game needs there; the launch
# probe asks for a level-1 English one.
REQUIRED = {**{(2, level): LEAST_PER_LEVEL for level in LEVELS}, (1, 1): 5}


@dataclass
class Question:
    line: int
    level: int
    question: str
    answers: tuple  # texts of a, b, c, d
    true_ans: str   # "1" to "4"
    catagory: str
    language: int


def read_questions(path, layout=None):
    """(questions, faults): the valid rows and one message per fault, "path:line: ...".

    With a layout (text_fit.QuestionLayout) every text is also checked to fit.
    """
    faults = []
    questions = []
    seen = {}  # (language, comparable question) -> line
    with open(path, "rb") as f:
        raw_lines = f.read().split(b"\n")
    if raw_lines and raw_lines[-1] == b"":
        raw_lines.pop()
    if not raw_lines:
        return [], [f"{path}:1: the file is empty; the header is {'  '.join(COLUMNS)}"]
    for number, raw in enumerate(raw_lines, start=1):
        try:
            line = raw.decode("utf-8").rstrip("\r")
        except UnicodeDecodeError:
            faults.append(f"{path}:{number}: not valid UTF-8")
            continue
        if number == 1:
            header = line.lstrip("\ufeff").split("\t")
            if tuple(header) != COLUMNS:
                faults.append(f"{path}:1: the header must be {' '.join(COLUMNS)} (tab-separated)")
            continue
        row_faults, question = _parse_row(line, number, layout)
        faults.extend(f"{path}:{number}: {fault}" for fault in row_faults)
        if question is None:
            continue
        key = (question.language, _comparable(question.question))
        if key in seen:
            faults.append(f"{path}:{number}: the same question as line {seen[key]}")
            continue
        seen[key] = number
        questions.append(question)
    faults.extend(_count_faults(path, questions))
    return questions, faults


def _parse_row(line, number, layout):
    """(faults, Question or None) for one line of the table."""
    cells = line.split("\t")
    if len(cells) != len(COLUMNS):
        return [f"expected {len(COLUMNS)} tab-separated fields, found {len(cells)}"], None
    fields = dict(zip(COLUMNS, cells))
    faults = [fault for name, value in fields.items() for fault in _field_faults(name, value)]
    # The other checks read each field as meant, so one stray blank hides no other fault.
    fields = {name: value.strip() for name, value in fields.items()}

    level = _whole_number(fields["level"])
    if fields["level"] and level not in LEVELS:
        faults.append(f"level must be a whole number 1 to 14, not '{fields['level']}'")
    language = _whole_number(fields["language"])
    if fields["language"] and language not in LANGUAGES:
        faults.append(f"language must be 1 (English) or 2 (Vietnamese), not '{fields['language']}'")
    if fields["true_ans"] and fields["true_ans"] not in ("1", "2", "3", "4"):
        faults.append(f"true_ans must be 1 to 4 (answers a to d), not '{fields['true_ans']}'")
    faults.extend(_duplicate_answers(fields))
    if layout is not None:
        fault = layout.question_fault(fields["question"]) if fields["question"] else None
        if fault:
            faults.append(fault)
        for name in ANSWERS:
            fault = layout.answer_fault(fields[name]) if fields[name] else None
            if fault:
                faults.append(f"answer {name} {fault}")
    if faults:
        return faults, None
    return [], Question(number, level, fields["question"], tuple(fields[a] for a in ANSWERS),
                        fields["true_ans"], fields["catagory"], language)


def _field_faults(name, value):
    """Every fault of one field's text: an empty field has no other."""
    if not value.strip():
        return [f"the field '{name}' is empty"]
    faults = []
    if value != value.strip() or "  " in value:
        faults.append(f"the field '{name}' has stray blanks")
    if not unicodedata.is_normalized("NFC", value):
        faults.append(f"the field '{name}' is not NFC-normalised")
    if any(unicodedata.category(ch) == "Cc" for ch in value):
        faults.append(f"the field '{name}' holds a control character")
    return faults


def _whole_number(text):
    return int(text) if text.isascii() and text.isdigit() else None


def _duplicate_answers(fields):
    faults = []
    first = {}
    for name in ANSWERS:
        key = _comparable(fields[name])
        if not key:
            continue  # an empty answer is its own fault
        if key in first:
            faults.append(f"answers {first[key]} and {name} are the same ('{fields[name]}')")
        else:
            first[key] = name
    return faults


def _comparable(text):
    """The text as a reader would compare it: case, spacing and end punctuation aside."""
    return " ".join(text.casefold().split()).rstrip(" ?.!:…")


def _count_faults(path, questions):
    faults = []
    for (language, level), least in sorted(REQUIRED.items()):
        lines = [q.line for q in questions if q.language == language and q.level == level]
        if len(lines) < least:
            where = f" (lines {', '.join(map(str, lines))})" if lines else ""
            faults.append(f"{path}: level {level} in language {language} ({LANGUAGES[language]}) "
                          f"has {len(lines)} valid questions{where}; it needs at least {least}")
    return faults
