#!/usr/bin/env python3
"""The web page's text font: DejaVu Sans cut down to the characters the game can show, so the
page does not carry the whole font (most of it scripts the game never writes).

Kept: all of Latin-1 and Latin Extended-A (the Turkish letters and their capitals among them),
general punctuation, and every character the content (scenes, chapters, question banks, the word
list) and the game's own texts (the C++ sources under game/ and engine/) use that DejaVu Sans has.

Fails, naming the file and the character, when a text uses a character the page has no font
for: neither in the cut font nor one the colour emoji font draws as a picture (question pictures
and "emoji:" sprites), so a text written with a new letter is never shown as empty boxes.

Usage: web_font.py FONT EMOJI_FONT OUT SOURCE_DIR"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

KEPT_RANGES = [
    (0x20, 0x7E),  # ASCII
    (0xA0, 0xFF),  # Latin-1
    (0x100, 0x17F),  # Latin Extended-A: ç ğ ı İ ö ş ü with the rest of Europe's letters
    (0x2010, 0x2027),  # dashes, quotes, bullet, ellipsis
    (0x2030, 0x203A),  # per mille, primes, angle quotes
    (0x20AC, 0x20AC),  # euro sign
    (0x20BA, 0x20BA),  # Turkish lira sign
    (0x2190, 0x2193),  # arrows
    (0x2212, 0x2212),  # minus sign
]
# Characters that shape an emoji rather than being drawn: joiner, variation selectors, the keycap.
EMOJI_SHAPERS = {0x200D, 0xFE0E, 0xFE0F, 0x20E3}
TEXT_FILES = (".json", ".txt")
SOURCE_FILES = (".cpp", ".h")


def characters(path):
    try:
        text = open(path, encoding="utf-8").read()
    except UnicodeDecodeError as e:
        raise SystemExit("web_font.py: %s is not UTF-8 text (%s)" % (path, e))
    return {ord(c) for c in text if ord(c) >= 0x20 or c == "\t"} - {ord("\t")}


def texts(source_dir):
    """Every text file the game shows words from, with the characters in it."""
    for top, kinds in (("content", TEXT_FILES), ("game", SOURCE_FILES), ("engine", SOURCE_FILES)):
        for folder, _, names in os.walk(os.path.join(source_dir, top)):
            for name in sorted(names):
                if name.endswith(kinds):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, source_dir), characters(path)


def cmap(font):
    return set(font.getBestCmap())


def main():
    font_path, emoji_path, out, source_dir = sys.argv[1:5]
    full = cmap(TTFont(font_path))
    emoji = cmap(TTFont(emoji_path))
    wanted = {c for lo, hi in KEPT_RANGES for c in range(lo, hi + 1)}
    unshown = []
    for rel, chars in texts(source_dir):
        wanted |= chars
        for c in sorted(chars - full - emoji - EMOJI_SHAPERS):
            unshown.append("%s: %r (U+%04X) is in no font of the page" % (rel, chr(c), c))
    if unshown:
        raise SystemExit("web_font.py: a text uses characters the page cannot draw:\n  " + "\n  ".join(unshown))

    options = subset.Options()
    options.layout_features = ["*"]  # kerning and the accents' placement, as the full font has them
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]
    font = TTFont(font_path)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=sorted(wanted & full))
    sub.subset(font)
    tmp = out + ".part"
    font.save(tmp)

    # The cut font read back: every character a text uses that DejaVu Sans draws is still there.
    kept = cmap(TTFont(tmp))
    lost = sorted((wanted & full) - kept)
    if lost:
        os.remove(tmp)
        raise SystemExit("web_font.py: the cut font lost %s" % ", ".join("U+%04X" % c for c in lost))
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
