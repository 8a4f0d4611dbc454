#pragma once

// The Elements dialog's model: a working copy of a script's element list
// and every rule for editing it. The dialog shows and edits the copy; only
// OK gives it to the script (QMSPDocument::SetElements), so Cancel changes
// nothing. The current element is always the one the list shows selected
// (GetCurrentIndex). The model reaches its controls only through the
// display operations below, which do nothing here.
//
// The first seven elements (General to Transition) are fixed: they cannot
// be renamed or deleted and paginate as themselves. Every element from
// position 7 on (Shot, Cast List, the writer's own) can be.

#include <cstdint>
#include <string>

#include "QMElementList.h"

class QMFontSpec;
class QMSPDocument;

class QMElementsDialog {
public:
    static constexpr int32_t kFirstEditable = 7;
    // The indent spins step in eighths of an inch, from 0 to 8 inches.
    static constexpr int32_t kIndentStepsPerInch = 8;
    static constexpr int32_t kMostIndentSteps = 64;
    static constexpr int32_t kMostSpaceBefore = 30;

    explicit QMElementsDialog(const QMElementList& elements);
    virtual ~QMElementsDialog() = default;

    const QMElementList& GetElements() const { return fElements; }

    // Fills the lists, selects the first element and shows it.
    void Start();
    // Shows the current element everywhere.
    virtual void Refresh();

    // Each acts on the current element; nothing when none is selected.
    void SetStartNewPage(bool on);
    void SetPaginateAs(const std::string& displayName);
    void SetNextElement(const std::string& displayName);
    // Taken only when no element has this shortcut yet.
    void SetShortcut(const std::string& shortcut);
    void SetAlignment(int32_t position);
    // 0 single, 1 one and a half, 2 double.
    void SetSpacing(int32_t position);
    // Lines; false (and an alert) outside 0..30.
    bool SetSpaceBefore(int32_t lines);
    // The spin's new position (eighths of an inch, clamped to 0..64);
    // false when it would bring the indents closer than an inch.
    bool StepLeftIndent(int32_t position);
    bool StepRightIndent(int32_t position);
    // Indents typed in inches: both are taken only when each lies within
    // 0..8 inches and the right one is at least an inch right of the left
    // one; false (and nothing changes) otherwise.
    bool SetIndents(double leftInches, double rightInches);
    // The current element's indents in inches; 0 without one.
    double GetLeftIndentInches();
    double GetRightIndentInches();
    // The font dialog on the current element's font.
    void ChooseFont();
    // Every element takes the current element's font name and size.
    void ApplyFontToAll();
    void NewElement();
    void DeleteElement();
    // The name field's text as the current element's name: false (after an
    // alert) when another element has it; an empty text changes nothing.
    bool CommitName();
    // The template's elements replace the list's; an element with a
    // namesake in the list keeps that element's paragraphs.
    void ApplyTemplateElements(const QMElementList& templateElements);

    // What New names a new element: "New Element", else "New Element 2"...
    std::string MakeNewElementName() const;
    // The first character from "0" upward that no element has as shortcut.
    std::string FirstFreeShortcut() const;
    // Inches as the dialog shows them: 1.500".
    static std::string FormatInches(double inches);

protected:
    // The display operations.
    virtual void ShortcutInUse() {}
    virtual void FillElementList() {}
    virtual void EnableName(bool) {}
    virtual void FocusName() {}
    virtual void EnableDelete(bool) {}
    virtual void SetNameText(const std::string&) {}
    virtual std::string GetNameText() { return {}; }
    virtual void SetCurrentIndex(int32_t) {}
    virtual int32_t GetCurrentIndex() { return 0; }
    virtual void FillPaginateAsList() {}
    virtual void FillNextElementList() {}
    virtual void EnablePaginateAs(bool) {}
    virtual void SelectPaginateAs(const std::string&) {}
    virtual void SetShortcutText(const std::string&) {}
    virtual void SelectNextElement(const std::string&) {}
    virtual void SetStartNewPageCheck(bool) {}
    virtual void SetFontDescription(const std::string&) {}
    virtual void SetLeftIndentText(const std::string&) {}
    virtual void SetLeftIndentSpin(int32_t) {}
    virtual void SetRightIndentText(const std::string&) {}
    virtual void SetRightIndentSpin(int32_t) {}
    virtual void SetSpaceBeforeText(const std::string&) {}
    virtual void SetAlignmentIndex(int32_t) {}
    virtual void SetSpacingIndex(int32_t) {}
    // The program's font dialog; false when the writer cancels.
    virtual bool RunFontDialog(QMFontSpec& font);

    // The current element, or null.
    QMElement* Current();

private:
    void ShowBasic();
    void ShowParagraph();

    QMElementList fElements;
};
