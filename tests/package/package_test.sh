#!/usr/bin/env bash
# The Debian package of a finished build: made with cpack from the build
# tree (nothing is rebuilt), unpacked with dpkg -x into a throw-away root,
# its control fields and file list checked, and the unpacked runner run on
# the unpacked example calculation.
# Usage: tests/package/package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB --config CPackConfig.cmake -B "$work/out") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb="$work/out/kellerix_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work/out")"
dpkg-deb -I "$deb"

# ---- Control fields
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kellerix ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the build's is $version"
[ "$(field Recommends)" = libreoffice-calc ] || fail "Recommends: $(field Recommends)"
depends=$(field Depends)
# From the libraries the programs link, each with its version constraint.
for lib in 'libc6' 'libstdc\+\+6' 'libqt6core6' 'libqt6gui6' 'libqt6widgets6' 'libqt6svg6' 'libxlsxwriter[0-9]+'; do
  grep -Eq "(^|, )$lib \(>= [^)]+\)(,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

# ---- Files: exactly these, nothing of the tests or the build
expected="./usr/bin/kellerix
./usr/bin/kellerix-cli
./usr/share/applications/kellerix.desktop
./usr/share/icons/hicolor/64x64/apps/kellerix.png
./usr/share/kellerix/default.gvp
./usr/share/kellerix/help_en.html
./usr/share/kellerix/help.html
./usr/share/kellerix/translations/kellerix_core_en.qm
./usr/share/kellerix/translations/kellerix_ui_en.qm
./usr/share/man/man1/kellerix-cli.1.gz
./usr/share/mime/packages/kellerix.xml
./usr/share/doc/kellerix/copyright
./usr/share/doc/kellerix/changelog.gz
./usr/share/man/man1/kellerix.1.gz"
actual=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort)
[ "$actual" = "$(sort <<<"$expected")" ] ||
  fail "file list differs:$(diff <(sort <<<"$expected") <(echo "$actual") | sed 's/^/ /')"

# ---- Debian's own checks. The contact address is a placeholder until the
# project has a real one (bogus-mail-host); anything else lintian finds
# fails the test.
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning --suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog \
    "$deb" >"$work/lintian.txt" 2>&1 ||
    fail "lintian finds errors or warnings in the package:$(grep -v '^running with root' "$work/lintian.txt" | sed 's/^/ /')"
fi

root="$work/root"
dpkg -x "$deb" "$root"
cli="$root/usr/bin/kellerix-cli"
for program in "$root/usr/bin/kellerix" "$cli"; do
  [ -x "$program" ] || fail "$program is not executable"
  ! ldd "$program" | grep 'not found' || fail "$program: libraries not found"
done

# ---- Desktop integration: the entry opens the type the MIME package defines
type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$root/usr/share/mime/packages/kellerix.xml")
grep -q '<glob pattern="\*\.gvp"/>' "$root/usr/share/mime/packages/kellerix.xml" || fail "no *.gvp glob"
grep -Eq "^MimeType=(.*;)?$type;" "$root/usr/share/applications/kellerix.desktop" ||
  fail "the desktop entry does not list $type"
grep -q '^Exec=kellerix' "$root/usr/share/applications/kellerix.desktop" || fail "the desktop entry runs no kellerix"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/kellerix.desktop"
fi

# ---- The manual page: this version, every command and option of --help
man=$(zcat "$root/usr/share/man/man1/kellerix-cli.1.gz")
grep -q "^\.TH KELLERIX-CLI 1 .*\"Kellerix $version\"" <<<"$man" || fail "the manual page is not of version $version"
help=$("$cli" --help)
for command in $(grep -oE 'kellerix-cli [a-z][a-z-]*' <<<"$help" | awk '{print $2}' | sort -u); do
  grep -q "^\.B kellerix-cli $command\$" <<<"$man" || fail "the manual page lacks the command $command"
done
for option in $(grep -oE -- '--[a-z-]+' <<<"$help" | sort -u); do
  grep -qF -- "${option//-/\\-}" <<<"$man" || fail "the manual page lacks the option $option"
done
if command -v groff >/dev/null; then
  warnings=$(groff -man -Tutf8 -ww -z <<<"$man" 2>&1)
  [ -z "$warnings" ] || fail "groff: $warnings"
fi

# ---- The installed runner on the installed example
[ "$("$cli" --version)" = "kellerix-cli $version" ] || fail "--version: $("$cli" --version)"
[ "$(head -n 1 <<<"$help")" = "kellerix-cli $version" ] || fail "--help does not begin with the version"
example="$root/usr/share/kellerix/default.gvp"
"$cli" check "$example" >"$work/check.txt" || fail "check of the installed example"
grep -q '^CalculationPeriod=36$' "$work/check.txt" || fail "the installed example is not the shipped default"
# Its first two months, one of them in the results period: quick, and a
# real calculation of the example's building.
(cd "$work" && "$cli" vary "$example" --set "Calculation period=2" --set "Results period=1" --out short --run) ||
  fail "the installed runner did not calculate the installed example"
summary="$work/short/summary.csv"
[ "$(sed -n 2p "$summary" | cut -d, -f1-6)" = "2,1,short/2_1.gvp,2_1,ok,$(sed -n 2p "$work/short/2_1/levels.csv" | cut -d, -f3)" ] ||
  { cat "$summary" "$work/short/2_1/levels.csv" >&2; fail "the example's summary"; }
echo "package: $(basename "$deb") built, unpacked and run"
