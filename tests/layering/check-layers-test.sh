#!/usr/bin/env bash
# Runs the layer check over small scratch trees and over a copy of the
# program's own tree: a sound tree must pass, and each one with a single
# fault must fail naming that fault.
#
#   check-layers-test.sh <check script> [--outside <folder>]... <source root> <layer>...
# The folders outside the order and the layers are the program's own, as
# the check of the tree itself is given them.
set -u
check=$1
shift
outside=()
while [[ ${1:-} == --outside ]]; do outside+=("$1" "$2"); shift 2; done
source_root=$1
shift
order=("$@")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# A sound tree of four layers: the top includes the bottom, a layer
# includes its own headers and a header from outside the tree, and the two
# middle layers stand side by side in a wing (wing/base below wing/top), a
# folder that holds layers and no code of its own.
make_tree() {
  local root=$1
  mkdir -p "$root/low" "$root/wing/base" "$root/wing/top" "$root/high" "$root/tests"
  printf '#pragma once\n#include <cstdint>\n' > "$root/low/TxLow.h"
  printf '#include "TxLow.h"\n' > "$root/low/TxLow.cpp"
  printf '#pragma once\n#include "TxLow.h"\n' > "$root/wing/base/TxBase.h"
  printf '#pragma once\n#include "TxBase.h"\n#include "QMException.h"\n' > "$root/wing/top/TxMid.h"
  printf '#include "TxMid.h"\n#include "TxLow.h"\n' > "$root/wing/top/TxMid.cpp"
  printf '#pragma once\n#include "TxMid.h"\n' > "$root/high/TxHigh.h"
  printf '#include "TxHigh.h"\n' > "$root/high/TxHigh.cpp"
  # Tests stand outside the order and may include anything.
  printf '#include "TxHigh.h"\n' > "$root/tests/TxLowTest.cpp"
}

# expect <case> <pass|fail> <text the report must hold> <root> <layer>...
expect() {
  local name=$1 want=$2 text=$3 root=$4 out rc
  shift 4
  out=$(bash "$check" --outside tests "$root" "$@" 2>&1); rc=$?
  if [[ $want == pass && $rc -ne 0 ]]; then
    echo "FAIL $name: the check rejected a sound tree:"; echo "$out"; failures=$((failures + 1))
  elif [[ $want == fail && $rc -eq 0 ]]; then
    echo "FAIL $name: the check passed a tree with a fault"; failures=$((failures + 1))
  elif [[ -n "$text" && "$out" != *"$text"* ]]; then
    echo "FAIL $name: the report does not name \"$text\":"; echo "$out"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}
scratch_case() {
  local name=$1 want=$2 text=$3 root=$4
  expect "$name" "$want" "$text" "$root" low wing/base wing/top high
}

case_dir() { local d="$scratch/$1"; make_tree "$d"; echo "$d"; }

scratch_case "sound tree" pass "" "$(case_dir sound)"

d=$(case_dir upward-quoted)
printf '#include "TxLow.h"\n#include "TxHigh.h"\n' > "$d/low/TxLow.cpp"
scratch_case "a source includes a higher layer" fail "low/TxLow.cpp (low) includes TxHigh.h from a higher layer (high)" "$d"

d=$(case_dir upward-header)
printf '#pragma once\n  #  include "TxMid.h"\n' > "$d/low/TxLow.h"
scratch_case "a header includes the layer above" fail "low/TxLow.h (low) includes TxMid.h" "$d"

d=$(case_dir upward-angle)
printf '#include <TxHigh.h>\n' > "$d/wing/top/TxMid.cpp"
scratch_case "an upward include in angle brackets" fail "wing/top/TxMid.cpp (wing/top) includes TxHigh.h" "$d"

d=$(case_dir upward-folder)
printf '#include "../../high/TxHigh.h"\n' > "$d/wing/top/TxMid.cpp"
scratch_case "an upward include by folder" fail "includes ../../high/TxHigh.h" "$d"

