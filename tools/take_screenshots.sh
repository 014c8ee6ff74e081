#!/usr/bin/env bash
# Takes the README's pictures of the main window under Xvfb: offline right
# after start, and online against the fake processor after a click on the
# connect button. Needs xvfb-run, xdotool and imagemagick's import.
#
#   tools/take_screenshots.sh <build folder> [output folder, default docs]
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "${2:-docs}")
mkdir -p "$out"

if [ -z "${VELMORA_SCREENSHOT_INNER:-}" ]; then
    VELMORA_SCREENSHOT_INNER=1 exec xvfb-run -a -s "-screen 0 1014x700x24" "$0" "$build" "$out"
fi

comdir=$(mktemp -d)
export VELMORA_COM_DIR="$comdir"
export ASAN_OPTIONS=detect_leaks=0
"$build/tests/fake_processor" "$comdir" 3 --quiet > /dev/null &
fake=$!
trap 'kill $app $fake 2>/dev/null || true; rm -rf "$comdir"' EXIT
for _ in $(seq 50); do [ -e "$comdir/COM3" ] && break; sleep 0.1; done

"$build/src/velmora" > /dev/null 2>&1 &
app=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name "karaoke processor" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "no window" >&2; exit 1; }
sleep 2
import -window root "$out/main-window-offline.png"

# The connect button: the tool bar sits at (180, 6) in the window.
xdotool mousemove --window "$window" 225 22 click 1
sleep 6
# Move the pointer away so that no button shows its hover look.
xdotool mousemove --window "$window" 500 300
sleep 1
import -window root "$out/main-window-online.png"
