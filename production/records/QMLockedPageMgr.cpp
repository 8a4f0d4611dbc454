#include "QMLockedPageMgr.h"

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMWholeVectorRecord.h"

void QMPageRun::Read(QMIStream& in) {
    in.ReadInt32(fPosition);
    in.ReadInt32(fLevelIndex);
    in.ReadInt32(fLockLevel);
    in.ReadString(fPageNumber);
}

void QMPageRun::Write(QMOStream& out) const {
    out.WriteInt32(fPosition);
    out.WriteInt32(fLevelIndex);
    out.WriteInt32(fLockLevel);
    out.WriteString(fPageNumber);
}

void QMLockedPageMgr::Read(QMIStream& in) {
    QMWholeVectorRecord<QMPageRun>(fRuns).Read(in);
    if (!fRuns.empty() && fRuns.back() == EndMarker()) fRuns.pop_back();
}

void QMLockedPageMgr::Write(QMOStream& out) const {
    std::vector<QMPageRun> written = fRuns;
    if (!written.empty()) written.push_back(EndMarker());
    QMStreamObjectVector<QMPageRun>(std::as_const(written)).Write(out);
}
