"""Checks that look at the bank as a whole rather than at one row.

Errors stop the build: a level whose right answers lean to one half of the buttons, two
questions that ask the same thing or offer the same options, a template used more than
three times, and a level short of forms (riddles at the first levels, four forms from
level 4 on). Warnings are printed and let the build go on: they point
at wordings a reviewer should look at (a hint a player may take from another question, a
question naming the right answer of a later one, a word only the right option repeats, a
right option that stands out by its length), and some are meant to stay.
"""

import collections
import re
import unicodedata

from question_forms import FORMS, HOW_MANY, RIDDLE, WHICH, form_of, template_of

# Syllables that carry no subject in a Vietnamese question: question words, particles,
# classifiers and the commonest verbs and prepositions. Everything else is a content word.
STOP_WORDS = frozenset("""
    ai gì nào đâu sao bao nhiêu mấy là của và với có không được bị cho các những một hai ba
    này kia đó ấy thì mà ở tại trong ngoài trên dưới từ đến về theo như khi nếu để vì do bởi
    đã đang sẽ rất hơn nhất cũng còn chỉ mỗi mọi gọi tên người loại thường nhau lại ra vào
    làm nên phải hay hoặc sau trước bằng sự việc cái chiếc con vị ngày năm thế lần đầu tiên
    đây thuộc gồm nằm tiếng chữ số bộ phận
""".split())

# Near-duplicates: share of content words two questions have in common (Jaccard), alone or
# together with the same right answer.
ALIKE_TEXT = 0.8
ALIKE_WITH_ANSWER = 0.4
# The right option stands out when it is this much longer than every other one.
LONG_RATIO = 1.5
LONG_EXTRA = 8  # characters
KEY_HALF_LEAST = 0.4  # of a level's questions on buttons A-B, and on C-D
# No frame repeats more often than this in the whole bank.
TEMPLATE_CAP = 3
# A right answer of fewer syllables is too common a word to give a question away.
HINT_LEAST_WORDS = 2
# A word in more than this share of the questions (and more than this many) is common.
COMMON_SHARE = 0.05
COMMON_LEAST = 5
# Whether the rules of forms below stop the build.
FORM_RULES = True
# Forms every level must have: riddles at the first levels, four forms from level 4 on.
RIDDLE_LEVELS = range(1, 4)
LEAST_FORMS_FROM = 4
LEAST_FORMS = 4


def normalised(text):
    """Casefolded NFC text with punctuation and quotes turned into spaces."""
    text = unicodedata.normalize("NFC", text.casefold())
    return " ".join(re.sub(r"[^\w]+", " ", text).split())


def content_words(text, numbers=True):
    """The words of `text` that carry its subject; numbers count unless told otherwise."""
    return {w for w in normalised(text).split()
            if w not in STOP_WORDS and (numbers or not w.isdigit())}


def right_answer(question):
    return question.answers[int(question.true_ans) - 1]


def _letter(index):
    return "abcd"[index]


def key_spread_faults(path, questions):
    """One error per (language, level) whose keys put less than 40% on A-B or on C-D."""
    faults = []
    for (language, level), group in sorted(_groups(questions).items()):
        keys = collections.Counter(q.true_ans for q in group)
        low = keys["1"] + keys["2"]
        n = len(group)
        if min(low, n - low) < KEY_HALF_LEAST * n:
            spread = "/".join(str(keys[k]) for k in "1234")
            faults.append(f"{path}:{group[0].line}: level {level} in language {language} has its "
                          f"right answers on A/B/C/D {spread}: A-B hold {low} of {n}, more "
                          f"unevenly than 40/60; move some keys to the other half")
    return faults


