#pragma once

// Free-form rich text: a stand-alone text document's text and the title
// page of every script. It is a text on pages whose paragraphs carry a
// plain run each (no data besides the paragraph's range), kept in step
// with every edit.
//
// Its stream record is that of the text on pages.

#include <optional>

#include "QMMultiPageText.h"
#include "QMParagraphDataMgr.h"
#include "QMParagraphRun.h"

class QMKeyEvent;

// The run of a rich text's paragraph: its range alone.
class QMTextParagraphRun : public QMAbstractParagraphRun {
public:
    // The other run must be a rich text's run (std::bad_cast otherwise).
    void Assign(const QMAbstractParagraphRun& other) override;
    void CopyFrom(const QMTextParagraphRun& other) { QMAbstractParagraphRun::Assign(other); }
    // Nothing to take over from a joined paragraph.
    void AbsorbJoined(const QMTextParagraphRun&) {}
};

using QMTextParagraphDataMgr = QMParagraphDataMgr<QMTextParagraphRun>;

class QMRTText : public QMMultiPageText {
public:
    // The paper is the given size, or the default printer's.
    QMRTText(QMUndoMgr* undoMgr, QMTextListener* listener, std::optional<QMPageSize> paper = std::nullopt);
    ~QMRTText() override;

    QMTextParagraphDataMgr& GetParagraphDataMgr() { return fParagraphData; }

    // Whether the key would change the text: any key but the four arrows
    // when it is read-only (Home, End and the page keys included), else a
    // letter typed without Control and Alt.
    bool WouldEditOnKey(const QMKeyEvent& event) const;

    // Typing capitalises the first word of a sentence while the writer's
    // preference "Capitalize first word of a sentence" is on.
    bool IsAutoCapitalizeOn() const override;

    // The runs follow the edit.
    void TextShifted(int32_t position, int32_t delta) override;

private:
    QMTextParagraphDataMgr fParagraphData;
};
