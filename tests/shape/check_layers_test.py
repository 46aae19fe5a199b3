#!/usr/bin/env python3
"""The layering check on a small tree of its own: it must name every wrong include, and only those."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

TABLE = """
[engine]
core 0
io 1
physics 1
app 2

[game] uses engine
core 0
level 1
. 2

[server]
. 0
"""

# file -> its includes, each marked with whether the check must complain about it.
TREE = {
    "engine/core/time.cpp": [
        ('#include "engine/core/time.h"', False),
        ('#include "engine/app/engine.h"', True),  # up two ranks
        ("#include <vector>", False),
        ('// #include "engine/app/engine.h"', False),  # a comment is no include
        ('#include "game/core/events.h"', True),  # engine never uses game
    ],
    "engine/core/time.h": [],
    "engine/io/web/fetch.cpp": [
        ('#include "engine/io/settings.h"', False),  # a subfolder is its folder's own
        ('#  include "engine/physics/world.h"', True),  # same rank, other folder
        ('#include "engine/core/time.h"', False),
    ],
    "engine/physics/detail/world_impl.h": [('#include "engine/core/time.h"', False)],
    "engine/physics/world.h": [('#include "detail/world_impl.h"', False)],
    "engine/app/engine.cpp": [
        ('#include "engine/io/settings.h"', False),
        ('#include "engine/physics/world.h"', False),
        ('#include "engine/render/sprite.h"', True),  # a folder the table does not rank
    ],
    "game/core/events.h": [('#include "engine/core/time.h"', False)],
    "game/level/score.cpp": [
        ('#include "game/core/events.h"', False),
        ('#include "engine/app/engine.h"', False),
        ('#include "game/main_parts.h"', True),  # the top of game, above level
    ],
    "game/main.cpp": [('#include "game/level/score.h"', False)],
    "server/store.cpp": [
        ('#include "server/store.h"', False),
        ('#include "engine/core/time.h"', True),  # server uses neither engine nor game
        ('#include "stb_image.h"', False),  # a third-party header in quotes
    ],
}
UNRANKED = "game/menu/panel.cpp"  # a folder the table does not know


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        for path, lines in {**TREE, UNRANKED: []}.items():
            os.makedirs(os.path.join(self.root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(self.root, path), "w", encoding="utf-8") as f:
                f.write("".join(line + "\n" for line, _ in lines))
        self.table = os.path.join(self.root, "layers.txt")
        with open(self.table, "w", encoding="utf-8") as f:
            f.write(TABLE)

    def tearDown(self):
        self.dir.cleanup()

    def test_names_exactly_the_wrong_includes(self):
        problems = check_layers.check(self.root, check_layers.read_table(self.table))
        flagged = {p.split(": ", 1)[0] for p in problems}
        expected = {f"{path}:{n}" for path, lines in TREE.items() for n, (_, bad) in enumerate(lines, 1) if bad}
        expected.add(UNRANKED)
        self.assertEqual(flagged, expected, "\n".join(problems))

    def test_a_complaint_names_both_folders(self):
        problems = check_layers.check(self.root, check_layers.read_table(self.table))
        line = next(p for p in problems if p.startswith("engine/core/time.cpp:2:"))
        self.assertIn("engine/app", line)
        self.assertIn("engine/core", line)

    def test_exit_code(self):
        with contextlib.redirect_stdout(io.StringIO()):
            self.assertEqual(check_layers.main(["check", self.root, self.table]), 1)
        clean = tempfile.TemporaryDirectory()
        self.addCleanup(clean.cleanup)
        os.makedirs(os.path.join(clean.name, "engine", "app"))
        with open(os.path.join(clean.name, "engine", "app", "a.cpp"), "w", encoding="utf-8") as f:
            f.write('#include "engine/core/time.h"\n')
        self.assertEqual(check_layers.main(["check", clean.name, self.table]), 0)

    def test_a_broken_table_is_refused(self):
        for text in ("core 0\n", "[engine]\ncore zero\n", "[game] uses nothing\ncore 0\n"):
            with self.subTest(text=text):
                with open(self.table, "w", encoding="utf-8") as f:
                    f.write(text)
                with self.assertRaises(check_layers.TableError):
                    check_layers.read_table(self.table)


if __name__ == "__main__":
    unittest.main()