def read_alike(path):
    """Pairs of questions marked as alike on purpose: {frozenset of two normalised texts:
    line}. The file is TSV with the header question_1, question_2, why."""
    pairs = {}
    faults = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, start=1):
            line = line.rstrip("\r\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if cells[:3] == ["question_1", "question_2", "why"]:
                continue
            if len(cells) != 3 or not all(c.strip() for c in cells):
                faults.append(f"{path}:{number}: needs three fields: question_1, question_2, why")
                continue
            pairs[frozenset((normalised(cells[0]), normalised(cells[1])))] = number
    return pairs, faults


def near_duplicate_faults(path, questions, alike=None, alike_path=None):
    """Errors for pairs of questions of one language that ask the same thing, unless the pair
    is marked in the alike file; and for marks that match no pair of the bank."""
    alike = alike or {}
    used = set()
    faults = []
    by_language = collections.defaultdict(list)
    for q in questions:
        by_language[q.language].append((q, content_words(q.question), normalised(right_answer(q))))
    for entries in by_language.values():
        for i, (first, words_1, answer_1) in enumerate(entries):
            for second, words_2, answer_2 in entries[i + 1:]:
                if not words_1 or not words_2:
                    continue
                share = len(words_1 & words_2) / len(words_1 | words_2)
                if share < ALIKE_TEXT and not (share >= ALIKE_WITH_ANSWER and answer_1 == answer_2):
                    continue
                key = frozenset((normalised(first.question), normalised(second.question)))
                if key in alike:
                    used.add(key)
                    continue
                faults.append(f"{path}:{second.line}: asks what line {first.line} asks "
                              f"({share:.0%} of its words alike"
                              f"{', same right answer' if answer_1 == answer_2 else ''}); "
                              f"reword one, or mark the pair as intended in the alike file")
    for key, number in sorted(alike.items(), key=lambda item: item[1]):
        if key not in used:
            faults.append(f"{alike_path}:{number}: marks a pair that is not in the bank "
                          f"(or no longer alike); remove the line")
    return faults


def same_options_faults(path, questions):
    """Errors for two questions of one language that offer the same four options."""
    first = {}
    faults = []
    for q in questions:
        key = (q.language, frozenset(normalised(a) for a in q.answers))
        if key not in first:
            first[key] = q
            continue
        earlier = first[key]
        same_key = normalised(right_answer(q)) == normalised(right_answer(earlier))
        faults.append(f"{path}:{q.line}: offers the options of line {earlier.line}"
                      f"{' with the same right answer' if same_key else ''}; "
                      f"give one of them other options, or another question")
    return faults


def answer_in_text_notes(path, questions):
    """Notes for a question whose text holds its own right answer, or the right answer of a
    question of its level or a later one on the same matter (they share a word besides the
    answer that few questions use): a game asks the levels in order, and a changed question
    is drawn from the same level, so the text is read before that question is."""
    texts = [(q, f" {normalised(q.question)} ", content_words(q.question, numbers=False))
             for q in questions]
    # Words used by many questions ("nước", "thành") are no sign of a shared matter.
    spread = collections.Counter(w for _, _, words in texts for w in words)
    common = {w for w, n in spread.items() if n > max(COMMON_LEAST, COMMON_SHARE * len(texts))}
    notes = []
    for other in questions:
        answer = normalised(right_answer(other))
        if len(answer.split()) < HINT_LEAST_WORDS or any(ch.isdigit() for ch in answer):
            continue
        matter = content_words(other.question, numbers=False) - set(answer.split()) - common
        for q, text, words in texts:
            if q.language != other.language or q.level > other.level or f" {answer} " not in text:
                continue
            if q is other:
                notes.append(f"{path}:{q.line}: names its own right answer '{right_answer(q)}'")
            elif words & matter:
                notes.append(f"{path}:{q.line}: names '{right_answer(other)}', the right answer "
                             f"of line {other.line} (level {other.level}), which shares "
                             f"'{', '.join(sorted(words & matter))}' with it")
    return notes


def template_faults(path, questions, cap=TEMPLATE_CAP):
    """Errors for every question past the cap of a template: the same first words (names,
    titles and numbers aside) over options of the same shape."""
    templates = collections.defaultdict(list)
    for q in questions:
        template = template_of(q.question, q.answers)
        if template is not None:
            templates[(q.language, template)].append(q)
    faults = []
    for (_, (words, shape)), group in templates.items():
        lines = ", ".join(str(q.line) for q in group)
        faults.extend(f"{path}:{q.line}: the template '{words} …' over {shape} is used "
                      f"{len(group)} times (lines {lines}), at most {cap}; ask this another way"
                      for q in group[cap:])
    return faults


def forms_by_level(questions):
    """{(language, level): Counter of forms}."""
    forms = collections.defaultdict(collections.Counter)
    for q in questions:
        forms[(q.language, q.level)][form_of(q.question)] += 1
    return forms


def form_faults(path, questions, language=2):
    """Errors for a level without riddles among the first levels, or with fewer than four
    forms from level 4 on (of the game's language)."""
    faults = []
    for (lang, level), forms in sorted(forms_by_level(questions).items()):
        first = min(q.line for q in questions if q.language == lang and q.level == level)
        if lang != language:
            continue
        if level in RIDDLE_LEVELS and not forms[RIDDLE]:
            faults.append(f"{path}:{first}: level {level} has no riddle; the first levels "
                          f"need some")
        if level >= LEAST_FORMS_FROM and len(forms) < LEAST_FORMS:
            shown = ", ".join(f"{form} {forms[form]}" for form in FORMS if forms[form])
            faults.append(f"{path}:{first}: level {level} asks in {len(forms)} forms "
                          f"({shown}); it needs at least {LEAST_FORMS}")
    return faults


def warnings(path, questions):
    """Printed notes: cross-hints, a word shared only by one option, a long right option."""
    notes = []
    rights = collections.defaultdict(list)  # (language, normalised answer) -> questions
    for q in questions:
        rights[(q.language, normalised(right_answer(q)))].append(q)
    for q in questions:
        right = int(q.true_ans) - 1
        for index, option in enumerate(q.answers):
            if index == right or any(ch.isdigit() for ch in option):
                continue  # numbers recur everywhere and hint at nothing
            for other in rights.get((q.language, normalised(option)), []):
                # A game asks one question a level, lowest first: the hint is there when an
                # earlier question has shown this option to be the answer of something else.
                if other.level < q.level:
                    notes.append(f"{path}:{q.line}: wrong answer {_letter(index)} '{option}' is "
                                 f"the right answer of line {other.line} (level {other.level})")
        notes.extend(f"{path}:{q.line}: {note}" for note in _shared_word(q))
        longest_other = max(len(a) for i, a in enumerate(q.answers) if i != right)
        length = len(q.answers[right])
        if length >= LONG_RATIO * longest_other and length - longest_other >= LONG_EXTRA:
            notes.append(f"{path}:{q.line}: the right answer {_letter(right)} has {length} "
                         f"characters, every other at most {longest_other}")
    return notes


def _shared_word(q):
    """A note when the right option alone shares a content word with the question (a wrong
    option that echoes the question alone is a lure and gives nothing away)."""
    words = content_words(q.question, numbers=False)
    sharing = [i for i, a in enumerate(q.answers) if words & content_words(a, numbers=False)]
    right = int(q.true_ans) - 1
    if sharing != [right]:
        return []
    common = words & content_words(q.answers[right], numbers=False)
    return [f"the right answer {_letter(right)} alone shares '{', '.join(sorted(common))}' "
            f"with the question"]


def _groups(questions):
    groups = collections.defaultdict(list)
    for q in questions:
        groups[(q.language, q.level)].append(q)
    return groups
