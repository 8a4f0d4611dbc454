#pragma once

// What the script commands ask of subsystems that sit above the document
// or are not built yet: whether a live collaboration session shares a
// document, and whether speech is available. Without a registered
// instance there is no session and no speech.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "QMAbstractSingleton.h"
#include "QMElementList.h"

class QMDocument;
class QMSPDocument;

class QMLiveSessionQuery : public QMAbstractSingleton<QMLiveSessionQuery> {
public:
    virtual bool IsSessionRunning() const = 0;
    virtual bool IsSessionDocument(const QMDocument& document) const = 0;

    // Whether a running session shares the document.
    static bool Shares(const QMDocument& document) {
        const QMLiveSessionQuery* query = Instance();
        return query != nullptr && query->IsSessionRunning() && query->IsSessionDocument(document);
    }
};

class QMSpeechAvailability : public QMAbstractSingleton<QMSpeechAvailability> {
public:
    virtual bool IsAvailable() const = 0;

    static bool Available() { return Instance() != nullptr && Instance()->IsAvailable(); }
};

// What the Scene Numbers dialog answers: the paragraphs of the element
// are numbered from `start` (keeping the numbers they have, from the
// selection on, when asked), or their numbers are removed.
struct QMSceneNumbersChoice {
    std::string elementName;
    bool remove = false;
    bool keepExisting = false;
    bool fromSelection = false;
    std::string start = "1";
};

// The Scene Numbers and Revisions dialogs. Without a registered instance
// their menu commands do nothing.
class QMSceneNumbersDialogFactory : public QMAbstractSingleton<QMSceneNumbersDialogFactory> {
public:
    // Nothing when the writer cancels.
    virtual std::optional<QMSceneNumbersChoice> RunSceneNumbersDialog(QMSPDocument& document) = 0;
};

// Adjust Locked Page: which of the locked pages offered (by their labels)
// is to begin at the current paragraph. Without a registered instance the
// command does nothing.
class QMAdjustLockedPageDialogFactory : public QMAbstractSingleton<QMAdjustLockedPageDialogFactory> {
public:
    // The chosen row; nothing when the writer cancels or chooses none.
    virtual std::optional<int32_t> RunAdjustLockedPageDialog(const std::vector<std::string>& pageLabels) = 0;
};

class QMRevisionsDialogFactory : public QMAbstractSingleton<QMRevisionsDialogFactory> {
public:
    // The dialog edits the script's revision sets itself.
    virtual void RunRevisionsDialog(QMSPDocument& document) = 0;
};

// Registered while the program has no Revisions dialog.
class QMNullRevisionsDialogFactory : public QMRevisionsDialogFactory {
public:
    void RunRevisionsDialog(QMSPDocument&) override {}
};

// The Elements dialog (Format > Elements). Without a registered instance
// the menu command does nothing.
class QMElementsDialogFactory : public QMAbstractSingleton<QMElementsDialogFactory> {
public:
    // The edited list after OK; nothing after Cancel.
    virtual std::optional<QMElementList> RunElementsDialog(QMSPDocument& document) = 0;
};

// Bound while the program has no window to show the dialog in.
class QMNullElementsDialogFactory : public QMElementsDialogFactory {
public:
    std::optional<QMElementList> RunElementsDialog(QMSPDocument&) override { return std::nullopt; }
};
