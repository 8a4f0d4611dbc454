#!/usr/bin/env bash
# Runs the notification-name check over small scratch trees: a sound tree
# must pass, and each one with a single fault must fail naming that fault.
#
#   check-notification-names-test.sh <check script>
set -u
check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# A sound tree: one name posted by a call, one by a message built and then
# posted, each heard by an observer (one through a namespace alias), and the
# names that stand alone on purpose posted or heard as listed.
make_tree() {
  local root=$1
  mkdir -p "$root/constants" "$root/a" "$root/b" "$root/tests" "$root/views/navigator"
  cat > "$root/constants/QMNotificationNames.h" <<'H'
namespace QMNotificationNames {
inline constexpr std::string_view kDoorOpened = "Door Opened";
inline constexpr std::string_view kBellRang = "bell rang";
}
H
  cat > "$root/a/Door.cpp" <<'C'
void Door::Open() {
    center->PostNamedMessage(QMNotificationNames::kDoorOpened,
                             this);
    const QMGenericMessage message(std::string(QMNotificationNames::kBellRang), "twice");
    center->PostMessage(QMNotification(message, this));
}
C
  cat > "$root/b/Porter.cpp" <<'C'
namespace Names = QMNotificationNames;
// A comment may spell "Door Opened".
constexpr std::string_view kHeard[] = {Names::kDoorOpened, QMNotificationNames::kBellRang};
void Porter::Notify(const QMNotification& n) {
    if (n.GetName() == Names::kDoorOpened) Greet();
}
C
  # Tests stand outside: they may spell and post what they like.
  printf 'center.PostNamedMessage("Door Opened", nullptr);\n' > "$root/tests/DoorTest.cpp"
}

# expect <case> <pass|fail> <text the report must hold> <root>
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

case_root() { local root="$scratch/$1"; make_tree "$root"; echo "$root"; }

root=$(case_root sound)
expect sound pass "" "$root"

root=$(case_root heard_never_posted)
sed -i 's/PostNamedMessage(QMNotificationNames::kDoorOpened,/Record(QMNotificationNames::kDoorOpened,/' "$root/a/Door.cpp"
expect heard_never_posted fail 'kDoorOpened ("Door Opened") is heard but never posted' "$root"

root=$(case_root posted_never_heard)
sed -i 's/, QMNotificationNames::kBellRang}/}/' "$root/b/Porter.cpp"
expect posted_never_heard fail 'kBellRang ("bell rang") is posted but never heard' "$root"

root=$(case_root spelled_by_hand)
printf 'void Bell::Ring() { center->PostNamedMessage("bell rang", this); }\n' > "$root/a/Bell.cpp"
expect spelled_by_hand fail '"bell rang" is spelled outside' "$root"

root=$(case_root unknown_constant)
printf 'void Bell::Ring() { center->PostNamedMessage(QMNotificationNames::kBelRang, this); }\n' > "$root/a/Bell.cpp"
expect unknown_constant fail 'QMNotificationNames::kBelRang is not a notification name' "$root"

root=$(case_root unused)
sed -i 's/^}$/inline constexpr std::string_view kNobody = "nobody";\n}/' "$root/constants/QMNotificationNames.h"
expect unused fail 'kNobody ("nobody") is neither posted nor heard' "$root"

# A name listed as standing alone that is now heard must leave the list.
root=$(case_root stale_alone)
sed -i 's/kBellRang = "bell rang"/kBellRang = "bell rang";\ninline constexpr std::string_view kUndoRedoChanged = "Undo Redo Chnaged"/' \
  "$root/constants/QMNotificationNames.h"
printf 'void U::Changed() { center->PostNamedMessage(QMNotificationNames::kUndoRedoChanged, this); }\n' > "$root/a/U.cpp"
printf 'bool Heard(const std::string& n) { return n == QMNotificationNames::kUndoRedoChanged; }\n' > "$root/b/U.cpp"
expect stale_alone fail 'kUndoRedoChanged ("Undo Redo Chnaged") is listed as posted alone' "$root"

(( failures == 0 )) || { echo "$failures case(s) failed"; exit 1; }
