#pragma once

// The program's Typefill manager: keeps one session per kind of paragraph,
// makes the session of the caret's paragraph current, offers completions
// from the script's lists in the pop-up as the writer types, inserts the
// one accepted, guesses the next cue, and opens the element list on Return
// in an empty paragraph. Every edit goes through the script text, so a
// completion is an ordinary undoable edit.
//
// The key handling is in QMTypefillMgrKeys.cpp.

#include <memory>
#include <string>

#include "QMTypefillMgr.h"
#include "QMTypefillSessions.h"
#include "QMTypefillWindow.h"

class QMTypefillMgrImp : public QMTypefillMgr {
public:
    QMTypefillMgrImp();
    ~QMTypefillMgrImp() override;

    // Once the main window exists: the pop-up's rectangle from the screen,
    // then the settings stored in the preferences.
    void Init();

    // The pop-up, not owned (the platform's window belongs to its owner
    // window, and says when it goes); null goes back to a window that
    // shows nothing, which stands in until the platform hands its own.
    void SetWindow(QMTypefillWindow* window) { fWindow = window ? window : fOwnWindow.get(); }
    QMTypefillWindow* GetWindow() override { return fWindow; }

    bool HandleKey(const QMTextKeyEvent& event) override;
    void KeyProcessed(const QMTextKeyEvent& event) override;
    bool HandleIdleKey(const QMTextKeyEvent& event) override;
    void HandleMouse(QMSPText& text, int32_t elementType) override { StartSession(&text, elementType); }
    void StartSession(QMSPText* text, int32_t elementType) override;
    void EndSession(bool accept) override;
    void ElementChanged(QMSPText* text) override;
    void Cancel() override;
    void HideAll() override;
    void AcceptSelection() override;
    int32_t GetState() const override { return fCurrent ? fCurrent->state : 0; }
    void TextDestroyed(QMSPText* text) override;
    void Learn(const std::string& paragraphText, QMSPText& text, int32_t elementType) override;
    std::string GetListCaption(QMSPText* text, const QMElement* element) override;

    bool IsEnabledFor(const QMTextKeyEvent& event) const;
    using QMTypefillMgr::IsEnabledFor;
    // Starts completing when something is there to offer.
    void Update(bool force);
    // Opens the list of the part after the caret with the rows for prefix.
    bool ShowMatches(const std::string& prefix);
    bool OpenCurrentList(const QMTextKeyEvent& event);
    // What accepting would add.
    std::string GetCompletion();
    // Inserts text at the caret, less the beginning the paragraph already
    // ends with; one undo step.
    void InsertText(const std::string& text);
    void CloseElementList();
    int32_t GetListType() const { return fCurrent ? fCurrent->listType : -1; }
    std::string GetCharacterGuess() const;
    // The suggestion the writer sees after the caret; empty for none.
    const std::string& GetSuggestion() const { return fSuggestion; }
    void DrawSuggestion();
    void EraseSuggestion() { fSuggestion.clear(); }
    QMTypefillSession* Current() { return fCurrent; }
    // The first matching entry of the current list, upper-cased.
    std::string FirstMatch(const std::string& part);

private:
    friend class QMTypefillSession;
    friend class QMCharacterTypefillSession;
    friend class QMSceneHeadingTypefillSession;

    bool AcceptCompletion();
    std::string ChosenEntry(QMTypefillSession& s);
    std::string RestOfChoice(QMTypefillSession& s);
    int32_t TypedPartStart(QMTypefillSession& s);
    void InsertCompletion(std::string text);
    void InsertSeparatorAtCaret();
    void RefillRows(const std::string& part);
    bool CurrentElementIsCapitals();
    void ShowList();
    // Key handling.
    bool IsElementShortcut(const QMTextKeyEvent& event) const;
    bool SessionKey(const QMTextKeyEvent& event);
    bool StartIfPossible(const QMTextKeyEvent& event);
    bool ListKey(const QMTextKeyEvent& event);
    bool ElementListKey(const QMTextKeyEvent& event);
    void IdleKeyProcessed(const QMTextKeyEvent& event);
    void UpdateMatches(const QMTextKeyEvent& event, const std::string& paragraphText);
    void LearnParagraph(const QMTextKeyEvent& event);
    void ShowElementList();
    void ApplyElement();

    std::unique_ptr<QMTypefillWindow> fOwnWindow;
    QMTypefillWindow* fWindow;
    QMTypefillSession* fCurrent = nullptr;
    std::unique_ptr<QMTypefillSession> fDefault, fSceneHeading, fCharacter, fTransition;
    int32_t fExpectedCaret = -1;
    std::string fSuggestion;
};
