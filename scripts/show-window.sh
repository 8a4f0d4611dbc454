#!/usr/bin/env bash
# show-window.sh <program> [arguments]: on the X server of $DISPLAY (run.sh
# starts a virtual one), starts the program, waits for its main window,
# saves a screenshot of the screen to build/screenshots/quillmate.png and closes
# the program through Exit chosen from its first menu. Exits with the
# program's own exit code.
set -euo pipefail
program=$1
shift
shots=build/screenshots
mkdir -p "$shots"
shot=$shots/quillmate.png

"$program" "$@" &
pid=$!

window=
for _ in $(seq 1 300); do
  window=$(xdotool search --onlyvisible --name '^Quillmate( - .*)?$' 2>/dev/null | head -n 1 || true)
  [[ -n "$window" ]] && break
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && code=0 || code=$?
    echo "Quillmate ended (exit code $code) before its window showed." >&2
    exit "$code"
  fi
  sleep 0.1
done
if [[ -z "$window" ]]; then
  echo "Quillmate's window did not show within 30 seconds." >&2
  kill "$pid"
  exit 1
fi

sleep 1  # let the first paint finish
# The screen, as a writer sees it: a grab of the main window alone leaves
# the windows standing over it (the navigator palette) undefined, black on
# a bare X server.
import -window root "$shot"
echo "Screenshot of the screen: $(realpath "$shot")"

# Exit: the last item of the menu at the window's top left corner, the
# File menu of the classic menus or the Quillmate button's menu of the
# ribbon (the first start's choice).
timeout 20 xdotool windowfocus --sync "$window" sleep 0.3 mousemove --window "$window" 36 10 click 1 sleep 0.5 key Up sleep 0.2 key Return
for _ in $(seq 1 200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "Quillmate did not close through Exit within 20 seconds." >&2
  kill "$pid"
  exit 1
fi
wait "$pid" && code=0 || code=$?
echo "Quillmate closed through Exit (exit code $code)."
exit "$code"
