/*
 * Streams the reading-aloud settings, Read taking the set and then the narrator in the order Write
 * puts them out.
 */
#include "QMVoicePrefs.h"

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMSet.h"

void QMVoicePrefs::Read(QMIStream& in) {
    // Scripts saved before these settings were kept hold an empty record.
    if (!in.CanRead()) return;
    QMSet set;
    QMCharacter narrator;
    in.ReadObject(set).ReadObject(narrator);
    std::set<std::string> skipped;
    for (const QMSetMember& member : set.GetMembers())
        if (!member.IsOn()) skipped.insert(member.GetName());
    // Assigned only after both objects are read, so a read that throws leaves the old settings.
    fSkipped = std::move(skipped);
    fNarrator = narrator;
}

void QMVoicePrefs::Write(QMOStream& out) const {
    QMSet set;
    for (const std::string& name : fSkipped) set.TurnOff(name);
    out.WriteObject(set).WriteObject(fNarrator);
}
