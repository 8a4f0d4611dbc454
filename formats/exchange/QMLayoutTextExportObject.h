#pragma once

// Text laid out as the page shows it: one output line for each laid-out
// line, placed with spaces so that a monospaced font at ten characters
// per inch reproduces the indents, with blank lines for the space above
// paragraphs and for double and triple spacing, CR LF line ends.
//
// Two switches: in page mode every new page starts with a form feed
// (except the first) and the page header right-aligned at column 70; with
// scene numbers the first line of a numbered paragraph gets its number on
// the left and on the right as the script's scene-number options show it.
// Plain layout text has both off; the editing-system text has both on.
//
// A dual-dialogue block goes out as its two speeches one after the other,
// each laid out across the page's text area with its paragraphs' own
// indents, on the page where the block stands.

#include <string>

#include "QMExportObject.h"
#include "QMLaidOutLines.h"
#include "QMParagraphDesc.h"
#include "QMRect.h"

class QMTxDualDialogueBlock;
class QMTxText;

class QMLayoutTextExportObjectBase : public QMExportObject {
public:
    static constexpr int32_t kHeaderEndColumn = 70;

    // Both switches take the flag.
    QMLayoutTextExportObjectBase(QMTextInterface* text, std::unique_ptr<QMOStream> out, std::string name, bool flag);

    void SetPageMode(bool on) { fPageMode = on; }

protected:
    // Writes the line that holds `position` and moves it to the first
    // character of the next line.
    void WriteLineAt(int32_t& position);
    // Every byte of the output passes here: the text in the target's
    // encoding.
    virtual void WriteText(std::string text);

private:
    void WritePageHeader(int32_t pageIndex);
    // The paragraph's scene number when this line gets one; empty otherwise.
    std::string SceneNumberFor(int32_t paragraphStart) const;
    // One line of the text (the script's, or a speech's) in its
    // paragraph's format, with the scene number when it is not empty.
    void WriteLineBody(QMTxText& text, const QMLaidOutLines::Line& line, int32_t paragraphStart,
                       const std::string& chars, const QMParagraphDesc& format, const std::string& number);
    void WriteSpeeches(const QMTxDualDialogueBlock& block);

    bool fPageMode;
    bool fSceneNumbers;
    QMRect fPageArea;
    int32_t fLastPage = -1;
    std::unique_ptr<QMLaidOutLines> fLines;
    // The format of the paragraph of the line last written.
    QMParagraphDesc fFormat;
    int32_t fFormatParagraph = -1;
};

class QMLayoutTextExportObject : public QMLayoutTextExportObjectBase {
public:
    using QMLayoutTextExportObjectBase::QMLayoutTextExportObjectBase;

    bool DoStep(int32_t& position) override;
};
