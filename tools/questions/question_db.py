"""Writes the questions into the SQLite file the game opens.

The table is the one the game reads: "id" first, then level, question, a to d, true_ans,
catagory, language. level and language are integers, so the game's query
"where level =5 and language = 2" matches them; true_ans is the text "1" to "4".
"""

import os
import sqlite3

CREATE_TABLE = (
    "create table question ("
    " id integer primary key autoincrement,"
    " level integer not null,"
    " question text not null,"
    " a text not null, b text not null, c text not null, d text not null,"
    " true_ans text not null,"
    " catagory text,"
    " language integer not null)")


def write_database(questions, path):
    """Writes a new database at `path` (replacing it only once complete)."""
    partial = path + ".part"
    if os.path.exists(partial):
        os.remove(partial)
    connection = sqlite3.connect(partial)
    try:
        with connection:
            connection.execute(CREATE_TABLE)
            connection.executemany(
                "insert into question (level, question, a, b, c, d, true_ans, catagory, language)"
                " values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                [(q.level, q.question, *q.answers, q.true_ans, q.catagory, q.language)
                 for q in questions])
    finally:
        connection.close()
    os.replace(partial, path)
