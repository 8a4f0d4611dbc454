#!/usr/bin/env bash
# Runs the command-id check over small scratch trees: a tree that spells
# its ids by name must pass, and one that writes an id as a number must fail
# naming the file, the line and the name.
#
#   check-command-ids-test.sh <check script>
set -u
check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

make_tree() {
  local root=$1
  mkdir -p "$root/constants" "$root/app" "$root/tests"
  printf 'namespace QMCommandIDs {\ninline constexpr int32_t kSave = 57603;\ninline constexpr int32_t kZoomBox = 405;\n}\n' \
    > "$root/constants/QMCommandIDs.h"
  # The name, and the number only in a string, a comment or a colour
  # channel that is no id.
  cat > "$root/app/Menu.cpp" <<'C'
// 57603 is Save.
const Entry kMenu[] = {{QMCommandIDs::kSave, "Save (57603)"}};
const QMColor kWhite(65535, 65535, 65535);
const int kWidth = 405;
C
  # Test fixtures pin the numbers on purpose.
  printf 'EXPECT_TRUE(Frame().DoCommand(57603));\n' > "$root/tests/MenuTest.cpp"
}

expect() {
  local name=$1 want=$2 text=$3 root=$4 out rc
  out=$(python3 "$check" "$root" 2>&1)
  rc=$?
  if [[ $want == pass && $rc -ne 0 ]]; then
    echo "FAIL $name: the sound tree failed: $out"; failures=$((failures + 1))
  elif [[ $want == fail && $rc -eq 0 ]]; then
    echo "FAIL $name: the check passed"; failures=$((failures + 1))
  elif [[ $want == fail && $out != *"$text"* ]]; then
    echo "FAIL $name: the report does not say \"$text\": $out"; failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

root="$scratch/sound"; make_tree "$root"
expect sound pass "" "$root"

root="$scratch/bare"; make_tree "$root"
printf 'bool IsSave(int32_t id) {\n    return id == 57603;\n}\n' > "$root/app/Save.cpp"
expect bare_number fail 'app/Save.cpp:2: 57603 is QMCommandIDs::kSave' "$root"

root="$scratch/copy"; make_tree "$root"
printf 'static constexpr int32_t kSaveCommand = 57603;\n' > "$root/app/Copy.h"
expect second_definition fail 'app/Copy.h:1: 57603 is QMCommandIDs::kSave' "$root"

(( failures == 0 )) || { echo "$failures case(s) failed"; exit 1; }
