#pragma once

// What the document tests share: a document whose content is one string,
// a dialog factory that records alerts, the user's settings in a scratch
// folder, and a small file system of its own mounted for one test.

#include <sys/mount.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QMDialogFactory.h"
#include "QMDocument.h"
#include "QMIStream.h"
#include "QMOStream.h"
#include "QMPreferencesFactory.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QPFileSystemFactory.h"
#include "QPPreferencesFactory.h"

namespace doctest {

// A document that saves one string. Write and Read go through the program's
// streams, so a saved file is a data stream holding one string.
class StringDocument : public QMDocument {
public:
    explicit StringDocument(std::string content = {}) : content(std::move(content)) {}
    void Read(QMIStream& in) override { in.ReadString(content); }
    void Write(QMOStream& out) override { out.WriteString(content); }
    int32_t GetPageCount() override { return 1; }

    std::string content;
};

class RecordingDialogs : public QMNullDialogFactory {
public:
    RecordingDialogs() : fPrevious(QMDialogFactory::Instance()) { QMDialogFactory::SetInstance(this); }
    ~RecordingDialogs() override { QMDialogFactory::SetInstance(fPrevious); }
    int RunAlert(const std::string& message, const std::string&, int, const QMDialogType&, const std::string&,
                 const std::string&) override {
        alerts.push_back(message);
        return kQMAlertOK;
    }
    // The old-format warning: recorded, with its check box ticked.
    std::unique_ptr<QMDeprecatedFileWarningDlgImp> CreateDeprecatedFileWarningDialog(
        const std::string& message, const std::string& caption) override {
        class Ticked : public QMDeprecatedFileWarningDlgImp {
        public:
            Ticked(const std::string& message, const std::string& caption, std::vector<std::string>& shown)
                : QMDeprecatedFileWarningDlgImp(message, caption), fShown(shown) {}
            int Run() override {
                fShown.push_back(GetCaption());
                SetDontShowAgain(true);
                return kQMAlertYes;
            }

        private:
            std::vector<std::string>& fShown;
        };
        return std::make_unique<Ticked>(message, caption, oldFormatWarnings);
    }
    std::vector<std::string> alerts;
    std::vector<std::string> oldFormatWarnings;

private:
    QMDialogFactory* fPrevious;
};

// The native file system, and the user's settings in a scratch folder.
class DocumentEnvironment {
public:
    DocumentEnvironment()
        : fConfig("XDG_CONFIG_HOME", fSettingsDir.Path().string()),
          fData("XDG_DATA_HOME", (fSettingsDir.Path() / "data").string()),
          fPreviousFiles(QMFileSystemFactory::Instance()) {
        QMRegistryStore::ResetDefault();
        QMFileSystemFactory::SetInstance(&fFiles);
        QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
    }
    ~DocumentEnvironment() {
        QMPreferencesFactory::DestroyInstance();
        QMFileSystemFactory::SetInstance(fPreviousFiles);
        QMRegistryStore::ResetDefault();
    }
    DocumentEnvironment(const DocumentEnvironment&) = delete;
    DocumentEnvironment& operator=(const DocumentEnvironment&) = delete;

private:
    qmtest::TempDir fSettingsDir;
    qmtest::ScopedEnv fConfig;
    qmtest::ScopedEnv fData;
    QMFileSystemFactory* fPreviousFiles;
    QPFileSystemFactory fFiles;
};

// A tmpfs of `size` bytes mounted on a scratch folder for one scope. Needs
// the right to mount (root, as in the test containers); IsMounted says
// whether it worked so a test can skip where it cannot.
class ScopedTmpfs {
public:
    explicit ScopedTmpfs(const char* size) {
        const std::string options = std::string("size=") + size;
        fMounted = ::mount("tmpfs", fDir.Path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~ScopedTmpfs() {
        if (fMounted) ::umount2(fDir.Path().c_str(), MNT_DETACH);
    }
    ScopedTmpfs(const ScopedTmpfs&) = delete;
    ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

    bool IsMounted() const { return fMounted; }
    const std::filesystem::path& Path() const { return fDir.Path(); }
    bool MakeReadOnly() {
        return ::mount(nullptr, fDir.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    qmtest::TempDir fDir;
    bool fMounted = false;
};

// The names in a folder.
inline std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace doctest
