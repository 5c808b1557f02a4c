#!/usr/bin/env bash
# The .deb as a player gets it: built by CPack from this build, unpacked into a temporary
# root with dpkg -x, its binary run headless from there to the menu (started by path and
# through PATH, finding its own data; STEEL_PATROL_DATA_DIR and --data-dir override it), its
# desktop entry and metainfo validated where the tools are installed, its manual page read
# with man and checked against --help.
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single .deb in ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

# Dependencies from dpkg-shlibdeps: the runtime packages of the libraries the binary links.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2-2.0-0 libstdc++6 libc6 libbullet; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"

root=$work/root
dpkg -x "$deb" "$root"
for f in usr/bin/steel-patrol usr/share/steel-patrol/settings.json \
  usr/share/applications/org.steelpatrol.SteelPatrol.desktop \
  usr/share/metainfo/org.steelpatrol.SteelPatrol.metainfo.xml \
  usr/share/man/man6/steel-patrol.6.gz; do
  [ -f "$root/$f" ] || fail "missing $f"
done
# The icons: PNG files of their folder's size (width and height from the IHDR chunk).
for size in 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/steel-patrol.png
  [ -f "$png" ] || fail "missing icon $size"
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "icon $size is no PNG"
  w=$((16#$(od -An -tx1 -j16 -N4 "$png" | tr -d ' \n')))
  h=$((16#$(od -An -tx1 -j20 -N4 "$png" | tr -d ' \n')))
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "icon $size is ${w}x${h}"
done

# Headless to the menu, from a folder with no data in it, saves where the desktop puts them.
run() {
  (cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u STEEL_PATROL_DATA_DIR HOME="$work/home" \
    XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy "$@" --headless --until-scene MainMenu \
    --log-level info) >"$work/run.log" 2>&1
}
expect_data() {
  grep -qxF "[info] Game data: $1" "$work/run.log" || { cat "$work/run.log"; fail "data not from $1"; }
}
run "$root/usr/bin/steel-patrol" || { cat "$work/run.log"; fail "installed binary"; }
expect_data "$root/usr/share/steel-patrol"
[ -f "$work/xdg/steel-patrol/prefs.json" ] || fail "no preferences in \$XDG_DATA_HOME/steel-patrol"
run env PATH="$root/usr/bin:/usr/bin:/bin" steel-patrol || { cat "$work/run.log"; fail "through PATH"; }
expect_data "$root/usr/share/steel-patrol"
cp -r "$root/usr/share/steel-patrol" "$work/mydata"
run env STEEL_PATROL_DATA_DIR="$work/mydata" "$root/usr/bin/steel-patrol" || fail "variable"
expect_data "$work/mydata"
run env STEEL_PATROL_DATA_DIR=/nonexistent "$root/usr/bin/steel-patrol" --data-dir "$work/mydata" ||
  fail "--data-dir over the variable"
expect_data "$work/mydata"
if run env STEEL_PATROL_DATA_DIR="$work/nothing" "$root/usr/bin/steel-patrol"; then
  fail "a folder without data ran"
fi
grep -q "No game data in $work/nothing" "$work/run.log" || { cat "$work/run.log"; fail "no message"; }
echo "installed binary: menu reached, data found from where it is installed"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/org.steelpatrol.SteelPatrol.desktop"
  echo "desktop-file-validate: passed"
else
  echo "desktop-file-validate: not installed, skipped"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/org.steelpatrol.SteelPatrol.metainfo.xml"
  echo "appstreamcli validate: passed"
else
  echo "appstreamcli: not installed, skipped"
fi

# The manual page says what --help says: every option of the one is in the other.
page=$(MANWIDTH=100 man -l "$root/usr/share/man/man6/steel-patrol.6.gz" 2>/dev/null)
[[ $page == *"STEEL-PATROL(6)"* ]] || fail "man does not render the page"
head -n 12 <<<"$page"
options=$("$root/usr/bin/steel-patrol" --help | grep -oE '^  --[a-z-]+' | sort -u)
[ -n "$options" ] || fail "no options in --help"
for o in $options; do
  grep -qe "$o" <<<"$page" || fail "the manual page lacks $o"
done
grep -q "STEEL_PATROL_DATA_DIR" <<<"$page" || fail "the manual page lacks the environment"
echo "man steel-patrol: $(wc -w <<<"$options") options, as in --help"
echo "package test passed"
