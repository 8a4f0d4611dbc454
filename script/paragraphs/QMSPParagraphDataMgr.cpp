/*
 * Writes the paragraph runs as a count and numbered records, reads them back, and copies them out
 * and in as separate run objects.
 */
#include "QMSPParagraphDataMgr.h"

#include <string>

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMStreamFunctions.h"

template class QMParagraphDataMgr<QMSPParagraphRun>;

QMNullParagraphDataMgr& QMNullParagraphDataMgr::Shared() {
    static QMNullParagraphDataMgr shared;
    return shared;
}

void QMSPParagraphDataMgr::RemoveEmptyRuns() const {
    std::erase_if(Runs(), [](const std::unique_ptr<QMSPParagraphRun>& run) { return run->IsEmpty(); });
}

void QMSPParagraphDataMgr::Write(QMOStream& out) const {
    // Must come before the count, which has to match the records. It destroys the empty runs, so
    // pointers to them must not be kept across a write.
    RemoveEmptyRuns();
    WriteNamedValue(out, "VectorSize", GetRunCount());
    int32_t i = 0;
    for (const auto& run : Runs()) {
        out.BeginKey("Object_" + std::to_string(++i));
        out.WriteObject(*run);
        out.EndKey();
    }
}

void QMSPParagraphDataMgr::Read(QMIStream& in) {
    int32_t count = 0;
    ReadNamedValue(in, "VectorSize", count);
    if (count > 0) in.CheckCount(count, QMIStream::kMinRecordSize);
    std::vector<std::unique_ptr<QMSPParagraphRun>> runs;
    for (int32_t i = 1; i <= count; ++i) {
        auto run = std::make_unique<QMSPParagraphRun>();
        if (in.BeginKey("Object_" + std::to_string(i))) {
            in.ReadObject(*run);
            in.EndKey();
        }
        // A missing record still adds a blank run, so the number of runs matches the count.
        runs.push_back(std::move(run));
    }
    // Replacing the runs only now leaves the old ones in place if reading throws.
    Runs() = std::move(runs);
}

std::vector<std::unique_ptr<QMSPParagraphRun>> QMSPParagraphDataMgr::CopyRuns() const {
    std::vector<std::unique_ptr<QMSPParagraphRun>> copies;
    copies.reserve(Runs().size());
    // Each copy still shares the attached list of its source run.
    for (const auto& run : Runs()) copies.push_back(std::make_unique<QMSPParagraphRun>(*run));
    return copies;
}

void QMSPParagraphDataMgr::SetRuns(const std::vector<std::unique_ptr<QMSPParagraphRun>>& runs) {
    std::vector<std::unique_ptr<QMSPParagraphRun>> copies;
    copies.reserve(runs.size());
    for (const auto& run : runs) copies.push_back(std::make_unique<QMSPParagraphRun>(*run));
    Runs() = std::move(copies);
}
