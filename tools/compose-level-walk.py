#!/usr/bin/env python3
"""Writes content/walkthroughs/level-full.input from the eight chapter walkthroughs.

    tools/compose-level-walk.py            rewrite level-full.input
    tools/compose-level-walk.py --check    exit 1 if level-full.input is not what it would write

Each chapter's moves are put where its chapter is switched on by the previous balloon's go-on
button, so every chapter of the whole level is played frame for frame as its own walkthrough
plays it: the whole level passes for every seed its chapter walkthroughs pass for.

The go-on is pressed a while after a chapter's last move (the balloon flight and the panel's
appearing take about 3 seconds), released in the second frame after a whole tenth of a second.
The button takes the next chapter up in the frame it is released, and a chapter walkthrough's
own chapter is switched on in the second frame of its run (the first start on a device loads
the scene again), so the next chapter's moves come a whole number of tenths later than in its
own file: the frames and the 0.02 s physics steps meet every tenth, and the enemies, rafts and
lifts meet the player on the same steps as in the chapter's own run.
"""
import math
import sys
from pathlib import Path

FOLDER = Path(__file__).resolve().parent.parent / "content" / "walkthroughs"
FLAGS = "# --scene 1 --seed 5"
GO_ON = (640, 530)  # the next-level panel's go-on button, in UI pixels
PANEL_WAIT = 3.75   # from a chapter's last move to the go-on press
FRAME = 1 / 60


def moves(chapter):
    """The chapter file's events as (seconds, event) and the time its run is kept going to."""
    events = []
    for line in (FOLDER / f"levelpoint-{chapter}.input").read_text().splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        seconds, event = line.split(" ", 1)
        events.append((float(seconds), event))
    # The last line only keeps the run going while the balloon flies and the panel shows.
    return events[:-1], events[-1]


def stamp(seconds):
    return f"{seconds:.6f}".rstrip("0").rstrip(".")


def compose():
    out = [
        FLAGS,
        "# a whole level from a fresh start: eight chapters, each balloon's go-on, the end-level panel",
        "# written by tools/compose-level-walk.py from levelpoint-1..8.input: change those, then run it",
    ]
    start = 0.0  # where the chapter's own times begin in this run: a whole number of tenths
    for chapter in range(1, 9):
        walk, last = moves(chapter)
        out.append(f"# chapter {chapter}")
        out += [f"{stamp(start + t)} {e}" for t, e in walk]
        if chapter == 8:
            out.append(f"{stamp(start + last[0])} {last[1]}")
            break
        # The release lands in the frame after the one that ends a tenth: the second frame of
        # that tenth, where the chapter file's own chapter begins too.
        tenths = math.ceil(round((start + walk[-1][0] + PANEL_WAIT) * 10, 6))
        release = tenths / 10 + 1.5 * FRAME
        out.append(f"{stamp(release - 0.05)} pointer {GO_ON[0]} {GO_ON[1]} down")
        out.append(f"{stamp(release)} pointer {GO_ON[0]} {GO_ON[1]} up")
        start = tenths / 10
    return "\n".join(out) + "\n"


def main():
    target = FOLDER / "level-full.input"
    text = compose()
    if sys.argv[1:] == ["--check"]:
        if target.read_text() != text:
            print(f"{target} is not the chapter walkthroughs one after the other: "
                  "run tools/compose-level-walk.py", file=sys.stderr)
            return 1
        return 0
    if sys.argv[1:]:
        print(__doc__, file=sys.stderr)
        return 2
    target.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
