#pragma once

// Writes a document as RTF, one style run a step: a fixed header with a
// font table of the fonts the document uses, for a script a style sheet
// with one style per element (named as the element, so that a reader can
// map every paragraph back to it), then every style run as a group of its
// own that opens with "\pard\plain " and names its paragraph's alignment,
// style and indents and its characters' style, font and size. The text is
// 8-bit in the Windows code page; CR, the line and page breaks and the
// three characters RTF reserves are escaped, curly quotes come out
// straight.
//
// The font table names each font as another program can find it: an
// installed font by its own name, family and pitch; one this machine does
// not have by the installed font the program draws it in, and the
// program's screenplay names ("Courier Quillmate" is the program's own) as
// Courier New, monospaced, which every reader has or sets in a face of its
// metrics.
//
// A dual-dialogue block goes out as its two speeches one after the other,
// each paragraph with its own element's style, as the other text exports
// write it.
//
// Progress: 1 for the header, then the characters of each run; the step
// count is the text's length + 2, the last step closing the document.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

    // How a font name goes into the font table: the name written and its
    // family and pitch words.
    struct QMRTFFont {
        std::string name;
        std::string family;    // "\fmodern" and the like, or empty
        std::string pitch;     // "\fprq1" (fixed) or "\fprq2" (variable), or empty
    };
    static QMRTFFont FontFor(const std::string& name);

private:
    std::string Header();
    std::string FontTable();
    std::string StyleSheet();
    // The run's group, with `text` (already escaped) as its characters.
    std::string Group(const QMStyleRunWalker& run, const std::string& text);
    std::string Run();
    // A block's speeches, each paragraph of its column in its own style.
    std::string Speeches(QMTxText& left, QMTxText& right);
    // Adds the document's font name to the table unless it is there.
    void AddFont(const std::string& name);
    // The number of the document's font name in the table (0 for one the
    // table lacks, the first font).
    int32_t FontNumber(const std::string& name) const;

    QMTxText* fTxText;                    // not owned; null without a text
    const QMElementList* fElements;       // a script's; null for any other text
    std::unique_ptr<QMStyleRunWalker> fWalker;
    // The fonts as written, in table order, and the document's names of them.
    std::vector<QMRTFFont> fFonts;
    std::map<std::string, int32_t> fFontNumbers;
    // The return of a block's paragraph when it stands in the next run.
    int32_t fSkippedReturn = -1;
};
