/*
 * Reads and writes a script's index-card settings in one fixed order, which Read and Write must
 * share. Read checks for the end of the record before each field and keeps the current value of
 * those it doesn't reach.
 */
#include "QMIndexCardPrefs.h"

#include "QMIStream.h"
#include "QMOStream.h"

namespace {

constexpr int32_t kDefaultFontSize = 9;

}  // namespace

QMIndexCardPrefs::QMIndexCardPrefs()
    : fFont("Verdana", kDefaultFontSize, 0, QMColor::WindowTextColor(), QMColor::WindowColor(), 0, 0) {}

void QMIndexCardPrefs::SetCardsAcross(int32_t across) {
    fCardsAcross = across >= 1 && across <= kMostCardsAcross ? across : kDefaultCardsAcross;
}

void QMIndexCardPrefs::Read(QMIStream& in) {
    if (in.Remaining() <= 0) return;
    in.ReadObject(fFont);
    if (in.Remaining() <= 0) return;
    // Goes through the setter, so a stored 0 or 12 becomes 2.
    int32_t across = fCardsAcross;
    in.ReadInt32(across);
    SetCardsAcross(across);
    if (in.Remaining() <= 0) return;
    in.ReadInt32(fNumber);
    bool unused = false;
    if (in.Remaining() <= 0) return;
    // Read only to step past it, so that the window state starts at its own place.
    in.ReadBool(unused);
    if (in.Remaining() <= 0) return;
    in.ReadObject(fWindowState);
    if (in.Remaining() <= 0) return;
    in.ReadBool(fFlag);
}

void QMIndexCardPrefs::Write(QMOStream& out) const {
    out.WriteObject(fFont);
    out.WriteInt32(fCardsAcross);
    out.WriteInt32(fNumber);
    out.WriteBool(false);
    out.WriteObject(fWindowState);
    out.WriteBool(fFlag);
}
