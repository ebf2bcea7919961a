#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh made: lintian finds no errors (its other
# findings are kept in build/lintian.txt), the package holds every file it should, each
# program unpacked from it answers --version and the window programs start and quit on the
# offscreen platform, the desktop entries and the metainfo validate, and `cmake --install`
# puts the same files under another prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh lintian desktop-file-utils appstream dpkg-dev

version=$(sed -n 's/^project(travon77 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=build/travon77_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "test-package: $deb missing: run scripts/package.sh" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "test-package: FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "test-package: ok: $*"; }

window_programs=(travon77-pc-en travon77-pc travon77-plain travon77-plain-rpm)
programs=("${window_programs[@]}" travon77-sim)
[ -d cli ] && programs+=(travon77-cli)

expected=()
for p in "${programs[@]}"; do
    expected+=("usr/bin/$p" "usr/share/man/man1/$p.1.gz")
done
for p in "${window_programs[@]}"; do expected+=("usr/share/applications/$p.desktop"); done
[ -d cli ] && expected+=(usr/share/man/hu/man1/travon77-cli.1.gz)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/travon77.png")
done
expected+=(usr/share/icons/hicolor/scalable/apps/travon77.svg
           usr/share/metainfo/org.travon77.travon77.metainfo.xml
           usr/share/doc/travon77/README.md usr/share/doc/travon77/copyright
           usr/share/doc/travon77/changelog.gz)

# lintian: errors fail, warnings and the rest are listed for a person to read.
if lintian --fail-on error --display-info --tag-display-limit 0 "$deb" >build/lintian.txt 2>&1; then
    pass "lintian: no errors ($(grep -c '^W:' build/lintian.txt || true) warnings, build/lintian.txt)"
else
    cat build/lintian.txt >&2
    fail "lintian reports errors"
fi

# The package's content.
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||' >"$work/content"
missing=0
for file in "${expected[@]}"; do
    grep -qx "$file" "$work/content" || { fail "the package lacks $file"; missing=1; }
done
[ $missing = 0 ] && pass "the package holds all ${#expected[@]} files"
# The test command builds the tests in the package's tree; none of them may ride along.
if grep -E '(^|/)(tst_|travon77-perf|travon77-soak)' "$work/content" >&2; then
    fail "the package holds test or benchmark programs"
fi
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "Depends lacks the Qt libraries"

# The programs unpacked into a temporary root.
root=$work/root
dpkg-deb -x "$deb" "$root"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
for p in "${programs[@]}"; do
    answer=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/$p" --version 2>&1) || true
    [ "$answer" = "$p $version" ] && pass "$p --version" || fail "$p --version said: $answer"
done
for p in "${window_programs[@]}"; do
    if QT_QPA_PLATFORM=offscreen timeout 60 "$root/usr/bin/$p" --quit-when-shown \
        >"$work/$p.log" 2>&1; then
        pass "$p starts and quits"
    else
        cat "$work/$p.log" >&2
        fail "$p did not start and quit"
    fi
done

# Each window program stands alone: copied into an empty folder it finds every library it
# needs, the trend's chart library among them, and looks for no module of its own.
for p in "${window_programs[@]}"; do
    alone=$work/alone-$p
    mkdir -p "$alone" && cp "$root/usr/bin/$p" "$alone/"
    if ldd -r "$alone/$p" 2>&1 | grep -E "not found|undefined symbol" >&2; then
        fail "$p copied alone does not link"
    elif ! ldd "$alone/$p" | grep -q libQt6Charts; then
        fail "$p does not link the chart library"
    elif strings "$alone/$p" | grep -q "travon77-trend"; then
        fail "$p still looks for a trend module"
    elif QT_QPA_PLATFORM=offscreen timeout 60 "$alone/$p" --quit-when-shown >"$alone/log" 2>&1; then
        pass "$p copied alone links the trend in and starts"
    else
        cat "$alone/log" >&2
        fail "$p copied alone did not start"
    fi
done

# The window programs' manual pages say where an installed program keeps its INI file, the
# Hungarian ones in Hungarian, with their accents intact.
for p in "${window_programs[@]}"; do
    page=$(zcat "$root/usr/share/man/man1/$p.1.gz")
    grep -q "config/travon77/$p.ini" <<<"$page" || fail "$p.1 does not name the INI file"
    if [ "$p" = travon77-pc-en ]; then name="configure and monitor"; else name="impulzusgyűjtő"; fi
    grep -q "^$p \\\\- .*$name" <<<"$page" && pass "$p.1 names the program and its INI file" \
        || fail "$p.1 has a wrong name line"
done

for desktop in "$root"/usr/share/applications/*.desktop; do
    desktop-file-validate "$desktop" && pass "desktop-file-validate $(basename "$desktop")" \
        || fail "desktop-file-validate $(basename "$desktop")"
done
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml \
    && pass "appstreamcli validate" || fail "appstreamcli validate"

# Any prefix: what the package holds below /usr lands below another prefix.
if [ -d build-package ]; then
    cmake --install build-package --prefix "$work/prefix" >/dev/null
    missing=0
    for file in "${expected[@]}"; do
        [ -e "$work/prefix/${file#usr/}" ] || { fail "cmake --install lacks ${file#usr/}"; missing=1; }
    done
    [ $missing = 0 ] && pass "cmake --install --prefix puts every file in place"
fi

[ $failures = 0 ] || { echo "test-package: $failures failures" >&2; exit 1; }
echo "test-package: all passed"
