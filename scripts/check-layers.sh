#!/usr/bin/env bash
# Fails when a file includes from a folder above its own.
#
#   check-layers.sh [--outside <folder>]... <root> <folder>...
#
# The folders, relative to <root>, are the layers, lowest first. One folder
# is one layer: a layer folder may not lie inside another, so a file belongs
# to the one listed folder that holds it. A folder that only groups layers
# (a wing, such as formats/ around formats/xml and formats/rtf) holds no
# code of its own. Every source file under
# <root> must belong to a layer, except those under an --outside folder, a
# hidden folder or a build folder at the top. A file may include (in either
# spelling, "x.h" or <x.h>, with or without a folder) only headers of its own
# layer or of a layer listed before it. Headers are found by file name, as
# the build finds them, so a name must be unique under <root>. Includes of
# headers from elsewhere (the system, libraries) are not this check's
# business.
#
# The program's whole tree and the engine's own layers are both checked
# this way (tests/layering, tests/engine).
set -u
usage() { echo "usage: $0 [--outside <folder>]... <root> <folder>..." >&2; exit 2; }
outside=()
while [[ ${1:-} == --outside ]]; do
  (( $# >= 2 )) || usage
  outside+=("${2%/}"); shift 2
done
(( $# >= 2 )) || usage
root=${1%/}; shift
layers=("${@%/}")
[[ -d "$root" ]] || { echo "no such folder: $root" >&2; exit 2; }

failed=0
declare -A rank       # layer folder -> its place in the order
declare -A layer_of   # file name -> the layer of the file that bears it
declare -A path_of    # file name -> that file, relative to the root

for i in "${!layers[@]}"; do
  rank[${layers[$i]}]=$i
  [[ -d "$root/${layers[$i]}" ]] || { echo "missing layer folder: ${layers[$i]}"; failed=1; }
done
# One folder, one layer: a layer inside another would leave a path unable
# to say which layer its file is in.
for outer in "${layers[@]}"; do
  for inner in "${layers[@]}"; do
    if [[ $inner == "$outer"/* ]]; then
      echo "layer folder $inner lies inside layer folder $outer"; failed=1
    fi
  done
done
# The layers longest first, so that a file finds the one that holds it.
mapfile -t innermost_first < <(printf '%s\n' "${layers[@]}" | awk '{ print length, $0 }' | sort -rn | cut -d' ' -f2-)

prune=(-path "$root/.*" -o -path "$root/build*")
for dir in "${outside[@]}"; do prune+=(-o -path "$root/$dir"); done
sources=(-name '*.h' -o -name '*.hh' -o -name '*.hpp' -o -name '*.hxx' -o -name '*.inl' -o -name '*.ipp'
         -o -name '*.tpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.cxx' -o -name '*.in')
mapfile -d '' files < <(find "$root" -mindepth 1 \( "${prune[@]}" \) -prune -o -type f \( "${sources[@]}" \) -print0 | sort -z)

judged=()
for file in "${files[@]}"; do
  rel=${file#"$root"/}
  layer=
  for candidate in "${innermost_first[@]}"; do
    if [[ $rel == "$candidate"/* ]]; then layer=$candidate; break; fi
  done
  if [[ -z $layer ]]; then
    echo "$rel: not in a layer folder (${layers[*]})"
    failed=1
    continue
  fi
  name=${rel##*/}
  if [[ -n ${layer_of[$name]+set} ]]; then
    echo "$rel: the name is also used by ${path_of[$name]}"
    failed=1
    continue
  fi
  layer_of[$name]=$layer
  path_of[$name]=$rel
  judged+=("$file")
done

# One pass over every include line of every judged file ("path:text"), in
# awk: a shell loop over the tree's twenty thousand include lines took most
# of the check's time. awk first reads each judged file's name, layer and
# rank, then the include lines.
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"]'
printf '%s\0' "${judged[@]}" | xargs -0 -r grep -HE "$include" /dev/null |
  awk -v root="$root/" '
    FILENAME != "-" { layer[$1] = $2; rank[$1] = $3; next }
    {
      colon = index($0, ":"); file = substr($0, 1, colon - 1); text = substr($0, colon + 1)
      if (!match(text, /^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]+[>"]/)) next
      included = substr(text, 1, RLENGTH - 1)
      sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]/, "", included)
      target = included; sub(/.*\//, "", target)
      if (!(target in layer)) next
      rel = substr(file, length(root) + 1); name = rel; sub(/.*\//, "", name)
      if (rank[target] + 0 > rank[name] + 0) {
        printf "%s (%s) includes %s from a higher layer (%s)\n", rel, layer[name], included, layer[target]
        failed = 1
      }
    }
    END { exit failed }' FS='\t' <(for file in "${judged[@]}"; do
                                    name=${file##*/}
                                    printf '%s\t%s\t%s\n' "$name" "${layer_of[$name]}" "${rank[${layer_of[$name]}]}"
                                  done) FS=':' - || failed=1

exit $failed
