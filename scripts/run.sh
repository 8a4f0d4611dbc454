#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it. Without a
# display the program runs on a virtual X server instead: once its window
# shows, a screenshot is saved (the path is printed) and the program is
# closed through Exit (the ribbon's Quillmate menu, or File), as a writer would. Without arguments it opens
# the sample script, data/sample.qmx.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -- quillmate
if [[ $# -eq 0 ]]; then
  set -- data/sample.qmx
fi
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec build/qt/app/quillmate "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/show-window.sh build/qt/app/quillmate "$@"
