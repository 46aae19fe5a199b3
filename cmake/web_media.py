#!/usr/bin/env python3
"""The web page's media, made small from what the desktop build makes (the asset generator's
pictures and sounds, bankmedia's emoji pictures and read-aloud clips):

  * pictures: 8-bit palette PNGs (pngquant) where the palette keeps the picture as it was (its
    quality floor), else the original with its data deflated tighter; the game decodes both
    with the same stb_image as on the desktop;
  * music and sounds: Ogg Opus, which Web Audio decodes;
  * read-aloud clips: Ogg Opus at a speech bitrate, served beside the page and fetched when a
    speaker is first tapped, not packed;
  * a manifest (media.json) that tells the web audio backend, for every .wav the engine asks
    for, which packed file or which URL holds its sound and how long it lasts.

The engine looks its sounds up by their .wav names (a missing one is a load error, and a question
whose clip is missing hides its speaker), so an empty file stands in the packed folder under each
.wav name; the manifest holds where the sound really is.

Only what changed since the last run is made again. Usage:
  web_media.py ASSETS BANKMEDIA STAGE WEBOUT STAMP
ASSETS: the asset generator's folder; BANKMEDIA: bankmedia's; STAGE: the folder packed into the
page as /assets; WEBOUT: the page's folder (the clips go to WEBOUT/voices)."""
import concurrent.futures
import fnmatch
import json
import os
import re
import shutil
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_repack_png  # noqa: E402

# Left out of the page: the previews (contact sheets for people working on the art), the desktop
# launcher's icons, the character's whole-figure frames from before it was drawn in layers (only
# tests use them), and the generators' stamps.
LEFT_OUT = ["preview/*", "icons/*", "player/*/0/*", "player/*/1/*", "player/*/2/*", "*.stamp"]
# pngquant's own measure of how near the palette picture stays to the original (0-100): below
# the floor the original is kept.
PICTURE_QUALITY = "85-100"
# A generated picture of more colours than this is a smooth gradient (the menu's sky round the
# sun): a palette of 256 shows it only dithered into speckles or in bands, so it stays as it is.
# The sprites, tiles and panels have a few hundred to about 1500. The emoji are flat drawings
# whose many colours are the shades along their edges: their palettes look the same (checked by
# eye at twice the size, the fireworks' dark blue sky among them).
MAX_PALETTE_SOURCE_COLOURS = 4000
# Mono at these bitrates is transparent for the generated music and effects, and clear for the
# espeak-ng voice (which is 22 kHz and thin to begin with).
MUSIC_KBITS = 48
SOUND_KBITS = 48
VOICE_KBITS = 20
JOBS = 3


def left_out(rel):
    return any(fnmatch.fnmatch(rel, p) for p in LEFT_OUT)


# A change to how the media are made makes them all again.
MADE_BY = max(os.path.getmtime(__file__), os.path.getmtime(web_repack_png.__file__))


def newer(src, dst):
    if not os.path.exists(dst):
        return True
    made = os.path.getmtime(dst)
    return os.path.getmtime(src) > made or MADE_BY > made


def files(root):
    for folder, _, names in os.walk(root):
        for name in sorted(names):
            path = os.path.join(folder, name)
            yield os.path.relpath(path, root).replace(os.sep, "/"), path


def wav_seconds(path):
    """The length of a PCM WAV file, from its header: frames over the sample rate."""
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(path + " is not a WAV file")
    at, rate, frame, frames = 12, 0, 0, None
    while at + 8 <= len(data):
        kind, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        body = data[at + 8:at + 8 + size]
        if kind == b"fmt ":
            channels, rate = struct.unpack("<HI", body[2:8])
            frame = channels * struct.unpack("<H", body[14:16])[0] // 8
        elif kind == b"data":
            # espeak-ng writing to a file leaves the data size at its placeholder: the rest of
            # the file is the sound.
            size = min(size, len(data) - at - 8)
            frames = size // frame if frame else None
        at += 8 + size + (size & 1)
    if not rate or frames is None:
        raise ValueError(path + " has no sound data")
    return frames / rate


