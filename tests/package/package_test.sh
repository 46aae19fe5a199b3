#!/usr/bin/env bash
# Builds the Debian package from a build tree and checks it as a player's machine would see it:
# the files it holds and where, the libraries it asks for against those the binaries load, and the
# game started from an extraction of the package (not from the build or source tree) to its first
# frames, its content check and its web service.
#   package_test.sh BUILD_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/bilgiyolu-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A package of its own in the scratch folder, so a run beside another build never shares one.
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack did not build the package" >&2
  exit 1
fi
deb=$(ls "$work"/out/bilgiyolu_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: no bilgiyolu_*.deb in $work/out" >&2; exit 1; }
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"

# ---- the files ----
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
for f in /usr/bin/bilgiyolu /usr/bin/bilgiyolu-server /usr/bin/bilgiyolu-play \
         /usr/share/applications/bilgiyolu.desktop \
         /usr/share/bilgiyolu/local-server.sh \
         /usr/share/bilgiyolu/content/scenes/menu.json /usr/share/bilgiyolu/content/scenes/level.json \
         /usr/share/bilgiyolu/content/chapters/chapter1.tmj /usr/share/bilgiyolu/content/questions/level1.json \
         /usr/share/bilgiyolu/assets/music/menu.wav /usr/share/bilgiyolu/assets/music/level.wav \
         /usr/share/bilgiyolu/assets/sounds/jump.wav /usr/share/bilgiyolu/assets/player/girl/preview/body.png \
         /usr/share/doc/bilgiyolu/copyright /usr/share/doc/bilgiyolu/changelog.gz \
         /usr/share/man/man1/bilgiyolu.1.gz /usr/share/man/man1/bilgiyolu-server.1.gz \
         /usr/share/man/man1/bilgiyolu-play.1.gz; do
  grep -qx "$f" "$work/files" || fail "the package has no $f"
done
# The question banks' pictures and read-aloud clips are made at build time beside the art.
for made in 'assets/voices/[0-9a-f]+\.wav' 'assets/pictures/emoji/[0-9a-f-]+\.png'; do
  grep -qE "^/usr/share/bilgiyolu/$made$" "$work/files" || fail "the package has no $made"
done
for size in 16 24 32 48 64 128 256; do
  grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/bilgiyolu.png" "$work/files" ||
    fail "the package has no ${size}x${size} icon"
done
# Only the usual places, and nothing of the build: no contact sheets, stamps, tests or headers.
stray=$(grep -v -E '^/(usr/?|usr/bin/.*|usr/share/?|usr/share/(bilgiyolu|applications|icons|doc|man|metainfo)(/.*)?)$' "$work/files")
[ -z "$stray" ] || fail "files outside bin/ and share/: $stray"
for bad in '/assets/preview/' '\.stamp$' '/tests/' '\.h$' '\.cpp$' 'CMake'; do
  hit=$(grep -E "$bad" "$work/files" | head -3)
  [ -z "$hit" ] || fail "the package holds build files ($bad): $hit"
done

# ---- the dependencies ----
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
names=$(echo "$depends" | tr ',' '\n' | sed -E 's/^ *//; s/[ (].*//; s/:.*//' | sort -u)
for p in fonts-dejavu-core curl; do
  grep -qx "$p" <<<"$names" || fail "Depends lacks $p"
done
# The question pictures are drawn at build time; the emoji font only draws a teacher's new emoji
# until the next build, so it is recommended, not needed.
grep -qx fonts-noto-color-emoji <<<"$names" && fail "Depends names the emoji font, which only a teacher's new emoji needs"
dpkg-deb -f "$deb" Recommends | grep -q fonts-noto-color-emoji || fail "Recommends lacks fonts-noto-color-emoji"
dpkg-deb -x "$deb" "$work/root"
# Every library a binary names (its own NEEDED entries; those libraries bring their own) must come
# from a package that Depends names.
for bin in bilgiyolu bilgiyolu-server; do
  ldd "$work/root/usr/bin/$bin" >"$work/ldd"
  readelf -d "$work/root/usr/bin/$bin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | while read -r soname; do
    lib=$(awk -v n="$soname" '$1 == n && $3 ~ /^\// {print $3}' "$work/ldd")
    [ -n "$lib" ] || { echo "FAIL: $bin needs $soname, which this machine does not have" >&2; echo x >>"$work/ldd-failures"; continue; }
    owner=""
    for candidate in "$lib" "$(readlink -f "$lib")" "/usr$lib" "${lib#/usr}"; do
      owner=$(dpkg -S "$candidate" 2>/dev/null | awk -F: 'NR == 1 {print $1}')
      [ -n "$owner" ] && break
    done
    if [ -z "$owner" ]; then
      echo "FAIL: $bin loads $lib, which no Debian package owns" >&2
      echo x >>"$work/ldd-failures"
    elif ! grep -qx "$owner" <<<"$names"; then
      echo "FAIL: $bin loads $lib from $owner, which Depends does not name" >&2
      echo x >>"$work/ldd-failures"
    fi
  done
done
[ -f "$work/ldd-failures" ] && failures=$((failures + $(wc -l <"$work/ldd-failures")))
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/bilgiyolu.desktop" || fail "the desktop entry does not validate"
fi
# Debian's own package check, errors and warnings alike (its notes on style are let be), and the
# software centres' check of what they list.
if lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.out" 2>&1; then
  :
else
  grep -v 'root privileges' "$work/lintian.out" >&2
  fail "lintian finds errors or warnings in the package"
fi
metainfo=$(ls "$work"/root/usr/share/metainfo/*.metainfo.xml 2>/dev/null | head -1)
if [ -z "$metainfo" ]; then
  fail "the package has no AppStream metainfo file"
elif ! appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.out" 2>&1; then
  cat "$work/appstream.out" >&2
  fail "the metainfo does not validate"
fi
grep -q "<launchable type=\"desktop-id\">bilgiyolu.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch the desktop entry"

# ---- the installed game ----
game="$work/root/usr/bin/bilgiyolu"
run_game() { HOME="$work/home" XDG_DATA_HOME="$work/home/data" "$game" "$@"; }
mkdir -p "$work/home"
if run_game --headless --scene 0 --frames 5 --trace "$work/trace.jsonl" --server http://127.0.0.1:1 \
  >"$work/game.out" 2>&1; then
  grep -q '"kind":"scene","scene":0' "$work/trace.jsonl" || fail "the installed game's trace has no menu scene"
  grep -q '"clip":"menu","action":"play","loop":true' "$work/trace.jsonl" || fail "the installed game plays no menu music"
else
  cat "$work/game.out" >&2
  fail "the installed game did not run its first frames"
fi
run_game --check-content >"$work/check.out" 2>&1 || { cat "$work/check.out" >&2; fail "the installed content does not check"; }
# The content it runs on is the installed one: taken away, the game says which file it missed there.
mv "$work/root/usr/share/bilgiyolu/content/scenes/menu.json" "$work/menu.json"
if run_game --headless --scene 0 --frames 1 --server http://127.0.0.1:1 >"$work/missing.out" 2>&1; then
  fail "the installed game ran without its installed menu scene: it reads content from elsewhere"
fi
mv "$work/menu.json" "$work/root/usr/share/bilgiyolu/content/scenes/menu.json"
"$work/root/usr/bin/bilgiyolu-server" --help >/dev/null 2>&1 || fail "the installed web service does not start"
# The desktop's launcher starts the game with a web service of its own, on loopback, on the
# player's database, and stops it with the game.
if HOME="$work/home" XDG_DATA_HOME="$work/home/data" "$work/root/usr/bin/bilgiyolu-play" --headless --frames 5 \
  >"$work/play.out" 2>&1; then
  [ -f "$work/home/data/bilgiyolu/bilgiyolu.sqlite" ] || fail "the launcher started no web service"
else
  cat "$work/play.out" >&2
  fail "the launcher did not run the game"
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "package ok"
