/*
 * Carries a scene summary as an embed's data; both binding constructors begin with an empty
 * summary and load over it.
 */
#include "QMSceneSummaryEmbedRef.h"

#include "QMIStream.h"
#include "QMOStream.h"

QMSceneSummaryEmbedRef::QMSceneSummaryEmbedRef(std::string summary)
    : QMEmbeddedRef(QMEmbeddedRefKind::kSceneSummary, 0, 0), fSummary(std::move(summary)) {}

QMSceneSummaryEmbedRef::QMSceneSummaryEmbedRef(TxBlockRef embed) : QMSceneSummaryEmbedRef() { LoadFrom(embed); }

QMSceneSummaryEmbedRef::QMSceneSummaryEmbedRef(const TxEmbedRef& record) : QMSceneSummaryEmbedRef() {
    LoadFrom(record);
}

void QMSceneSummaryEmbedRef::Read(QMIStream& in) {
    QMEmbeddedRef::Read(in);
    // The reserved bytes that Write puts after the string are not read here.
    in.ReadString(fSummary);
}

void QMSceneSummaryEmbedRef::Write(QMOStream& out) const {
    QMEmbeddedRef::Write(out);
    out.WriteString(fSummary);
    WriteReserved(out);
}