def picture(src, dst, gradients_kept):
    tmp = dst + ".part.png"
    if os.path.exists(tmp):
        os.remove(tmp)
    r = subprocess.run(["pngquant", "--verbose", "--quality=" + PICTURE_QUALITY, "--speed", "3", "--strip",
                        "--skip-if-larger", "--output", tmp, "--", src],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    # 98: no smaller, 99: the palette would fall below the quality floor.
    if r.returncode not in (0, 98, 99):
        raise RuntimeError("pngquant failed on %s (exit %d): %s" % (src, r.returncode, r.stdout))
    found = re.search(r"(\d+) colors found", r.stdout)
    gradient = gradients_kept and found is not None and int(found.group(1)) > MAX_PALETTE_SOURCE_COLOURS
    if r.returncode != 0 or gradient or not os.path.exists(tmp):
        shutil.copyfile(src, tmp)
        web_repack_png.repack(tmp)
    os.replace(tmp, dst)


def opus(src, dst, kbits, tuning):
    tmp = dst + ".part"
    # A fixed stream serial: the same sound makes the same file, build after build.
    subprocess.run(["opusenc", "--quiet", "--bitrate", str(kbits), tuning, "--downmix-mono", "--serial", "1",
                    "--discard-comments", src, tmp], check=True, stdout=subprocess.DEVNULL)
    os.replace(tmp, dst)


def placeholder(path):
    if not os.path.exists(path) or os.path.getsize(path) != 0:
        open(path, "wb").close()


def main():
    assets, bank, stage, webout, stamp = sys.argv[1:6]
    jobs, wanted, media = [], set(), {}

    def want(rel):
        path = os.path.join(stage, rel)
        wanted.add(os.path.normpath(path))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return path

    for root in (assets, bank):
        for rel, src in files(root):
            if left_out(rel):
                continue
            if rel.endswith(".png"):
                dst = want(rel)
                if newer(src, dst):
                    jobs.append((picture, src, dst, root == assets))
            elif rel.endswith(".wav") and root == assets:
                packed = rel[:-4] + ".opus"
                dst = want(packed)
                placeholder(want(rel))
                if newer(src, dst):
                    kbits = MUSIC_KBITS if rel.startswith("music/") else SOUND_KBITS
                    jobs.append((opus, src, dst, kbits, "--music"))
                media["/assets/" + rel] = {"packed": "/assets/" + packed, "seconds": round(wav_seconds(src), 4)}
            elif rel.endswith(".wav") and rel.startswith("voices/"):
                served = rel[:-4] + ".opus"
                dst = os.path.join(webout, served)
                os.makedirs(os.path.dirname(dst), exist_ok=True)
                wanted.add(os.path.normpath(dst))
                placeholder(want(rel))
                if newer(src, dst):
                    jobs.append((opus, src, dst, VOICE_KBITS, "--speech"))
                media["/assets/" + rel] = {"fetch": served, "seconds": round(wav_seconds(src), 4)}

    with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
        for f in [pool.submit(job[0], *job[1:]) for job in jobs]:
            f.result()

    manifest = want("media.json")
    text = json.dumps({"clips": media}, indent=0, sort_keys=True)
    if not os.path.exists(manifest) or open(manifest).read() != text:
        with open(manifest, "w") as f:
            f.write(text)

    # What a bank or the generator no longer makes goes from the page too.
    for folder in (stage, os.path.join(webout, "voices")):
        for _, path in list(files(folder)) if os.path.isdir(folder) else []:
            if os.path.normpath(path) not in wanted:
                os.remove(path)
    with open(stamp, "w") as f:
        f.write("%d files made, %d sounds in the manifest\n" % (len(jobs), len(media)))


if __name__ == "__main__":
    main()
