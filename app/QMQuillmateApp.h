#pragma once

// The program's application object: the program's answers to the core's
// questions (its screenplay font, the data-stream signatures) and its
// start-up and shut-down steps. Start-up loads the font substitution table
// from the settings and starts the autosave manager; shut-down stores the
// table again and ends the autosave manager, which stores its own
// settings.
//
// The start-up makes the one application object before the program-wide
// objects and releases it last of all that it made itself; the window
// layer calls AfterMainWindow once the program's window exists.

#include <memory>

#include "QMApp.h"
#include "QMTextToSpeechBinding.h"

class QMAutoSaveMgr;

class QMVersionCheck;

class QMQuillmateApp : public QMApp {
public:
    QMQuillmateApp();
    ~QMQuillmateApp() override;

    // Runs the start-up steps.
    void AfterMainWindow() override;
    // Asks the update server for the newest version, when the writer has
    // switched the check on (QMVersionCheck); the answer comes later.
    void AfterLaunch() override;

    std::string GetDefaultFontName() const override;
    // Whether the main window shows the ribbon rather than the classic
    // menus and tool bars; the main window says so as it switches.
    bool IsRibbonInterface() const override { return fRibbonInterface; }
    void SetRibbonInterface(bool ribbon) { fRibbonInterface = ribbon; }
    uint32_t GetDataStreamSignature() const override;
    uint32_t GetOlderDataStreamSignature() const override;
    // FIXME: the active window's document once document windows exist.
    QMDocument* GetActiveDocument() override { return nullptr; }
    // FIXME: opens the file once documents exist; until then nothing opens.
    QMDocument* OpenDocumentFile(const QMFileSpec&) override { return nullptr; }

    // The file goes to the front of File > Recent (QMRecentFileList).
    void AddToRecentFileList(const QMFileSpec& file) override;

    // Start-up also starts the speech engine over the binding the window
    // layer makes; shut-down ends it first.
    void OnStartup() override;
    void OnShutdown() override;

    QMAutoSaveMgr* GetAutoSaveMgr() const override { return fAutoSaveMgr.get(); }

protected:
    // The speech synthesiser's binding; null (the default) runs the
    // program without reading aloud. Throws QMTextToSpeechException when
    // the synthesiser cannot start.
    virtual std::unique_ptr<QMTextToSpeechBinding> CreateSpeechBinding() { return nullptr; }

private:
    std::unique_ptr<QMAutoSaveMgr> fAutoSaveMgr;
    std::unique_ptr<QMVersionCheck> fVersionCheck;

private:
    bool fRibbonInterface = false;
};
