#pragma once

// The production and script commands of a script document: revision marks
// and revision mode, script notes, omitting scenes, reverting paragraphs
// to their element's format, character extensions, locked pages, scene
// numbers and header labels, with the menu state of all of them. A base of
// the script document (which answers itself) and of the window's command
// target (which answers its document); everything lives in the document.
//
// Every edit is one named undo step on the document's undo manager.

#include <cstdint>
#include <string>

class QMCommandUIObject;
class QMElement;
class QMSPDocument;

class QMSPCommandHndlr {
public:
    virtual ~QMSPCommandHndlr() = default;

    virtual QMSPDocument& GetDocument() = 0;

    // The commands above by identifier; false for any other.
    bool HandleCommand(int32_t commandID);
    // Sets enable, check and text of the item; false for an identifier
    // the table does not hold.
    bool UpdateCommandUI(QMCommandUIObject& item);

    // Nothing when the notes already are as asked; otherwise switches them
    // and lays the script text out again.
    void SetScriptNotesHidden(bool hidden);
    // Switches omitted scenes between shown and hidden, lays the script
    // text out again and marks the document modified.
    void ToggleOmittedScenes();

    void ClearRevision();
    void MarkRevised();
    void ToggleRevisionMode();
    void ToggleScriptNotes();
    // Answers the new note's id.
    int32_t NewScriptNote(bool anchored);
    // The first note of the paragraph at the caret, or -1.
    int32_t NoteAtSelection();
    // The note goes as one undo step that brings it back; false for an
    // unknown id.
    bool DeleteScriptNote(int32_t id);
    void ToggleOmitCurrentScene();
    void ToggleOmitScene(int32_t index);
    void RevertParagraphs(bool clearOverrides);
    // Adds the extension to the cue at the caret, or takes it (with any
    // other extension) away when the cue has it already.
    void ToggleCharacterExtension(const std::string& extension, bool clearStyle);

    // Locked pages, scene numbers and header labels (QMSPPageCommands.cpp).
    void LockPages();
    void AdjustLockedPage();
    void RelockPages();
    void LockNewPage();
    void UnlockPage();
    void UnlockAPages();
    void UnlockAllPages();
    void EditPageNumber();
    void NumberScenes(const QMElement& element, bool keepExisting, const std::string& start, bool fromSelection);
    void DeleteSceneNumbers(const QMElement& element);
    void EditSceneNumber();
    void AttachHeaderLabel();
    void NextHeaderLabel();
    // The Scene Numbers dialog's answer goes to NumberScenes or
    // DeleteSceneNumbers; the Revisions dialog runs on the document.
    void RunSceneNumbersDialog();
    void RunRevisionsDialog();
    // A changed list of highlighted characters marks the script changed
    // and redraws its speeches in their colours.
    void RunHighlightCharactersDialog();
    // The Mores and Continueds dialog on the script's settings; its OK
    // applies them and marks the document modified.
    void RunMoreContinuedsDialog();
    // Format > Elements: the dialog's list after OK, as one undo step.
    void RunElementsDialog();
    // Document > Replace Character: the dialog renames the character (one
    // undo step of its own).
    void RunReplaceCharacterDialog();
    // Document > Cast List Element Options: a changed order is one undo
    // step, and the automatic cast lists follow it.
    void RunCastListDialog();

private:
    void EditHeaderLabel(bool next);
    void UnlockLevel(bool all);
    bool AnyCommandOnLockedPages(int32_t message, bool adjust);
    bool AdjustLockedPageAtSelection();
};
