#pragma once

// The legacy-format notes as dialogs: "Quillmate" with the information
// icon, the message, the check box "Don't show this message again" and OK.

#include <QDialog>

#include "QMImportFormatPromptFactory.h"
#include "QMSaveAsFormatPromptFactory.h"

class QCheckBox;

// A note with its don't-show box; the model's answers come from the box.
class QPFormatPromptDialog : public QDialog {
public:
    QPFormatPromptDialog(const QString& message, const QString& hint);
    bool IsDontShowTicked() const;
    QCheckBox* GetDontShowBox() const { return fDontShow; }

private:
    QCheckBox* fDontShow;
};

// Opening a legacy document: its name, and how to keep the old format.
class QPImportQmrFormatPrompt : public QMImportQmrFormatPrompt {
public:
    void Run() override;
    bool DontShowAgain() override { return fDontShow; }

private:
    bool fDontShow = false;
};

// Saving in the legacy format: what it cannot hold is lost.
class QPSaveAsQMRFormatPrompt : public QMSaveAsFormatPrompt {
public:
    void Run() override;
    bool DontShowAgain() override { return fDontShow; }

private:
    bool fDontShow = false;
};

// The showing prompts for the legacy format's description; the base's
// silent ones for any other.
class QPImportFormatPromptFactory : public QMImportFormatPromptFactory {
public:
    std::unique_ptr<QMImportQmrFormatPrompt> CreatePrompt(const std::string& description) override;
};

class QPSaveAsFormatPromptFactory : public QMSaveAsFormatPromptFactory {
public:
    std::unique_ptr<QMSaveAsFormatPrompt> CreatePrompt(const std::string& description) override;
};

namespace QPFormatPromptTexts {
inline constexpr const char* kCaption = "Quillmate";
inline constexpr const char* kDontShow = "D&on't show this message again";
inline constexpr const char* kSaveAsLegacy =
    "You are about to save your document in the .qmr file format. This format is compatible with Quillmate "
    "versions 5-7 but does not support some features of Quillmate version 9. As a result, incompatible content "
    "will not be saved.";
}  // namespace QPFormatPromptTexts
