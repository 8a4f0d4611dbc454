#pragma once

// Saves every open document with unsaved changes once the autosave
// interval has passed, optionally asking first. It runs once a second from
// a timer that it owns, from its construction (at the application's
// start-up) to its destruction (at shut-down), and keeps its settings
// under the settings tag "AutO":
//
//   enabled        16-bit boolean
//   interval       32-bit minutes, one of 3, 5, 10, 15, 30, 60
//   ask first      16-bit boolean
//
// Every second, whether autosave is on or not, the recovery copies
// (QMRecoveryCopies) of the documents the writer has changed are brought
// up to date once they pause typing, so that a program that dies loses at
// most the last few seconds of typing. An autosave first has every copy
// up to date on disk, before it asks anything; then documents that save
// into their own file are saved by their Save command (after the question
// "Quillmate - Auto Save" when it is on: Save or Don't Save, "Do not ask me
// this again but keep Auto-Save on", "Turn Auto-Save off"); documents
// without a file keep only their copies: a timer never opens Save As.
// Nothing is saved while a modal window or a menu is up: the autosave
// waits, tried again every second, until the writer is back in a window.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "QMPeriodicAction.h"
#include "QMRecoveryCopies.h"
#include "QMStreamObject.h"

class QMDocument;
class QMPeriodicActionInvoker;

class QMAutoSaveMgr : public QMPeriodicAction, public QMStreamObject {
public:
    // Loads the settings and starts the one-a-second timer.
    QMAutoSaveMgr();
    // Stores the settings and stops the timer.
    ~QMAutoSaveMgr() override;

    QMAutoSaveMgr(const QMAutoSaveMgr&) = delete;
    QMAutoSaveMgr& operator=(const QMAutoSaveMgr&) = delete;

    // One second has passed: counts it while autosave is on, and saves
    // when the interval has passed and saving may happen now; while it may
    // not, it is tried again every second.
    void Perform() override;
    bool IsReady() override { return false; }

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    // The defaults (on, 15 minutes, ask first), then the stored settings.
    void LoadSettings();
    // Stores the settings now (they are also stored at the end).
    void SaveSettings() const;

    static bool IsValidInterval(int32_t minutes);
    // Ignores an interval that is not valid. A shorter interval than the
    // time already counted makes the autosave due at once.
    void SetInterval(int32_t minutes);
    int32_t GetInterval() const { return fInterval; }
    // Switching on or off starts the count again.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return fEnabled; }
    void SetAskBeforeAutosave(bool ask) { fAsk = ask; }
    bool GetAskBeforeAutosave() const { return fAsk; }
    bool IsAskActive() const { return fEnabled && fAsk; }

    bool IsDue() const;
    void ResetElapsed() { fElapsed = 0; }
    int32_t GetElapsed() const { return fElapsed; }
    void SetBusy(bool busy) { fBusy = busy; }
    bool IsBusy() const { return fBusy; }

    // Whether an autosave may start now: never while busy or while a modal
    // window or a menu is up, and when the writer is to be asked, not
    // within 5 seconds of their last input.
    bool CanSaveNow() const;
    // Saves what needs saving, when it may; answers false when it may not
    // now.
    bool AutoSaveAll();
    QMRecoveryCopies& GetRecoveryCopies() { return fRecovery; }

private:
    static std::vector<QMDocument*> DocumentsToSave();
    // The question before saving; true to save. Its check boxes change
    // the settings (not asking again, autosave off).
    bool AskBeforeSaving(const std::vector<QMDocument*>& documents);
    static void SaveOne(QMDocument& document);

    int32_t fElapsed = 0;  // seconds counted since the last autosave or reset
    std::unique_ptr<QMPeriodicActionInvoker> fTimer;
    bool fEnabled = true;
    int32_t fInterval = 15;
    bool fAsk = true;
    bool fBusy = false;
    QMRecoveryCopies fRecovery;
};
