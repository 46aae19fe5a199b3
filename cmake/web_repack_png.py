#!/usr/bin/env python3
"""Packs the web build's generated pictures tighter: the asset generator writes its PNGs with
stb's own deflate, which zlib at its best level beats by about a third. Each picture's rows (and
the filters stb chose for them) stay as they are; only the compression of the image data is
redone, and a file is rewritten only when that makes it smaller. The pictures read back pixel
for pixel the same. Usage: web_repack_png.py FOLDER STAMP"""
import os
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data):
    at = len(SIGNATURE)
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def repack(path):
    data = open(path, "rb").read()
    if not data.startswith(SIGNATURE):
        return 0
    parts = list(chunks(data))
    image = b"".join(body for kind, body in parts if kind == b"IDAT")
    packed = zlib.compress(zlib.decompress(image), 9)
    out = [SIGNATURE]
    wrote_image = False
    for kind, body in parts:
        if kind == b"IDAT":
            if not wrote_image:
                out.append(chunk(b"IDAT", packed))
                wrote_image = True
            continue
        out.append(chunk(kind, body))
    result = b"".join(out)
    if len(result) >= len(data):
        return 0
    temp = path + ".repack"
    with open(temp, "wb") as f:
        f.write(result)
    os.replace(temp, path)
    return len(data) - len(result)


def main():
    folder, stamp = sys.argv[1], sys.argv[2]
    saved = 0
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith(".png"):
                saved += repack(os.path.join(root, name))
    with open(stamp, "w") as f:
        f.write("%d bytes saved\n" % saved)


if __name__ == "__main__":
    main()
