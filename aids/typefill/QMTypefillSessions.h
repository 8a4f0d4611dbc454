#pragma once

// A Typefill session: what Typefill knows of one kind of paragraph while
// the writer types in it (which part of the paragraph the caret is in,
// which list serves that part, where a completion goes, what comes with
// it). The manager keeps one per kind: character cues, scene headings,
// transitions, and a default one for every other element, which never
// completes anything.
//
// A session is bound to one script text at a time; binding it to another
// text, or the text going away, resets it.

#include <cstdint>
#include <memory>
#include <string>

#include "QMTypefillLists.h"
#include "QMTypefillParsers.h"

class QMSPText;
class QMTextKeyEvent;
class QMTypefillMgrImp;

namespace QMTypefillStates {
constexpr int32_t kIdle = 0;
constexpr int32_t kCompleting = 1;
constexpr int32_t kElementList = 2;
}  // namespace QMTypefillStates

class QMTypefillSession {
public:
    explicit QMTypefillSession(QMTypefillMgrImp& manager) : fManager(manager) {}
    virtual ~QMTypefillSession() = default;

    virtual void Reset();
    // Resets first when the text is another one.
    void SetText(QMSPText* text);
    QMSPText* GetText() const { return fText; }
    QMTypefillLists Lists() const { return QMTypefillLists(*fText); }

    virtual int32_t ComputeListType() { return -1; }
    virtual int32_t DefaultListType() { return -1; }
    virtual std::unique_ptr<QMTextElement> CreateElementParser(const std::string& paragraph);
    virtual bool HandleSpecialKey(const QMTextKeyEvent&) { return false; }
    // The part of the paragraph the current list type completes.
    virtual std::string CurrentPart(const std::string& paragraph);
    virtual bool HandleIdleTab(const QMTextKeyEvent&) { return false; }
    virtual bool AcceptGuessOnRight() { return false; }
    virtual bool HandleIdleReturn() { return false; }
    virtual std::string GetGuess() { return {}; }
    virtual void AdjustCompletion(std::string&) {}
    virtual void ComputeGuess() {}
    virtual bool CanStartAtCaret() { return false; }
    virtual bool KeepsTrailingSpaces() { return false; }

    // The caret paragraph, the caret within it.
    int32_t Caret() const;
    int32_t ParagraphStart() const;
    std::string ParagraphText() const;
    int32_t CaretInParagraph() const { return Caret() - ParagraphStart(); }
    bool CaretAtParagraphEnd() const;
    std::unique_ptr<QMTextElement> Parser() { return CreateElementParser(ParagraphText()); }

    int32_t state = QMTypefillStates::kIdle;
    int32_t repeatCount = 0;
    char firstLetter = 0;
    bool keyHandled = true;
    std::string partText;
    int32_t listType = -1;

protected:
    QMTypefillMgrImp& fManager;
    QMSPText* fText = nullptr;
};

class QMSceneHeadingTypefillSession : public QMTypefillSession {
public:
    using QMTypefillSession::QMTypefillSession;
    int32_t ComputeListType() override;
    int32_t DefaultListType() override;
    std::unique_ptr<QMTextElement> CreateElementParser(const std::string& paragraph) override;
    std::string CurrentPart(const std::string& paragraph) override;
    bool HandleIdleTab(const QMTextKeyEvent& event) override;
    // A completed scene intro takes its separator with it.
    void AdjustCompletion(std::string& completion) override;
    bool CanStartAtCaret() override { return CaretAtParagraphEnd(); }
    bool KeepsTrailingSpaces() override { return true; }
};

class QMCharacterTypefillSession : public QMTypefillSession {
public:
    using QMTypefillSession::QMTypefillSession;
    void Reset() override;
    int32_t ComputeListType() override;
    int32_t DefaultListType() override;
    std::unique_ptr<QMTextElement> CreateElementParser(const std::string& paragraph) override;
    bool HandleSpecialKey(const QMTextKeyEvent& event) override;
    std::string CurrentPart(const std::string& paragraph) override;
    bool HandleIdleTab(const QMTextKeyEvent& event) override;
    bool AcceptGuessOnRight() override { return AcceptGuess(); }
    bool HandleIdleReturn() override;
    std::string GetGuess() override;
    // The cue two speeches back, when the writer is in a two-person
    // exchange: A, B, then a new cue guesses A.
    void ComputeGuess() override;
    bool CanStartAtCaret() override;
    bool AcceptGuess();
    const std::string& GuessText() const { return fGuess; }

private:
    // Where the script's continued mark starts in the paragraph; -1 when
    // it has none.
    int32_t ContinuedMarkAt(const std::string& paragraph);
    // The paragraph up to the continued mark.
    std::string CueText(const std::string& paragraph);

    std::string fGuess;
};

class QMTransitionTypefillSession : public QMTypefillSession {
public:
    using QMTypefillSession::QMTypefillSession;
    std::unique_ptr<QMTextElement> CreateElementParser(const std::string& paragraph) override {
        return std::make_unique<QMTransition>(paragraph);
    }
    int32_t ComputeListType() override { return QMTypefillListTypes::kTransitions; }
    std::string CurrentPart(const std::string& paragraph) override { return QMTrimTypefillLeft(paragraph); }
    bool CanStartAtCaret() override { return CaretAtParagraphEnd(); }
};
