#pragma once

// The lower pane of the navigator's ScriptNotes tab: the name, colour, type
// and text of the note chosen in the list (or of the first note of the
// paragraph holding the script's caret). Each change is one undo step of
// the script and is announced with "Script Note Data Updated". The window
// half answers the field operations.

#include <optional>
#include <string>
#include <vector>

#include "QMNavBottomPaneController.h"

class QMScriptNote;
class QMScriptNoteMgr;

class QMNavScriptNoteController : public QMNavBottomPaneController {
public:
    static constexpr const char* kNone = "None";
    static constexpr const char* kNewType = "New Type...";

    QMNavScriptNoteController() = default;

    void Refresh() override;
    void CommitEdits() override { CommitAll(QMNavScriptNoteController::Script()); }
    void PaneDeactivated(QMScript* script) override { CommitAll(script); }
    void ScriptChanged() override;
    void Activate() override;
    int32_t GetPaneSelection(QMScript* /*script*/) override { return fNoteId; }
    void SetScriptPane(QMScript* script) override;
    void Notify(const QMNotification& notification) override;

    // ---- platform ----
    virtual void SetNameText(const std::string& text) = 0;
    virtual std::string GetNameText() = 0;
    // Note colours count from 1; 0 for none.
    virtual void SetColorIndex(int32_t index) = 0;
    virtual int32_t GetColorIndex() = 0;
    virtual void SetNoteText(const std::string& text) = 0;
    virtual std::string GetNoteText() = 0;
    // Chooses the entry of the type; the new-type entry when no entry has it.
    virtual void SetTypeText(const std::string& type) = 0;
    // The chosen type; kNewType for the new-type entry.
    virtual std::string GetTypeText() = 0;
    virtual void FillTypeList(const std::vector<std::string>& types) = 0;
    virtual void SetFieldsEnabled(bool enabled) = 0;
    virtual void FocusNoteText() = 0;
    // Asks the writer for a new type's name; nothing when cancelled.
    virtual std::optional<std::string> AskNewTypeName() = 0;

    void SelectNote(int32_t id);
    void NavigateToNote(int32_t id, bool scroll);
    int32_t GetNoteId() const { return fNoteId; }
    void CommitAll(QMScript* script);
    bool CommitName();
    bool CommitColor();
    bool CommitType();
    bool CommitText(QMScript* script);
    static std::string TypeDisplayText(const std::string& type) { return type.empty() ? kNone : type; }

private:
    static QMScript* Script();
    QMScriptNote* Note();
    std::vector<std::string> GetTypeNames();

    int32_t fNoteId = -1;
    bool fFollowCaret = true;
};
