#!/usr/bin/env python3
"""Writes a program's manual page from its own --help text, so the page never says other than
the program does.

    manpage.py PROGRAM SECTION "one-line summary" HELP_FILE OUT_FILE

The help text is kept as it is written (a preformatted block), with the usage line as SYNOPSIS;
the page is written gzip-compressed with no timestamp, as Debian asks (gzip -9n)."""
import gzip
import os
import sys


def roff(text):
    # A line starting with a dot or a quote would be read as a request; backslashes as escapes.
    out = []
    for line in text.splitlines():
        line = line.replace("\\", "\\e")
        if line.startswith((".", "'")):
            line = "\\&" + line
        out.append(line)
    return "\n".join(out)


def main():
    program, section, summary, help_file, out_file = sys.argv[1:6]
    with open(help_file, encoding="utf-8") as f:
        text = f.read()
    # Defaults under the builder's own folders are shown as every reader's.
    for var, shown in (("XDG_DATA_HOME", "$XDG_DATA_HOME"), ("HOME", "~")):
        path = os.environ.get(var, "").rstrip("/")
        if len(path) > 1:
            text = text.replace(path + "/", shown + "/")
    lines = text.rstrip("\n").splitlines()
    usage = []
    while lines and (lines[0].startswith("usage:") or (usage and lines[0].startswith(" "))):
        usage.append(lines.pop(0).replace("usage:", "").strip())
    while lines and not lines[0].strip():
        lines.pop(0)
    page = [
        '.TH %s %s "" "Bilgi Yolu" "Bilgi Yolu"' % (program.upper(), section),
        ".SH NAME",
        "%s \\- %s" % (program, summary),
        ".SH SYNOPSIS",
        ".nf",
        roff("\n".join(usage) if usage else program),
        ".fi",
        ".SH DESCRIPTION",
        ".nf",
        roff("\n".join(lines)),
        ".fi",
        ".SH SEE ALSO",
        "The teachers' guide to the question banks:",
        "/usr/share/bilgiyolu/content/questions/README.md.",
        "",
    ]
    data = "\n".join(page).encode("utf-8")
    with open(out_file, "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", fileobj=raw, compresslevel=9, mtime=0) as gz:
            gz.write(data)


if __name__ == "__main__":
    main()
