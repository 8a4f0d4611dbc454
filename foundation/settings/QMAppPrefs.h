#pragma once

// The application's general settings: one record for the process, filled
// with defaults and read from the settings store (tag "AppP") on first use,
// and written back when it is destroyed at exit. Setters change only the
// object; the store sees the changes at a normal exit.
//
// The record's body is 46 bytes (32-bit integers big-endian, switches as
// 16-bit 0 or 1):
//
//   0 recent item count        20 true (ignored)     36 reserved switch 4
//   4 reserved switch 1        22 system colours     38 reserved switch 5
//   6 function-key shortcuts   24 reserved switch 2  40 capitalise first word
//   8 application number       26 reserved switch 3  42 first launch
//  12 F1 help                  28 printer config     44 check for updates
//  14 true (ignored)              (empty record)
//  16 reserved number          32 0 (ignored)
//
// The default template travels beside the record as the file preference
// "Default Template".

#include "QMFileSpec.h"
#include "QMPrinterConfig.h"
#include "QMStreamObject.h"

#include <cstdint>

class QMAppPrefs : public QMStreamObject {
public:
    // The process's instance, made on the first call: defaults, then the
    // default template found in the templates folder, then the stored
    // record. When making it throws, the next call starts again.
    static QMAppPrefs& Instance();
    // Writes the instance to the store and deletes it; the next Instance()
    // makes a new one. Runs at exit; tests call it directly.
    static void DestroyInstance();
    // Writes the instance, when there is one, to the store now.
    static void Save();

    // An object holding the defaults (no default template).
    QMAppPrefs() = default;

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    int32_t GetRecentItemCount() const { return fRecentItemCount; }
    void SetRecentItemCount(int32_t count) { fRecentItemCount = count; }
    bool GetReservedSwitch1() const { return fReservedSwitch1; }
    void SetReservedSwitch1(bool on) { fReservedSwitch1 = on; }
    bool GetFunctionKeyShortcuts() const { return fFunctionKeyShortcuts; }
    void SetFunctionKeyShortcuts(bool on) { fFunctionKeyShortcuts = on; }
    int32_t GetApplicationNumber() const { return fApplicationNumber; }
    void SetApplicationNumber(int32_t number) { fApplicationNumber = number; }
    bool GetF1Help() const { return fF1Help; }
    void SetF1Help(bool on) { fF1Help = on; }
    bool GetSystemWindowColors() const { return fSystemWindowColors; }
    void SetSystemWindowColors(bool on) { fSystemWindowColors = on; }
    bool GetReservedSwitch2() const { return fReservedSwitch2; }
    void SetReservedSwitch2(bool on) { fReservedSwitch2 = on; }
    bool GetFirstLaunch() const { return fFirstLaunch; }
    void SetFirstLaunch(bool on) { fFirstLaunch = on; }
    QMFileSpec GetDefaultTemplate() const { return fDefaultTemplate; }
    void SetDefaultTemplate(const QMFileSpec& file) { fDefaultTemplate = file; }
    bool GetCapitalizeFirstWord() const { return fCapitalizeFirstWord; }
    void SetCapitalizeFirstWord(bool on) { fCapitalizeFirstWord = on; }
    bool GetCheckForUpdates() const { return fCheckForUpdates; }
    void SetCheckForUpdates(bool on) { fCheckForUpdates = on; }

    // Typed preferences read and written at once, not kept in the record;
    // both default to true when absent.
    static bool GetNavigationKeysMimicWord();
    static void SetNavigationKeysMimicWord(bool on);
    static bool GetReopenWorkspace();
    static void SetReopenWorkspace(bool on);

    // The first file named exactly "Screenplay.qmxt" in the templates
    // folder or any folder below it; the empty spec when there is none.
    static QMFileSpec FindDefaultTemplate();

    static constexpr const char* kDefaultTemplateName = "Screenplay.qmxt";

private:
    int32_t fRecentItemCount = 4;
    bool fReservedSwitch1 = true;
    bool fFunctionKeyShortcuts = false;
    int32_t fApplicationNumber = 5;
    bool fF1Help = true;
    int32_t fReservedNumber = 100;
    bool fSystemWindowColors = true;
    bool fReservedSwitch2 = true;
    bool fReservedSwitch3 = false;
    QMFileSpec fDefaultTemplate;
    QMPrinterConfig fPrinterConfig;
    bool fReservedSwitch4 = true;
    bool fReservedSwitch5 = true;
    bool fCapitalizeFirstWord = true;
    bool fFirstLaunch = true;
    // Off until the writer turns it on: the program asks no server by itself.
    bool fCheckForUpdates = false;
};
