#!/usr/bin/env python3
"""Plays an exam walkthrough on the real program and tells what its exam panels showed.

    tools/exam-walk-facts.py content/walkthroughs/exams-level1-pointer.input [--game build/game/bilgiyolu]

For each exam panel the run opened, in order: the second it opened (the times of the input file),
its kind and question, and what an input needs to answer it right or wrong:
  multiple choice   each button's number (the key) and its answer, the right one marked, and the
                    screen point to click for each button;
  gap fill          where each piece stands (piece B is the one the gap takes) and the gap;
  drag-and-drop     where each piece stands and where its own target stands (piece A belongs on
                    target A), and the keyboard's arrow from B's target to C's;
and how each answer was judged in this run (ticks and crosses). The answers are dealt anew with
the run's seed, so after a change to a bank or to anything drawn at random before an exam, run
this, move the clicks and keys to the places it prints, and run it again to see them judged.
"""
import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PANELS = {"MultipleChoicePanel": "multiple choice", "GapFillPanel": "gap fill", "DragAndDropPanel": "drag-and-drop"}
QUESTION = {"MultipleChoicePanel": "McQuestion", "GapFillPanel": "GapQuestion", "DragAndDropPanel": "DdQuestion"}
WATCHED = ["GapPieceA", "GapPieceB", "GapPieceC", "Gap", "DdPieceA", "DdPieceB", "DdPieceC",
           "DdHolderA", "DdHolderB", "DdHolderC", "Answer0", "Answer1", "Answer2", "Answer3"]
FPS = 60


def play(walkthrough, game, frames=None):
    flags = walkthrough.read_text(encoding="utf-8").splitlines()[0].lstrip("#").split()
    if frames:
        flags += ["--frames", str(frames)]
    with tempfile.TemporaryDirectory() as d:
        (Path(d) / "data").mkdir()
        cmd = [game, "--headless", *flags, "--input", str(walkthrough), "--trace", d + "/trace.jsonl",
               "--data-dir", d + "/data"]
        for w in WATCHED:
            cmd += ["--watch", w]
        r = subprocess.run(cmd, capture_output=True, text=True)
        if r.returncode != 0:
            sys.exit(f"the game ended with {r.returncode}: {r.stderr}")
        return [json.loads(l) for l in open(d + "/trace.jsonl", encoding="utf-8")]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("walkthrough", type=Path)
    ap.add_argument("--game", default=str(ROOT / "build" / "game" / "bilgiyolu"))
    a = ap.parse_args()
    lines = play(a.walkthrough, a.game)

    texts, active = {}, {}
    opened = []  # (panel, frame, texts, places, until)
    for l in lines:
        o = l.get("object", "")
        if l["kind"] == "text":
            texts[o] = l.get("text", "")
        elif l["kind"] == "position":
            pass
        elif l["kind"] == "active":
            active[o] = l["active"]
            if o in PANELS and l["active"]:
                opened.append({"panel": o, "frame": l["frame"], "end": None, "marks": []})
            elif o in PANELS and opened and opened[-1]["panel"] == o:
                opened[-1]["end"] = l["frame"]
            elif l["active"] and ("Tick" in o or "Cross" in o) and opened and opened[-1]["end"] is None:
                opened[-1]["marks"].append(o)
        # What the panel shows once its first frame is over.
        if opened and "texts" not in opened[-1] and l["frame"] > opened[-1]["frame"]:
            opened[-1]["texts"] = dict(texts)
            opened[-1]["active"] = dict(active)
    for p in opened:
        t, act = p.get("texts", texts), p.get("active", active)
        # The trace tells where watched objects stand at the end of a run: a run that ends just
        # after the panel opened tells where its pieces and targets stood.
        pl = {}
        for l in play(a.walkthrough, a.game, p["frame"] + 2):
            if l["kind"] == "position":
                pl[l["object"]] = (round(l["x"]), round(l["y"]))
        print(f"{p['frame'] / FPS:.3f} s (frame {p['frame']}): {PANELS[p['panel']]}: {t.get(QUESTION[p['panel']], '')}")
        if p["panel"] == "MultipleChoicePanel":
            right = [m for m in p["marks"] if m.startswith("AnswerTick")]
            for i in range(4):
                if act.get(f"Answer{i}") is False:
                    continue
                mark = "  <- right" if f"AnswerTick{i}" in right else ""
                print(f"    key {i + 1} / click {pl.get(f'Answer{i}', '?')}: {t.get(f'AnswerLabel{i}', '')}{mark}")
        elif p["panel"] == "GapFillPanel":
            for piece in "ABC":
                note = "  <- the gap's" if piece == "B" else ""
                print(f"    piece {piece} at {pl.get('GapPiece' + piece, '?')}{note}")
            print(f"    the gap at {pl.get('Gap', '?')}")
        else:
            for piece in "ABC":
                print(f"    piece {piece} at {pl.get('DdPiece' + piece, '?')}, its target at {pl.get('DdHolder' + piece, '?')}")
            b, c = pl.get("DdHolderB"), pl.get("DdHolderC")
            if b and c:
                print(f"    keyboard: from B's target, C's is to the {'right' if c[0] > b[0] else 'left'}")
        print(f"    judged: {', '.join(p['marks']) or 'nothing'}")


if __name__ == "__main__":
    main()
