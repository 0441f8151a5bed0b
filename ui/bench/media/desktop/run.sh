#!/bin/sh
# WAV → MP3 in the desktop host's WebKitGTK view under Xvfb, over a built UI tree (default ui/dist).
# Builds the host's libraries over that tree in a scratch folder, links the host's test seam
# (host/tests/functional/test_host.cpp) to the real UI table, converts a generated stereo WAV on the
# dedicated page, lets the page save it through the host into Downloads, and probes the saved file.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../../../.." && pwd)
dist=$(cd "${1:-$repo/ui/dist}" && pwd)
work=${ZELTO_MEDIA_HOST_WORK:-/tmp/zelto-media-host}

mkdir -p "$work/build"
cmake -S "$repo/host" -B "$work/build" -DZELTO_UI_DIST="$dist" -DCMAKE_BUILD_TYPE=Release >/dev/null
make -C "$work/build" -j2 zelto_app zelto_ui_assets >/dev/null
b="$work/build"
g++ -std=c++20 -O1 -I"$repo/host" "$repo/host/tests/functional/test_host.cpp" -o "$b/media-test-host" \
  "$b/libzelto_app.a" "$b/libzelto_platform_gtk.a" "$b/libzelto_ui_assets.a" "$b/libzelto_core.a" \
  $(pkg-config --cflags --libs gtk+-3.0 webkit2gtk-4.1 libsoup-3.0 gio-unix-2.0 glib-2.0 libbrotlidec libbrotlienc)

run="$work/run"
rm -rf "$run"
mkdir -p "$run/home" "$run/config" "$run/data" "$run/cache" "$run/run"
chmod 700 "$run/run"
dbus-daemon --session --fork --print-address=1 --print-pid=1 > "$run/bus"
trap 'kill "$(sed -n 2p "$run/bus")" 2>/dev/null || true' EXIT
env HOME="$run/home" XDG_CONFIG_HOME="$run/config" XDG_DATA_HOME="$run/data" XDG_CACHE_HOME="$run/cache" \
  XDG_RUNTIME_DIR="$run/run" DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p "$run/bus")" NO_AT_BRIDGE=1 \
  timeout 600 xvfb-run -a "$b/media-test-host" --navigate zelto://app/convertir/wav-a-mp3/ \
  --script "$(cat "$here/convert-wav-to-mp3.js")" | grep '^ZELTO_'

saved="$run/home/Downloads/tono.mp3"
ffprobe -v error -show_entries stream=codec_name,channels:format=format_name,duration -of compact "$saved"
