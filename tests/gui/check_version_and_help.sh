#!/bin/sh
# varnoki --version and --help answer and exit without a screen: with no display to connect to, a
# program that started its window first would abort instead.
set -u
program=$1
version=$2
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
out=$("$program" --version) || { echo "--version failed"; exit 1; }
[ "$out" = "varnoki $version" ] || { echo "--version said: $out"; exit 1; }
out=$("$program" --help) || { echo "--help failed"; exit 1; }
case $out in
  *"用法：varnoki"*--version*) ;;
  *) echo "--help said: $out"; exit 1 ;;
esac
