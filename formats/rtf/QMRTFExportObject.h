#pragma once

// Writes a document as RTF, one style run a step: a fixed header with the
// font table of the installed fonts the document uses, for a script a
// style sheet with one style per element, then every style run as a group
// of its own that opens with "\pard\plain " and names its paragraph's
// alignment and indents and its characters' style, font and size. The
// text is 8-bit in the Windows code page; CR, the line and page breaks
// and the three characters RTF reserves are escaped, curly quotes come out
// straight.
//
// Progress: 1 for the header, then the characters of each run; the step
// count is the text's length + 2, the last step closing the document.

#include <cstdint>
#include <memory>
#include <string>

#include "QMExportObject.h"

class QMElementList;
class QMStyleRunWalker;
class QMTxText;

class QMRTFExportObject : public QMExportObject {
public:
    QMRTFExportObject(QMTextInterface* text, std::unique_ptr<QMOStream> out, std::string name);
    ~QMRTFExportObject() override;

    bool DoStep(int32_t& counter) override;
    int32_t GetStepCount() override;
    void OnDone() override;

private:
    std::string Header() const;
    std::string FontTable() const;
    std::string StyleSheet() const;
    std::string Run() const;

    QMTxText* fTxText;                    // not owned; null without a text
    const QMElementList* fElements;       // a script's; null for any other text
    std::unique_ptr<QMStyleRunWalker> fWalker;
};
