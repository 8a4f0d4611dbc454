#!/usr/bin/env bash
# Runs the engine's layering check over small scratch engines: a sound one
# must pass, and each one with a single fault must fail naming that fault.
#
#   check-engine-layers-test.sh <check script>
set -u
check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# A sound engine of three layers: the top includes the bottom, a layer
# includes its own headers and a header from outside the engine.
make_engine() {
  local root=$1
  mkdir -p "$root/low" "$root/mid" "$root/high"
  printf '#pragma once\n#include <cstdint>\n' > "$root/low/TxLow.h"
  printf '#include "TxLow.h"\n' > "$root/low/TxLow.cpp"
  printf '#pragma once\n#include "TxLow.h"\n#include "QMException.h"\n' > "$root/mid/TxMid.h"
  printf '#include "TxMid.h"\n#include "TxLow.h"\n' > "$root/mid/TxMid.cpp"
  printf '#pragma once\n#include "TxMid.h"\n' > "$root/high/TxHigh.h"
  printf '#include "TxHigh.h"\n' > "$root/high/TxHigh.cpp"
}

# expect <case> <pass|fail> <text the report must hold> <engine>
expect() {
  local name=$1 want=$2 text=$3 root=$4 out rc
  out=$(bash "$check" "$root" low mid high 2>&1); rc=$?
  if [[ $want == pass && $rc -ne 0 ]]; then
    echo "FAIL $name: the check rejected a sound engine:"; echo "$out"; failures=$((failures + 1))
  elif [[ $want == fail && $rc -eq 0 ]]; then
    echo "FAIL $name: the check passed an engine with a fault"; failures=$((failures + 1))
  elif [[ -n "$text" && "$out" != *"$text"* ]]; then
    echo "FAIL $name: the report does not name \"$text\":"; echo "$out"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

case_dir() { local d="$scratch/$1"; make_engine "$d"; echo "$d"; }

expect "sound engine" pass "" "$(case_dir sound)"

d=$(case_dir upward-quoted)
printf '#include "TxLow.h"\n#include "TxHigh.h"\n' > "$d/low/TxLow.cpp"
expect "a source includes a higher layer" fail "low/TxLow.cpp (low) includes TxHigh.h from a higher layer (high)" "$d"

d=$(case_dir upward-header)
printf '#pragma once\n  #  include "TxMid.h"\n' > "$d/low/TxLow.h"
expect "a header includes the layer above" fail "low/TxLow.h (low) includes TxMid.h" "$d"

d=$(case_dir upward-angle)
printf '#include <TxHigh.h>\n' > "$d/mid/TxMid.cpp"
expect "an upward include in angle brackets" fail "mid/TxMid.cpp (mid) includes TxHigh.h" "$d"

d=$(case_dir upward-folder)
printf '#include "../high/TxHigh.h"\n' > "$d/mid/TxMid.cpp"
expect "an upward include by folder" fail "includes ../high/TxHigh.h" "$d"

d=$(case_dir outside-layers)
printf '#include "TxLow.h"\n' > "$d/TxLoose.cpp"
expect "a file outside every layer" fail "TxLoose.cpp: not in a layer folder" "$d"

d=$(case_dir unknown-folder)
mkdir -p "$d/misc"; printf '#pragma once\n' > "$d/misc/TxOdd.h"
expect "a file in a folder that is no layer" fail "misc/TxOdd.h: not in a layer folder" "$d"

d=$(case_dir same-name)
printf '#pragma once\n' > "$d/high/TxLow.h"
expect "one name in two layers" fail "the name is also used by" "$d"

d=$(case_dir missing-layer)
rm -rf "$d/mid"; printf '#pragma once\n' > "$d/low/TxMid.h"
expect "a layer folder is missing" fail "missing layer folder" "$d"

exit $((failures > 0))
