#pragma once

// The summary of a scene carried inside the script text, right after the
// scene heading's text: an invisible embed of kind 7. In memory a scene's
// summary lives in its heading paragraph's run; these objects exist only
// around the binary document form, which keeps summaries this way (see
// QMSceneSummaries.h).
//
// Record: kind (7), value (0), owner value, the summary as a string,
// 44 zero bytes. It takes no room in the layout and draws nothing.

#include <string>

#include "QMEmbeddedRef.h"

class QMSceneSummaryEmbedRef : public QMEmbeddedRef {
public:
    // Unbound, holding the summary.
    explicit QMSceneSummaryEmbedRef(std::string summary = {});
    // Bound to the embed, with the summary its data holds.
    explicit QMSceneSummaryEmbedRef(TxBlockRef embed);
    // The summary a locked embed record's data holds; nothing is read when
    // the record has no data.
    explicit QMSceneSummaryEmbedRef(const TxEmbedRef& record);

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    std::string GetSummary() const { return fSummary; }
    void SetSummary(const std::string& summary) { fSummary = summary; }

private:
    std::string fSummary;
};
