#!/usr/bin/env bash
# Fails when the engine's one-way order between layers is broken.
#
#   check-engine-layers.sh <engine folder> <layer>...   (layers lowest first)
#
# Every engine source file must sit in one of the layer folders, and may
# include (in either spelling, "x.h" or <x.h>, with or without a folder)
# only headers of its own layer or of a layer listed before it. Headers are
# found by file name, so a name must be unique across the layers. Includes
# of headers outside the engine are not this check's business.
set -u
if (( $# < 2 )); then
  echo "usage: $0 <engine folder> <layer>..." >&2
  exit 2
fi
engine=$1; shift
layers=("$@")
[[ -d "$engine" ]] || { echo "no engine folder: $engine" >&2; exit 2; }

declare -A layer_of     # header or source name -> layer index
declare -A path_of      # name -> where it was first seen
failed=0

for i in "${!layers[@]}"; do
  dir="$engine/${layers[$i]}"
  [[ -d "$dir" ]] || { echo "missing layer folder: $dir"; failed=1; continue; }
  while IFS= read -r -d '' file; do
    name=${file##*/}
    if [[ -n "${layer_of[$name]+set}" ]]; then
      echo "$file: the name is also used by ${path_of[$name]}"
      failed=1
      continue
    fi
    layer_of[$name]=$i
    path_of[$name]=$file
  done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done

# Sources outside every layer folder: at the engine's top or in a folder
# that is no layer.
while IFS= read -r -d '' file; do
  rel=${file#"$engine"/}
  top=${rel%%/*}
  known=0
  for layer in "${layers[@]}"; do
    [[ "$rel" == */* && "$top" == "$layer" ]] && known=1
  done
  if (( !known )); then
    echo "$file: not in a layer folder (${layers[*]})"
    failed=1
  fi
done < <(find "$engine" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

for name in "${!layer_of[@]}"; do
  file=${path_of[$name]}
  own=${layer_of[$name]}
  while IFS= read -r included; do
    target=${included##*/}
    [[ -n "${layer_of[$target]+set}" ]] || continue
    if (( layer_of[$target] > own )); then
      echo "$file (${layers[$own]}) includes $included from a higher layer (${layers[${layer_of[$target]}]})"
      failed=1
    fi
  done < <(sed -nE 's@^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*@\1@p' "$file")
done

exit $failed
