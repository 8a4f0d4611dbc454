#!/usr/bin/env bash
# Fails when a core file includes a Qt header. Core folders hold the
# platform-neutral half of the program; Qt belongs to the QP layer only.
set -u
root=${1:-$(dirname "$0")/..}
core=(os foundation constants engine text script production formats commands aids views reports network
      platform/core dialogs/core app/core)
found=0
for dir in "${core[@]}"; do
  [[ -d "$root/$dir" ]] || continue
  # Platform halves live in folders named qp/ inside a subsystem.
  hits=$(grep -rnE '^\s*#\s*include\s*<(Qt[A-Za-z]*/[A-Za-z0-9]+|Q[A-Za-z0-9]+)>' "$root/$dir" \
           --include='*.h' --include='*.cpp' | grep -v '/qp/' || true)
  if [[ -n "$hits" ]]; then
    echo "Core code includes Qt:"; echo "$hits"; found=1
  fi
done
exit $found
