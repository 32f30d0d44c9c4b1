#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds the Debian package, then checks them as a
# technician would meet them: the installed tools run on the installed example, the menu entry and
# the chart file type pass the desktop tools, the man page and the completion know every command,
# and the package holds exactly the installed files and names what they need. Listings are read and
# sorted byte by byte in UTF-8, so the examples' Chinese names come out as they are, in a fixed order.
# The package, the manual page and the About box (whose test reads the same project version) name one
# version. Usage: check_install.sh BUILD_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share

expected_files=(
  bin/varnoki
  bin/varnoki-board-sim
  bin/varnoki-cli
  share/applications/varnoki.desktop
  share/bash-completion/completions/varnoki-cli
  share/icons/hicolor/scalable/apps/varnoki.svg
  share/icons/hicolor/scalable/mimetypes/application-x-varnoki-chart.svg
  share/man/man1/varnoki-cli.1.gz
  share/mime/packages/varnoki.xml
  share/varnoki/examples/1-走正方形.lcs
  share/varnoki/examples/2-燈光秀.lcs
  share/varnoki/examples/3-演奏樂曲.lcs
  share/varnoki/examples/4-碰到開關就停.lcs
  share/varnoki/examples/5-雙傳感器巡線.lcs
  share/varnoki/examples/6-循環和子程序.lcs
)
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
diff <(printf '%s\n' "${expected_files[@]}") <(echo "$installed") || fail "installed files differ from the list above"
# The folder the program takes the voice word list from, made even though no list is shipped.
[ -d "$share/varnoki" ] || fail "no share/varnoki folder for qvvoc.txt"

echo "-- the installed varnoki-cli on the installed example"
cli=$prefix/bin/varnoki-cli
chart=$share/varnoki/examples/1-走正方形.lcs
program=$("$cli" generate "$chart" --utf8) || fail "generate failed"
[ "$(head -1 <<<"$program" | tr -d '\r')" = '10 REM "VARNOKI"' ] || fail "generate: unexpected first line"
[ "$(wc -l <<<"$program")" -gt 5 ] || fail "generate: too few lines"
for example in "$share"/varnoki/examples/*.lcs; do
  "$cli" check "$example" >/dev/null || fail "check found problems in $(basename "$example")"
done
"$cli" generate "$chart" -o "$work/program.txt" && "$cli" image "$work/program.txt" -o "$work/image.bas" >/dev/null \
  || fail "generate -o and image failed"
[ -s "$work/image.bas" ] || fail "image is empty"

echo "-- menu entry and chart file type"
desktop-file-validate "$share/applications/varnoki.desktop"
grep -qx 'Exec=varnoki %f' "$share/applications/varnoki.desktop" || fail "the menu entry does not pass the file"
update-mime-database "$share/mime" 2>/dev/null
grep -q '^[0-9]*:application/x-varnoki-chart:\*\.lcs$' "$share/mime/globs2" || fail ".lcs is not registered"
grep -q 'MimeType=application/x-varnoki-chart;' "$share/applications/varnoki.desktop" \
  || fail "the menu entry does not open charts"

echo "-- man page and completion against the commands varnoki-cli lists"
help=$("$cli" --help)
commands=$(sed -n 's/^  \([a-z][a-z-]*\).*/\1/p' <<<"$help")
[ -n "$commands" ] || fail "no commands in --help"
manual=$(LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$share/man/man1/varnoki-cli.1.gz" 2>"$work/man.err")
[ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "man page warnings"; }
zcat "$share/man/man1/varnoki-cli.1.gz" | grep -q "^\.TH VARNOKI-CLI 1 \"[^\"]*\" \"varnoki $version\"" \
  || fail "the man page does not name version $version"

complete_words() {  # the completions bash offers for the words given, the last being completed
  (
    shopt -s extglob
    # shellcheck source=/dev/null
    source "$share/bash-completion/completions/varnoki-cli"
    COMP_WORDS=(varnoki-cli "$@")
    COMP_CWORD=$#
    cd "$work/files"
    _varnoki_cli
    printf '%s\n' "${COMPREPLY[@]}"
  )
}
mkdir "$work/files"
offered=$(complete_words '')
for command in $commands; do
  grep -qx "$command" <<<"$offered" || fail "completion does not offer $command"
  usage=$(grep -m1 "^  $command\b" <<<"$help")
  grep -q "^ *$command\b" <<<"$manual" || fail "man page does not describe $command"
  for option in $(grep -o -- '--\?[a-z][a-z0-9-]*' <<<"${usage#*"$command"}" | grep '^-'); do
    grep -qx -- "$option" <<<"$(complete_words "$command" -)" || fail "completion lacks $command $option"
    grep -q -- "$option" <<<"$manual" || fail "man page lacks $option"
  done
done
touch "$work"/files/{a.lcs,b.txt,c.bas}
[ "$(complete_words check '')" = "a.lcs" ] || fail "check should complete charts only"
[ "$(complete_words download '' | sort | tr '\n' ' ')" = "a.lcs b.txt c.bas " ] || fail "download's files"

echo "-- the Debian package"
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null 2>"$work/cpack.err" \
  || { cat "$work/cpack.err" >&2; fail "cpack"; }
deb=$(ls "$work"/package/*.deb)
packaged=$(LC_ALL=C.UTF-8 dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | LC_ALL=C sort)
diff <(printf '%s\n' "${expected_files[@]}") <(echo "$packaged") || fail "the package's files differ"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6serialport6 libqt6multimedia6 fonts-arphic-uming; do
  grep -q "\b$need\b" <<<"$depends" || fail "Depends lacks $need: $depends"
done
dpkg-deb -x "$deb" "$work/unpacked"
desktop-file-validate "$work/unpacked/usr/share/applications/varnoki.desktop"
for program in varnoki varnoki-cli varnoki-board-sim; do
  file -b "$work/unpacked/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
echo "$(basename "$deb"): $(wc -l <<<"$packaged") files; Depends: $depends"
