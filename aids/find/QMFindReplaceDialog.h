#pragma once

// The Find/Replace tab's model: the three buttons' commands over the tab's
// engine (QMDocFindReplace), and the tab kept current as documents, panes
// and element lists change. The tab supplies its controls' values, the
// histories, the buttons' enable state and the status line through the
// operations below.
//
//   Find Next    the find text from the selection, the element filter
//                built anew; "Not found" when nothing was selected
//   Replace      the selection if it is a match, then Find Next (with the
//                filter of the last Find Next or Replace All)
//   Replace All  every match of the text, one undo step; "%d replaced" or
//                "Not found"

#include <cstdint>
#include <string>

#include "QMObserver.h"

class QMDocFindReplace;

class QMFindReplaceDialog : public QMObserver {
public:
    static constexpr const char* kNotFound = "Not found";
    // "%d replaced"
    static std::string Replaced(int32_t count);

    // Listens for "Active Document Changed", "Pane Activated", "switch
    // panel type" and "elements changed" from any sender. A pane that
    // becomes active enables the buttons when it shows a text (and clears
    // the status when it shows index cards).
    QMFindReplaceDialog();
    ~QMFindReplaceDialog() override;
    QMFindReplaceDialog(const QMFindReplaceDialog&) = delete;
    QMFindReplaceDialog& operator=(const QMFindReplaceDialog&) = delete;

    void Notify(const QMNotification& notification) override;

    void FindNext();
    void Replace();
    void ReplaceAll();

    // The tab's part.
    virtual void UpdateElementList() = 0;
    virtual void EnableFindButtons(bool enable) = 0;
    virtual void SaveControlValues() = 0;
    virtual void AddFindTextToHistory() = 0;
    virtual void AddReplaceTextToHistory() = 0;
    virtual std::string GetFindText() const = 0;
    virtual std::string GetReplaceText() const = 0;
    virtual bool IsMatchCase() const = 0;
    virtual bool IsWholeWord() const = 0;
    virtual bool IsSearchUp() const = 0;
    virtual QMDocFindReplace& GetFindReplace() = 0;
    virtual void SetStatusText(const std::string& text) = 0;

protected:
    // Whether the active pane is a text display (the display manager's).
    virtual bool IsTextDisplayActive() const;
    // Whether the sender of a pane notification is the active pane and
    // shows index cards.
    static bool IsIndexCardPane(const void* sender);
};
