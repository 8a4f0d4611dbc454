#pragma once

// The go-to finders of the find window's Go to tab and of the Next and
// Previous Revision commands. Each moves the selection of a text display to
// one kind of target and scrolls it into view:
//
//   QMSceneFinder      a scene by its number; the next or previous heading
//   QMParagraphFinder  the next or previous paragraph of an element, or a
//                      paragraph holding a text
//   QMPageFinder       a page by its label; the page after or before
//   QMRevisionFinder   the next or previous stretch of a revision set
//   QMScriptNoteFinder the first or last paragraph that holds script notes
//
// A finder given a display without the text it needs (a script text, or a
// paginated text for pages) does nothing. A step past the last (or before
// the first) target beeps; a scene number or page label the text lacks is
// told in an alert.

#include <string>

#include "QMFindReplace.h"
#include "QMFinder.h"

class QMTextDisplay;

class QMSceneFinder : public QMFinder {
public:
    void Find(const std::string& number, QMTextDisplay* display) override;
    void FindNext(QMDirection direction, QMTextDisplay* display, const std::string& name) override;

    static constexpr const char* kNoSuchScene = "There is no scene with that number in this script.";
};

class QMParagraphFinder : public QMFinder {
public:
    // `element`: an element's name or display name; unknown names do
    // nothing.
    void FindNext(QMDirection direction, QMTextDisplay* display, const std::string& element) override;
    // Selects the next (or previous) occurrence of the text from the
    // display's selection, letter case as typed, without wrapping; false
    // when there is none.
    bool FindText(const std::string& text, QMDirection direction, QMTextDisplay* display);

private:
    // A text engine over the display it is given.
    class Engine : public QMTxFindReplace {
    public:
        QMTextDisplay* GetTextPane() override { return fDisplay; }
        QMTextDisplay* fDisplay = nullptr;
    };
    Engine fEngine;
};

class QMPageFinder : public QMFinder {
public:
    // Nothing when the selection already lies on that page.
    void Find(const std::string& label, QMTextDisplay* display) override;
    void FindNext(QMDirection direction, QMTextDisplay* display, const std::string& name) override;
};

class QMRevisionFinder : public QMFinder {
public:
    // `set`: the name of a revision set; empty for the active one.
    void FindNext(QMDirection direction, QMTextDisplay* display, const std::string& set) override;
};

class QMScriptNoteFinder : public QMFinder {
public:
    // Forward: a caret at the end of the first paragraph with notes;
    // backward: at the start of the last one.
    void FindNext(QMDirection direction, QMTextDisplay* display, const std::string& name) override;
};
