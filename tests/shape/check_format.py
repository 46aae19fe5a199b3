#!/usr/bin/env python3
"""Fails when a C++ file of the repository differs from what .clang-format makes of it.

    check_format.py CLANG_FORMAT ROOT

The files are git's (tracked .cpp and .h), or, in a tree without git (a source package), every
.cpp and .h under ROOT but build folders and node_modules. clang-format names each line it
would change; `clang-format -i FILE` mends them.
"""
import os
import subprocess
import sys

SKIP_DIRS = {"node_modules", ".git"}


def tracked(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--", "*.cpp", "*.h"], capture_output=True,
                             check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    # A file deleted but not yet committed is still listed; there is nothing of it to check.
    return [p for p in out.decode().split("\0") if p and os.path.exists(os.path.join(root, p))]


def walked(root):
    found = []
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith("build"))
        found += [os.path.relpath(os.path.join(folder, f), root) for f in sorted(files) if f.endswith((".cpp", ".h"))]
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    clang_format, root = sys.argv[1:]
    # Empty too when ROOT is an untracked folder inside some other repository.
    files = tracked(root) or walked(root)
    if not files:
        print(f"no C++ files under {root}", file=sys.stderr)
        return 2
    failed = False
    # In slices, so that a long list never meets the command line's limit.
    for start in range(0, len(files), 200):
        try:
            run = subprocess.run([clang_format, "--dry-run", "--Werror", *files[start:start + 200]], cwd=root)
        except OSError as e:
            print(f"{clang_format}: {e.strerror} (tools/setup.sh installs clang-format)", file=sys.stderr)
            return 2
        failed = failed or run.returncode != 0
    if failed:
        print("clang-format would change the files above: run clang-format -i on them", file=sys.stderr)
        return 1
    print(f"{len(files)} files as .clang-format has them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
