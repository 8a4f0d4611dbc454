#!/usr/bin/env bash
# Fails when core code depends on Qt. Core code is the platform-neutral half
# of the program; Qt belongs to the QP layer only.
#
#   check-layering.sh [includes|links|all] [source root] [cmake]
#
# includes: no file in a core folder includes a Qt header, however the
#           include is spelt (<QString>, <qstring.h>, <QtCore/qstring.h>,
#           <QtCore/QString>, <QtCore>, or any of these in quotes).
# links:    no core target (a qm_* library) links a Qt library or a QP
#           target, directly or through anything it links. The link graph
#           comes from CMake itself: the source tree is configured into a
#           scratch folder and CMake's own dependency graph is read, so
#           imported targets, raw -l flags, library paths, pkg-config
#           targets and generator expressions all count.
set -u
mode=${1:-all}
root=${2:-$(dirname "$0")/..}
cmake_cmd=${3:-cmake}

# The QP layer is qt/: every folder under it is the Qt half of a subsystem.
# Everything else that holds product code is core, so a new folder is
# checked from the start.
qt_folders=(qt)
not_product=(tests bench fuzz cmake scripts data docs)

# Every spelling of a Qt header: a module path (QtCore/...), a Qt class
# header (QString, QtCore), or a lower-case Qt header file (qstring.h).
# quadmath.h is the one compiler header that looks like the last kind.
qt_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Qt[A-Za-z0-9]*/[^>"]+|Q[A-Za-z0-9_]+|q[a-z0-9_]+\.h)[>"]'
not_qt_include='[<"]quadmath\.h[>"]'
source_files=(-name '*.h' -o -name '*.hh' -o -name '*.hpp' -o -name '*.hxx' -o -name '*.inl'
              -o -name '*.ipp' -o -name '*.tpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp'
              -o -name '*.cxx' -o -name '*.in')

core_folders() {
  local dir name skip s
  for dir in "$root"/*/; do
    dir=${dir%/}
    name=${dir##*/}
    skip=0
    for s in "${not_product[@]}" "${qt_folders[@]}"; do [[ $name == "$s" ]] && skip=1; done
    [[ $name == build* ]] && skip=1
    ((skip)) || echo "$dir"
  done
}

# One find and one grep over every core folder: on a busy machine starting
# a process costs more than reading a folder.
check_includes() {
  local dirs hits
  mapfile -t dirs < <(core_folders)
  ((${#dirs[@]})) || return 0
  hits=$(find "${dirs[@]}" -type f \( "${source_files[@]}" \) -print0 |
         xargs -0 -r grep -nHE "$qt_include" | grep -vE "$not_qt_include")
  if [[ -n $hits ]]; then
    echo "Core code includes Qt:"; echo "$hits"; return 1
  fi
  return 0
}

# A node of CMake's graph that is Qt: an imported Qt target, a QP target, or
# a Qt library by name, flag or path.
is_qt='^(Qt[0-9]*::|qp_)|(^|/|-l)(lib)?Qt[0-9]*[A-Z][A-Za-z]*(\.so|\.a|$)'

check_links() {
  local scratch found=0 checked=0 file target shape deps
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' RETURN
  printf 'set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)\n' > "$scratch/CMakeGraphVizOptions.cmake"
  if ! "$cmake_cmd" -S "$root" -B "$scratch" -DQM_BUILD_TESTS=ON \
         --graphviz="$scratch/graph/deps.dot" > "$scratch/configure.log" 2>&1; then
    echo "Could not read the link graph: configuring $root failed:"; cat "$scratch/configure.log"
    return 1
  fi
  # One file per target, holding everything that target links, directly or not.
  for file in "$scratch"/graph/deps.dot.qm_*; do
    [[ -e $file ]] || continue
    target=${file##*/deps.dot.}
    shape=$(sed -n "s/.*label = \"$target\", shape = \([a-z]*\).*/\1/p" "$file" | head -n 1)
    [[ $shape == egg ]] && continue      # a program, not a library
    checked=1
    deps=$(sed -n 's/.*label = "\([^"]*\)".*/\1/p' "$file" | grep -vxF "$target" | sort -u |
           grep -E "$is_qt")
    if [[ -n $deps ]]; then
      echo "Core target $target links Qt:"; echo "$deps" | sed 's/^/  /'; found=1
    fi
  done
  if ((!checked)); then
    echo "Could not read the link graph: no qm_* library in $root"; return 1
  fi
  return $found
}

case $mode in
  includes) check_includes ;;
  links) check_links ;;
  all) check_includes; a=$?; check_links; b=$?; exit $((a || b)) ;;
  *) echo "usage: $0 [includes|links|all] [source root] [cmake]" >&2; exit 2 ;;
esac
