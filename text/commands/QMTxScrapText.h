#pragma once

// What a copy of text puts on the clipboard and a paste takes from it.
// Stored (binary stream, every value big-endian):
//
//   kind            int32: 1 plain text, 2 script text
//   text            record: the text object in its engine form
//   state           record: QMSmartCopyPasteState
//   (script scraps carry more after this: QMSPScrapText)
//
// A reader reads the kind alone first (QMTxScrapBase), makes the scrap of
// that kind and reads the whole of it from the start. Damaged bytes throw
// "Corrupted file" (QMException) or QMFileException and leave the text
// that the paste was meant for untouched.

#include <cstdint>
#include <memory>

#include "QMSmartCopyPasteState.h"
#include "QMStreamObject.h"

class QMAbstractParagraphDataMgr;
class QMTxText;

namespace QMScrapKind {
inline constexpr int32_t kPlain = 1;
inline constexpr int32_t kScript = 2;
}  // namespace QMScrapKind

class QMTxScrapBase : public QMStreamObject {
public:
    explicit QMTxScrapBase(int32_t kind = QMScrapKind::kPlain) : fKind(kind) {}

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    int32_t GetKind() const { return fKind; }

protected:
    void SetKind(int32_t kind) { fKind = kind; }

private:
    int32_t fKind;
};

class QMTxScrapText : public QMTxScrapBase {
public:
    // An empty text: it owns no document or listener.
    QMTxScrapText();
    ~QMTxScrapText() override;
    QMTxScrapText(const QMTxScrapText&) = delete;
    QMTxScrapText& operator=(const QMTxScrapText&) = delete;

    // The text is read into a fresh text object, so nothing of an earlier
    // one survives; the kind stays this scrap's own.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    // Inserts paragraph returns into the target so that the scrap's text
    // arrives as whole paragraphs; answers where it is to be inserted.
    virtual int32_t PrepareParagraphPaste(QMTxText& target, int32_t offset);
    // Scene data of the scrap merged into the target's paragraph data.
    virtual void ApplyParagraphRuns(int32_t, QMAbstractParagraphDataMgr&) {}

    QMSmartCopyPasteState GetState() const { return fState; }
    void SetState(int32_t streamID, const QMSmartCopyPasteState::Flags& flags) { fState = {streamID, flags}; }
    void SetState(const QMSmartCopyPasteState& state) { fState = state; }
    QMTxText& GetText() const { return *fText; }
    // Takes ownership; null gives an empty text.
    void SetText(std::unique_ptr<QMTxText> text);

    bool StartsParagraph() const { return fState.GetFlags().startsParagraph; }
    bool EndsAtParagraphBound() const { return fState.GetFlags().endsAtParagraphBound; }
    bool SpaceBefore() const { return fState.GetFlags().spaceBefore; }
    bool SpaceAfter() const { return fState.GetFlags().spaceAfter; }
    bool WholeSentences() const { return fState.GetFlags().wholeSentences; }
    bool StartsWithReturn() const { return fState.GetFlags().startsWithReturn; }
    bool EndsWithReturn() const { return fState.GetFlags().endsWithReturn; }

protected:
    explicit QMTxScrapText(int32_t kind);
    void ClearEndsWithReturn();

private:
    std::unique_ptr<QMTxText> fText;
    QMSmartCopyPasteState fState;
};
