"""What shape a question has: its form (how it asks) and its template (the frame it shares
with others that differ only in a name or a quoted title).

A bank where most questions ask "which ...?" reads as one long list; the builder counts
the forms of every level and caps each template, so a frame like "The capital of X is?"
cannot fill a level with a slot changed.
"""

import re
import unicodedata

WHICH, HOW_MANY, NEGATIVE, ORDER, SAYING, RIDDLE = (
    "which/what", "how many", "negative", "ordering/odd-one-out", "complete the saying", "riddle")
# In the order a question is tested for them: a riddle that asks "how many" is a riddle.
FORMS = (RIDDLE, SAYING, ORDER, NEGATIVE, HOW_MANY, WHICH)
# The order the table shows them in.
SHOWN = (WHICH, HOW_MANY, NEGATIVE, ORDER, SAYING, RIDDLE)

_RIDDLE = re.compile(r"^(câu )?đố\b|\bđố (mẹo|vui|bạn)\b")
_SAYING = re.compile(r"chỗ trống|còn thiếu|^điền\b|hoàn thành câu")
_ORDER = re.compile(r"khác loại|thứ tự|sắp xếp|^xếp\b|không cùng (loại|nhóm)"
                    r"|không thuộc cùng|khác với (ba|các) ")
# "không" that asks for what is not so; not the syllable of a word (không khí, chân
# không), nor "cannot be missing" or "so as not to", which ask for what is.
_NEGATIVE = re.compile(r"(?<!hàng )(?<!chân )(?<!trên )(?<!tay )(?<!để )(?<!độ )\bkhông\b"
                       r"(?! (khí|gian|quân|trung|lưu|phận|ảnh|ngừng|thể thiếu)\b)"
                       r"|\bchưa (từng|bao giờ)\b|\bchẳng\b")
_HOW_MANY = re.compile(r"\bbao nhiêu\b|\bmấy\b")


def _folded(text):
    return unicodedata.normalize("NFC", text.casefold())


def form_of(question):
    """The form of a question text, one of FORMS."""
    text = _folded(_QUOTED.sub(" ", question))  # a quoted title asks nothing
    for form, pattern in ((RIDDLE, _RIDDLE), (SAYING, _SAYING), (ORDER, _ORDER),
                          (NEGATIVE, _NEGATIVE), (HOW_MANY, _HOW_MANY)):
        if pattern.search(text):
            return form
    return WHICH


# Template: the first words of the question with its slots masked, and the shape of its
# options.
TEMPLATE_WORDS = 4
_QUOTED = re.compile(r"[“\"«‘][^”\"»’]*[”\"»’]")
# A lead-in naming the form ("Đố mẹo:", "Điền vào chỗ trống:") frames nothing by itself.
_LEAD_IN = re.compile(r"^[^:]{0,30}\b(đố|điền|chỗ trống|hoàn thành)\b[^:]*:", re.IGNORECASE)
SLOT, QUOTE, NUMBER = "X", "“…”", "#"
# Capitals that stress a word ("KHÔNG") rather than name something.
_STRESSED = frozenset(("không", "đúng", "sai", "nhất", "chưa", "chỉ"))
# Words that point at the options and frame nothing ("Loài nào sau đây ...").
_POINTERS = re.compile(r"\b(sau đây|dưới đây)\b", re.IGNORECASE)


def frame_words(question):
    """The question's words with quoted titles, names (capitalised after the first word) and
    numbers masked, runs of one mask kept once; words pointing at the options left out."""
    text = _POINTERS.sub(" ", _QUOTED.sub(" \x00 ", _LEAD_IN.sub(" ", question)))
    words = []
    for index, token in enumerate(re.findall(r"\x00|\w+", text)):
        if token == "\x00":
            word = QUOTE
        elif token[0].isdigit():
            word = NUMBER
        elif index > 0 and token[0].isupper() and not (token.isupper()
                                                        and _folded(token) in _STRESSED):
            word = SLOT
        else:
            word = _folded(token)
        if words and word == words[-1] and word in (SLOT, NUMBER):
            continue
        words.append(word)
    return words


def option_shape(answers):
    """numbers, the first word all four options share, or plain words."""
    if all(a[0].isdigit() or a[0] in "−-+" for a in answers):
        return "numbers"
    firsts = {_folded(a.split()[0]) for a in answers}
    if len(firsts) == 1:
        return f"each starts “{firsts.pop()}”"
    return "words"


def template_of(question, answers):
    """(first words, option shape), or None for a question whose wording is nearly all its
    own content (a saying to complete, a riddle in a few words)."""
    words = frame_words(question)[:TEMPLATE_WORDS]
    if sum(w not in (SLOT, QUOTE, NUMBER) for w in words) < 2:
        return None
    return " ".join(words), option_shape(answers)
