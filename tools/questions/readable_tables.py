"""Reads the small hand-edited TSV tables of the asset build (font map, layout)."""


def read_tsv_table(path, columns):
    """Rows of a TSV whose lines starting with '#' are notes, as dicts of `columns`.

    The first other line is the header and must start with `columns`; later columns are
    free notes. Raises ValueError naming the file and line.
    """
    rows = []
    have_header = False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, start=1):
            line = line.rstrip("\r\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if not have_header:
                if cells[: len(columns)] != list(columns):
                    raise ValueError(f"{path}:{number}: the header must start with {', '.join(columns)}")
                have_header = True
                continue
            if len(cells) < len(columns) or not all(cells[: len(columns)]):
                raise ValueError(f"{path}:{number}: needs the fields {', '.join(columns)}")
            rows.append(dict(zip(columns, cells)))
    if not have_header:
        raise ValueError(f"{path}: no header line")
    return rows


def read_font_map(path):
    """The game's font names mapped to the font files they are made from."""
    return {row["game_name"]: row["debian_path"]
            for row in read_tsv_table(path, ("game_name", "debian_path"))}


def read_settings(path):
    """A key/value table as a dict of strings."""
    return {row["key"]: row["value"] for row in read_tsv_table(path, ("key", "value"))}
