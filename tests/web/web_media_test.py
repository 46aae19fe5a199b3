#!/usr/bin/env python3
"""The page's media (cmake/web_media.py) on a small tree of generated sounds and read-aloud
clips: every sound gets a WAV copy in the page's fallback/ folder, outside what is packed, named in
the sound list with the packed or fetched Opus it stands for; only the short sounds are fetched
early; a clip whose WAV header claims more data than the file holds (as espeak-ng writes them)
gets a copy whose sizes agree; and what the generator stops making leaves fallback/ too.

Usage: web_media_test.py WEB_MEDIA_PY"""
import json
import os
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050


def write_wav(path, frames, claimed=None):
    """A mono 16-bit WAV of `frames` frames of a tone; `claimed` overrides the data chunk's size."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    sound = b"".join(struct.pack("<h", (i * 97 % 2000) - 1000) for i in range(frames))
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    size = len(sound) if claimed is None else claimed
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", size) + sound
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 0x7FFFFFFF if claimed else len(body)) + body)


def run(script, assets, bank, stage, web):
    subprocess.run([sys.executable, script, assets, bank, stage, web, os.path.join(web, "..", "stamp")], check=True)
    with open(os.path.join(stage, "media.json")) as f:
        return json.load(f)


def main():
    script = sys.argv[1]
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory() as top:
        assets, bank, stage, web = (os.path.join(top, d) for d in ("assets", "bank", "stage", "web"))
        write_wav(os.path.join(assets, "music", "menu.wav"), RATE * 2)
        write_wav(os.path.join(assets, "sounds", "jump.wav"), RATE // 5)
        write_wav(os.path.join(assets, "sounds", "gone.wav"), RATE // 4)
        # espeak-ng's placeholder: the data chunk claims far more than there is.
        write_wav(os.path.join(bank, "voices", "a1.wav"), RATE, claimed=0x7FFFF000)
        clips = run(script, assets, bank, stage, web)["clips"]

        # (sound the engine names, where its Opus is, its WAV copy, fetched early, seconds)
        for name, opus, copy, early, seconds in [
            ("/assets/music/menu.wav", ("packed", "/assets/music/menu.opus"), "fallback/music/menu.wav", False, 2.0),
            ("/assets/sounds/jump.wav", ("packed", "/assets/sounds/jump.opus"), "fallback/sounds/jump.wav", True, 0.2),
            ("/assets/voices/a1.wav", ("fetch", "voices/a1.opus"), "fallback/voices/a1.wav", False, 1.0),
        ]:
            entry = clips.get(name, {})
            check(entry.get(opus[0]) == opus[1] and entry.get("fallback") == copy,
                  "%s: Opus at %s, WAV copy at %s (%s)" % (name, opus[1], copy, entry))
            check(bool(entry.get("early")) == early, "%s: fetched early only if a short sound" % name)
            path = os.path.join(web, copy)
            try:
                with wave.open(path) as w:
                    got = w.getnframes() / w.getframerate()
                    whole = w.getnframes() * 2 + 44 == os.path.getsize(path)
            except (OSError, wave.Error) as e:
                got, whole = str(e), False
            check(got == seconds and entry.get("seconds") == seconds and whole,
                  "%s: its WAV copy lasts %s s, its header agrees with its size (%s)" % (name, seconds, got))

        packed = [os.path.relpath(os.path.join(d, n), stage) for d, _, ns in os.walk(stage) for n in ns]
        check(not any(p.startswith("fallback") for p in packed), "no WAV copy is packed")
        check(all(os.path.getsize(os.path.join(stage, p)) == 0 for p in packed if p.endswith(".wav")),
              "the packed .wav names are empty stand-ins")
        with open(os.path.join(stage, "probe.opus"), "rb") as f:
            probe = f.read()
        check(probe[:4] == b"OggS" and len(probe) < 2048, "the probe is a tiny Ogg clip (%d bytes)" % len(probe))

        os.remove(os.path.join(assets, "sounds", "gone.wav"))
        clips = run(script, assets, bank, stage, web)["clips"]
        check("/assets/sounds/gone.wav" not in clips and not os.path.exists(os.path.join(web, "fallback", "sounds",
                                                                                         "gone.wav")),
              "a sound no longer made leaves the list and fallback/")

    print("%d failed" % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
