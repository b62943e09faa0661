"""Whether a question's texts fit the question box and the answer buttons.

Texts are measured with the font files the game draws them with (FreeType through
Pillow): widths are advance widths in points at the layout's size, the line height is the
font's ascent plus descent, and lines break greedily at spaces, the way the game's labels
wrap at their maximum width.
"""

import os
import xml.etree.ElementTree as ElementTree

from PIL import ImageFont

from readable_tables import read_font_map, read_settings


class FontMeasure:
    """One font file at one size."""

    def __init__(self, game_name, path, size):
        self.game_name = game_name
        self.size = size
        try:
            self._font = ImageFont.truetype(path, size, layout_engine=ImageFont.Layout.BASIC)
        except OSError as error:
            raise ValueError(f"font {game_name} ({path}) cannot be read: {error}; "
                             "tools/setup.sh installs the font packages") from error
        ascent, descent = self._font.getmetrics()
        self.line_height = ascent + descent

    def width(self, text):
        return self._font.getlength(text)

    def wrap(self, text, max_width):
        """The lines of `text` broken at spaces to fit `max_width`, or None when a single
        word is wider than that."""
        lines = []
        current = ""
        for word in text.split():
            if self.width(word) > max_width:
                return None
            candidate = f"{current} {word}" if current else word
            if self.width(candidate) <= max_width:
                current = candidate
            else:
                lines.append(current)
                current = word
        if current:
            lines.append(current)
        return lines

    def __str__(self):
        return f"{self.game_name} at {self.size}"


class QuestionLayout:
    """The room the question layer gives a question and its answers."""

    def __init__(self, layout_path, font_map_path):
        self.path = layout_path
        settings = read_settings(layout_path)
        fonts = read_font_map(font_map_path)

        def number(key):
            try:
                return int(settings[key])
            except (KeyError, ValueError):
                raise ValueError(f"{layout_path}: '{key}' must be a whole number") from None

        def font(key, size_key):
            name = settings.get(key)
            if name not in fonts:
                raise ValueError(f"{layout_path}: '{key}' names {name!r}, which "
                                 f"{font_map_path} does not map to a font file")
            return FontMeasure(name, fonts[name], number(size_key))

        self.question_font = font("question_font", "question_size")
        self.answer_font = font("answer_font", "answer_size")
        self.images = {settings[key]: (number(w), number(h)) for key, w, h in (
            ("box_image", "box_width", "box_height"),
            ("button_image", "button_width", "button_height"))}
        box_w, box_h = number("box_width"), number("box_height")
        self.question_width = box_w - number("question_inset")
        self.question_lines = (box_h - 2 * number("question_padding")) // self.question_font.line_height
        self.button_height = number("button_height")
        self.answer_width = number("button_width") - number("badge_width") - number("answer_padding")
        self.badge = (settings["badge_image"], number("badge_width"))

    def question_fault(self, text):
        """Why the question text does not fit the box, or None."""
        lines = self.question_font.wrap(text, self.question_width)
        if lines is None:
            return (f"the question has a word wider than the {self.question_width}-point "
                    f"question box ({self.question_font})")
        if len(lines) > self.question_lines:
            return (f"the question needs {len(lines)} lines at {self.question_font} in the "
                    f"{self.question_width}-point question box, which holds {self.question_lines}")
        return None

    def answer_fault(self, text):
        """Why an answer text does not fit its button, or None."""
        if self.answer_font.line_height > self.button_height:
            return f"one line of {self.answer_font} is taller than the answer button"
        width = self.answer_font.width(text)
        if width > self.answer_width:
            return (f"is {width:.0f} points wide at {self.answer_font}; "
                    f"the answer button leaves {self.answer_width}")
        return None

    def image_faults(self, images_dir):
        """The images whose SVG source (when there is one) differs from the size measured
        against here."""
        faults = []
        badge_name, badge_width = self.badge
        expected = dict(self.images)
        for name, size in expected.items():
            svg = _find_svg(images_dir, name)
            if svg is None:
                continue
            actual = _svg_size(svg)
            if actual is None or actual != size:
                faults.append(f"{svg}: is {actual} but {self.path} measures texts against "
                              f"{name} at {size[0]} x {size[1]}; change one to match")
        svg = _find_svg(images_dir, badge_name)
        if svg is not None:
            actual = _svg_size(svg)
            if actual is None or actual[0] != badge_width:
                faults.append(f"{svg}: is {actual} but {self.path} measures answers from a "
                              f"badge {badge_width} wide; change one to match")
        return faults


def _find_svg(images_dir, image_name):
    if not images_dir or not os.path.isdir(images_dir):
        return None
    wanted = os.path.splitext(image_name)[0] + ".svg"
    for root, _dirs, files in os.walk(images_dir):
        if wanted in files:
            return os.path.join(root, wanted)
    return None


def _svg_size(path):
    """(width, height) of an SVG in points, from its width and height or its viewBox."""
    try:
        root = ElementTree.parse(path).getroot()
    except ElementTree.ParseError:
        return None

    def points(value):
        value = (value or "").strip()
        if value.endswith("px"):
            value = value[:-2]
        try:
            return round(float(value))
        except ValueError:
            return None

    width, height = points(root.get("width")), points(root.get("height"))
    if width is None or height is None:
        box = (root.get("viewBox") or "").replace(",", " ").split()
        if len(box) != 4:
            return None
        width, height = points(box[2]), points(box[3])
    return (width, height)
