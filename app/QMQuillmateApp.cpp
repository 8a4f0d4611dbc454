/*
 * Starts and ends the program's own services around those of the core application class. The base
 * class starts first and shuts down last, so its services surround the font table, autosave and
 * speech steps made here. The remaining methods answer the core's questions or keep the recent
 * file list.
 */
#include "QMQuillmateApp.h"

#include <exception>

#include "QMAutoSaveMgr.h"
#include "QMDataStream.h"
#include "QMDefaultFonts.h"
#include "QMFileSpec.h"
#include "QMFontMappingMgr.h"
#include "QMRecentFileList.h"
#include "QMSPCommandServices.h"
#include "QMTextToSpeechBinding.h"
#include "QMTextToSpeechEngine.h"
#include "QMVersionCheck.h"

QMQuillmateApp::QMQuillmateApp() = default;

QMQuillmateApp::~QMQuillmateApp() = default;

void QMQuillmateApp::AfterMainWindow() { Startup(); }

void QMQuillmateApp::AfterLaunch() {
    // Held in a member because the answer arrives after this call has returned; OnShutdown
    // releases it.
    fVersionCheck = std::make_unique<QMVersionCheck>();
    fVersionCheck->CheckForUpdate(GetCurrentVersion());
}

std::string QMQuillmateApp::GetDefaultFontName() const { return std::string(kDefaultScriptFontName); }

uint32_t QMQuillmateApp::GetDataStreamSignature() const { return QMDataStreamSignature::kCurrent; }

uint32_t QMQuillmateApp::GetOlderDataStreamSignature() const { return QMDataStreamSignature::kOlder; }

void QMQuillmateApp::AddToRecentFileList(const QMFileSpec& file) {
    if (file.GetPath().empty()) return;
    QMRecentFileList recent;
    // The stored list is loaded afresh before the file is added, so saving keeps the entries
    // already there.
    recent.Load();
    recent.Add(file.GetPath());
    recent.Save();
}

namespace {

// The script commands ask whether reading aloud is on offer.
class QMEngineSpeechAvailability : public QMSpeechAvailability {
public:
    bool IsAvailable() const override { return QMTextToSpeechEngine::IsAvailable(); }
};

}  // namespace

void QMQuillmateApp::OnStartup() {
    QMApp::OnStartup();
    if (QMFontMappingMgr* fonts = QMFontMappingMgr::Instance()) fonts->LoadFromPreferences();
    fAutoSaveMgr = std::make_unique<QMAutoSaveMgr>();
    // The function captures this object, so the application must outlive any use the engine makes
    // of it.
    QMTextToSpeechEngine::Start([this] { return CreateSpeechBinding(); });
    // An availability object that is already installed is kept.
    if (QMSpeechAvailability::Instance() == nullptr) QMSpeechAvailability::SetInstance(new QMEngineSpeechAvailability);
}

void QMQuillmateApp::OnShutdown() {
    // A table that cannot be stored does not keep the autosave manager
    // running; the failure is passed on once both steps are done.
    QMTextToSpeechEngine::Shutdown();
    // A failure to store the fonts is held here so that the managers and the base class still shut
    // down before it is thrown again.
    std::exception_ptr failure;
    try {
        if (QMFontMappingMgr* fonts = QMFontMappingMgr::Instance()) fonts->SaveToPreferences();
    } catch (...) {
        failure = std::current_exception();
    }
    fAutoSaveMgr.reset();
    fVersionCheck.reset();
    QMApp::OnShutdown();
    if (failure) std::rethrow_exception(failure);
}
