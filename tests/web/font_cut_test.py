#!/usr/bin/env python3
"""The web page's font cut (cmake/web_font.py) on small source trees: the Turkish letters and
every character a text uses stay in the cut font, and a text with a character no font of the
page has fails the build, naming the file and the character.

Usage: font_cut_test.py WEB_FONT_PY"""
import os
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
TURKISH = "çğıİöşüÇĞÖŞÜ"

# (what the case is, files of the source tree, None when the cut succeeds else what the error names)
CASES = [
    ("Turkish words, a question's emoji picture and a game text's symbols",
     {"content/questions/level1.json": '{"q": "Ağaç ne renktir? İşçi", "picture": "🍎", "p": "7️⃣"}',
      "game/ui/labels.cpp": 'const char* t = "Sıradaki → ✓ Ω";'},
     None),
    ("a letter no font of the page has, in a question bank",
     {"content/questions/level2.json": '{"q": "漢字"}'},
     "content/questions/level2.json: '漢' (U+6F22)"),
    ("a letter no font of the page has, in the game's own texts",
     {"content/words.txt": "elma\n", "engine/ui/keyboard.cpp": 'const char* k = "ก";'},
     "engine/ui/keyboard.cpp: 'ก' (U+0E01)"),
]


def run(script, files, folder):
    for rel, text in files.items():
        path = os.path.join(folder, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    out = os.path.join(folder, "cut.ttf")
    r = subprocess.run([sys.executable, script, DEJAVU, EMOJI, out, folder], capture_output=True, text=True)
    return r, out


def main():
    script = sys.argv[1]
    failures = []
    for what, files, error in CASES:
        with tempfile.TemporaryDirectory() as folder:
            r, out = run(script, files, folder)
            if error is None:
                if r.returncode != 0:
                    failures.append("%s: the cut failed: %s" % (what, r.stderr.strip()))
                    continue
                kept = set(TTFont(out).getBestCmap())
                wanted = set(TURKISH + "ĀŽ«»…–€" + "Sıradaki→✓Ω") | {chr(c) for c in range(0x20, 0x7F)}
                lost = sorted(c for c in wanted if ord(c) not in kept)
                if lost:
                    failures.append("%s: the cut font lost %s" % (what, " ".join(lost)))
                # A cut, not the whole font: a script no text uses is left out.
                if ord("Ж") in kept or os.path.getsize(out) > os.path.getsize(DEJAVU) // 4:
                    failures.append("%s: the cut font keeps more than the texts need" % what)
            elif r.returncode == 0 or error not in r.stderr or os.path.exists(out):
                failures.append("%s: wanted a failure naming %s, got exit %d: %s" %
                                (what, error, r.returncode, r.stderr.strip()))
        print("%s %s" % ("FAIL" if failures and failures[-1].startswith(what) else "ok  ", what))
    for f in failures:
        print("FAIL " + f)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
