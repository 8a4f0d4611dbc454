/*
 * Keeps the set's members unique by sending Add, IsOn and SetOn through Member, which finds the
 * upper-cased name or appends it.
 */
#include "QMSet.h"

#include <algorithm>
#include <cctype>

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMStreamObjectVector.h"

namespace {
std::string UpperCased(const std::string& name) {
    std::string upper = name;
    // The cast keeps bytes above 0x7F from reaching toupper as negative values, which would be
    // undefined.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}
}  // namespace

void QMSetMember::Read(QMIStream& in) { in.ReadString(fName).ReadBool(fOn); }

void QMSetMember::Write(QMOStream& out) const { out.WriteString(fName).WriteBool(fOn); }

QMSetMember& QMSet::Member(const std::string& name) {
    const std::string upper = UpperCased(name);
    auto found = std::ranges::find_if(fMembers, [&](const QMSetMember& m) { return m.GetName() == upper; });
    if (found != fMembers.end()) return *found;
    // The reference holds only until the next new name: growing the vector may move its members.
    // Callers here use it at once.
    return fMembers.emplace_back(upper, true);
}

void QMSet::Add(const std::string& name) { Member(name); }

bool QMSet::IsOn(const std::string& name) { return Member(name).IsOn(); }

void QMSet::SetOn(const std::string& name, bool on) { Member(name).SetOn(on); }

void QMSet::Read(QMIStream& in) {
    QMStreamObjectVector<QMSetMember> members(fMembers);
    in.ReadObject(members);
}

void QMSet::Write(QMOStream& out) const {
    const QMStreamObjectVector<QMSetMember> members(fMembers);
    out.WriteObject(members);
}