d=$(case_dir wing-upward)
printf '#pragma once\n#include "TxMid.h"\n' > "$d/wing/base/TxBase.h"
scratch_case "a layer includes the one above it in its wing" fail "wing/base/TxBase.h (wing/base) includes TxMid.h from a higher layer (wing/top)" "$d"

d=$(case_dir layer-in-layer)
mkdir -p "$d/high/inner"; printf '#pragma once\n#include "TxHigh.h"\n' > "$d/high/inner/TxInner.h"
expect "a layer folder inside another" fail "layer folder high/inner lies inside layer folder high" "$d" low wing/base wing/top high high/inner

d=$(case_dir code-in-a-wing)
printf '#pragma once\n' > "$d/wing/TxLoose.h"
scratch_case "code in a wing of its own" fail "wing/TxLoose.h: not in a layer folder" "$d"

d=$(case_dir outside-layers)
printf '#include "TxLow.h"\n' > "$d/TxLoose.cpp"
scratch_case "a file outside every layer" fail "TxLoose.cpp: not in a layer folder" "$d"

d=$(case_dir unknown-folder)
mkdir -p "$d/misc"; printf '#pragma once\n' > "$d/misc/TxOdd.h"
scratch_case "a file in a folder that is no layer" fail "misc/TxOdd.h: not in a layer folder" "$d"

d=$(case_dir same-name)
printf '#pragma once\n' > "$d/high/TxLow.h"
scratch_case "one name in two layers" fail "the name is also used by" "$d"

d=$(case_dir missing-layer)
rm -rf "$d/wing/top"; printf '#pragma once\n' > "$d/low/TxMid.h"
scratch_case "a layer folder is missing" fail "missing layer folder: wing/top" "$d"

d=$(case_dir build-folder)
mkdir -p "$d/build/gen"; printf '#include "TxHigh.h"\n' > "$d/build/gen/moc_TxLow.cpp"
scratch_case "a build folder is not judged" pass "" "$d"

# The program's own tree, copied without its build folders: it passes as it
# stands, and fails once a file includes from a folder above its own.
tree=$scratch/tree
mkdir -p "$tree"
declare -A top_folders
for dir in "${order[@]%%/*}"; do top_folders[$source_root/$dir]=1; done
cp -r "${!top_folders[@]}" "$tree"
tree_case() {
  local name=$1 want=$2 text=$3 out rc
  out=$(bash "$check" "${outside[@]}" "$tree" "${order[@]}" 2>&1); rc=$?
  if [[ $want == pass && $rc -ne 0 ]]; then
    echo "FAIL $name: the check rejected the tree:"; echo "$out"; failures=$((failures + 1))
  elif [[ $want == fail && ( $rc -eq 0 || "$out" != *"$text"* ) ]]; then
    echo "FAIL $name: the report does not name \"$text\" (exit $rc):"; echo "$out"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}
tree_case "the program's tree as it stands" pass ""

# plant <file> <include> <text the report must hold>: one include added to one
# file of the copy, which is put back afterwards.
plant() {
  local file=$tree/$1 line=$2 text=$3
  cp "$file" "$file.orig"
  printf '%s\n' "$line" >> "$file"
  tree_case "planted in $1: $line" fail "$text"
  mv "$file.orig" "$file"
}
plant foundation/kernel/QMApp.h '#include "QMTxText.h"' \
  "foundation/kernel/QMApp.h (foundation) includes QMTxText.h from a higher layer (text)"
plant production/records/QMSceneNumberMgr.cpp '#include "QMSPText.h"' \
  "production/records/QMSceneNumberMgr.cpp (production/records) includes QMSPText.h from a higher layer (script)"
plant platform/QMGraphics.h '#include "QPTxGraphics.h"' \
  "platform/QMGraphics.h (platform) includes QPTxGraphics.h from a higher layer (qt/platform)"
tree_case "the tree once more, every plant taken out" pass ""

exit $((failures > 0))
