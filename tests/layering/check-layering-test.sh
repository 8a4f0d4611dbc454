#!/usr/bin/env bash
# Shows that the layering check catches what it claims: it is run over
# small scratch trees, each with one fault, and must fail on each fault
# and name it, and pass where Qt is allowed.
#
#   check-layering-test.sh includes|links <check script> [cmake]
set -u
mode=$1
check=$2
cmake_cmd=${3:-cmake}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=1; }

# Every case is a file of one scratch tree holding one line, and the include
# check runs over that tree once: it must fail, name every file that includes
# Qt where Qt is not allowed, and name none of the others. A check that
# stopped at its first finding, or took an allowed include for Qt, fails.
# write_tree <file|line>...: a fresh tree holding each <file> (relative to the
# tree) with its <line>. Folders are made in one go: a process each costs
# more than the check itself on a busy machine.
tree=$scratch/includes
write_tree() {
  local pair file dirs=()
  rm -rf "$tree"
  for pair in "$@"; do file=${pair%%|*}; dirs+=("$tree/${file%/*}"); done
  mkdir -p "${dirs[@]}"
  for pair in "$@"; do
    printf '// scratch file\n%s\nint f();\n' "${pair#*|}" > "$tree/${pair%%|*}"
  done
}

test_includes() {
  local spelling file rc out pair i=0
  local cases=() caught=()
  # Every spelling of a Qt header fails in a core file.
  local spellings=('#include <QString>' '#include <qstring.h>' '#include <QtCore/qstring.h>'
                   '#include <QtCore/QString>' '#include "QString"' '#include "qstring.h"'
                   '#include "QtCore/QString"' '#include "QtCore/qstring.h"' '#include <QtCore>'
                   '#include <QtGui/private/qfont_p.h>' '  #  include<QWidget>' '#include <qglobal.h>')
  for spelling in "${spellings[@]}"; do
    file=engine/TxScratch$i.cpp; i=$((i + 1))
    cases+=("$file|$spelling")
    caught+=("$file|'$spelling' in engine/")
  done
  # Every core place counts: deep engine folders, the start-up library,
  # the core halves of the subsystems that have a Qt half, a folder named
  # like a Qt half outside qt/, a new folder, every source kind.
  local files=(engine/layout/lines/TxScratch.h startup/QMScratch.cpp platform/QMScratch.h
               dialogs/QMScratch.h app/QMScratch.cpp views/qp/QMScratch.cpp newsubsystem/QMScratch.hpp
               formats/xml/QMScratch.cc foundation/QMScratch.cpp.in engine/TxScratch.inl)
  for file in "${files[@]}"; do
    cases+=("$file|#include <QString>")
    caught+=("$file|a Qt include in $file")
  done
  # What is not Qt, and Qt where it belongs, passes.
  local allowed=('engine/TxAllowed0.cpp|#include "QMString.h"' 'engine/TxAllowed1.cpp|#include <queue>'
                 'engine/TxAllowed2.cpp|#include <quadmath.h>' 'engine/TxAllowed3.cpp|#include "TxQuery.h"'
                 'engine/TxAllowed4.cpp|// #include is not used: QString stays out'
                 'qt/platform/QPScratch.cpp|#include <QString>' 'qt/views/QPScratch.cpp|#include <QWidget>'
                 'qt/app/main.cpp|#include <QApplication>' 'tests/qt/platform/QPScratchTest.cpp|#include <QImage>')
  write_tree "${cases[@]}" "${allowed[@]}"
  out=$(bash "$check" includes "$tree" 2>&1); rc=$?
  [[ $rc == 1 ]] || fail "the include check passed a tree with Qt includes in core files (exit $rc)"
  # The check reports each finding as <path>:<line>:<text>.
  for pair in "${caught[@]}"; do
    [[ $out == *"$tree/${pair%%|*}:2:"* ]] || fail "${pair#*|} was not caught"
  done
  for pair in "${allowed[@]}"; do
    [[ $out == *"$tree/${pair%%|*}:"* ]] && fail "'${pair#*|}' in ${pair%%|*} was taken for core Qt"
  done
  # A tree of allowed includes only passes.
  write_tree "${allowed[@]}"
  out=$(bash "$check" includes "$tree" 2>&1); rc=$?
  [[ $rc == 0 ]] || fail "the include check rejected a tree of allowed includes (exit $rc): $out"
}

test_links() {
  local tree=$scratch/links out rc
  mkdir -p "$tree/sub"
  cat > "$tree/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(scratch CXX)
# Stands for a Qt package without needing one.
add_library(Qt6::Core INTERFACE IMPORTED)
file(WRITE ${CMAKE_BINARY_DIR}/a.cpp "int a() { return 1; }\n")
function(lib name)
  add_library(${name} STATIC ${CMAKE_BINARY_DIR}/a.cpp)
endfunction()
lib(qm_good)
lib(qp_window)
target_link_libraries(qp_window PUBLIC qm_good Qt6::Core)
add_executable(qm_good_tests ${CMAKE_BINARY_DIR}/a.cpp)
target_link_libraries(qm_good_tests PRIVATE qp_window)
lib(qm_bad_imported)
target_link_libraries(qm_bad_imported PRIVATE Qt6::Core)
lib(qm_bad_flag)
target_link_libraries(qm_bad_flag PRIVATE -lQt6Gui)
lib(qm_bad_path)
target_link_libraries(qm_bad_path PRIVATE /usr/lib/x86_64-linux-gnu/libQt6Widgets.so.6)
lib(qm_bad_name)
target_link_libraries(qm_bad_name PRIVATE Qt6Core)
lib(qm_bad_qp)
target_link_libraries(qm_bad_qp PUBLIC qp_window)
add_library(qm_bad_interface INTERFACE)
target_link_libraries(qm_bad_interface INTERFACE Qt6::Core)
lib(qm_bad_through)
target_link_libraries(qm_bad_through PRIVATE qm_good qm_bad_interface)
lib(qm_bad_genex)
target_link_libraries(qm_bad_genex PRIVATE $<$<BOOL:1>:Qt6::Core>)
lib(qm_bad_elsewhere)
add_subdirectory(sub)
CMAKE
  echo 'target_link_libraries(qm_bad_elsewhere PUBLIC Qt6::Core)' > "$tree/sub/CMakeLists.txt"
  out=$(bash "$check" links "$tree" "$cmake_cmd" 2>&1); rc=$?
  [[ $rc == 1 ]] || fail "the link check passed a tree with core targets linking Qt (exit $rc): $out"
  local target
  for target in qm_bad_imported qm_bad_flag qm_bad_path qm_bad_name qm_bad_qp qm_bad_interface \
                qm_bad_through qm_bad_genex qm_bad_elsewhere; do
    grep -qx "Core target $target links Qt:" <<< "$out" || fail "$target was not caught: $out"
  done
  for target in qm_good qm_good_tests; do
    grep -q "target $target links" <<< "$out" && fail "$target was taken for linking Qt: $out"
  done
  # A tree that does not configure fails the check instead of passing it.
  echo 'this is not cmake(' > "$tree/CMakeLists.txt"
  bash "$check" links "$tree" "$cmake_cmd" > /dev/null 2>&1
  [[ $? == 1 ]] || fail "the link check passed a tree that does not configure"
}

case $mode in
  includes) test_includes ;;
  links) test_links ;;
  *) echo "usage: $0 includes|links <check script> [cmake]" >&2; exit 2 ;;
esac
exit $failures
