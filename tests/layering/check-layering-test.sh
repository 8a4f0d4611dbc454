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

# Writes <file> (relative to a fresh tree) holding <line>, then runs the
# include check over that tree; prints its exit code.
include_check() {
  local file=$1 line=$2 tree
  tree=$(mktemp -d "$scratch/tree.XXXX")
  mkdir -p "$tree/$(dirname "$file")"
  printf '// scratch file\n%s\nint f();\n' "$line" > "$tree/$file"
  bash "$check" includes "$tree" > "$tree.out" 2>&1
  echo $?
}

test_includes() {
  local spelling file rc
  # Every spelling of a Qt header fails in a core file.
  local spellings=('#include <QString>' '#include <qstring.h>' '#include <QtCore/qstring.h>'
                   '#include <QtCore/QString>' '#include "QString"' '#include "qstring.h"'
                   '#include "QtCore/QString"' '#include "QtCore/qstring.h"' '#include <QtCore>'
                   '#include <QtGui/private/qfont_p.h>' '  #  include<QWidget>' '#include <qglobal.h>')
  for spelling in "${spellings[@]}"; do
    rc=$(include_check engine/TxScratch.cpp "$spelling")
    [[ $rc == 1 ]] || fail "'$spelling' in engine/ was not caught (exit $rc)"
  done
  # Every core place counts: deep engine folders, the start-up library,
  # the core halves of the Qt folders, a new folder, every source kind.
  local files=(engine/layout/lines/TxScratch.h startup/QMScratch.cpp platform/core/QMScratch.h
               dialogs/core/QMScratch.h app/core/QMScratch.cpp newsubsystem/QMScratch.hpp
               formats/xml/QMScratch.cc foundation/QMScratch.cpp.in engine/TxScratch.inl)
  for file in "${files[@]}"; do
    rc=$(include_check "$file" '#include <QString>')
    [[ $rc == 1 ]] || fail "a Qt include in $file was not caught (exit $rc)"
  done
  # What is not Qt, and Qt where it belongs, passes.
  local allowed=('engine/TxScratch.cpp|#include "QMString.h"' 'engine/TxScratch.cpp|#include <queue>'
                 'engine/TxScratch.cpp|#include <quadmath.h>' 'engine/TxScratch.cpp|#include "TxQuery.h"'
                 'engine/TxScratch.cpp|// #include is not used: QString stays out'
                 'platform/QPScratch.cpp|#include <QString>' 'views/qp/QPScratch.cpp|#include <QWidget>'
                 'app/main.cpp|#include <QApplication>' 'tests/platform/QPScratchTest.cpp|#include <QImage>')
  local pair
  for pair in "${allowed[@]}"; do
    rc=$(include_check "${pair%%|*}" "${pair#*|}")
    [[ $rc == 0 ]] || fail "'${pair#*|}' in ${pair%%|*} was taken for core Qt (exit $rc)"
  done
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
