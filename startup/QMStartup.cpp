#include "QMStartup.h"

#include <new>
#include <string>

#include "QMApp.h"
#include "QMClipboardFormats.h"
#include "QMColor.h"
#include "QMDefaultFontSpecs.h"
#include "QMDialogTypes.h"
#include "QMElementDefaults.h"
#include "PageBreakRules.h"
#include "QMProgramRangeSpecs.h"
#include "QMSPTextPaginator.h"
#include "QMSaveAsFormatImp.h"
#include "QMScriptNameFixup.h"
#include "QMFindCommand.h"
#include "QMFourFileReader.h"
#include "QMPaneCommandFactories.h"
#include "QMSpellCheckedTextPane.h"
#include "QMPlainTextPaste.h"
#include "QMScriptNameMapping.h"
#include "QMException.h"
#include "QMExitHandlers.h"
#include "QMLog.h"
#include "QMStartupSteps.h"
#include "QMWindowMessages.h"
#include "QMXMLFactory.h"
#include "QMTxEngine.h"

namespace {

[[noreturn]] void FailStartup(const char* heldName, const std::string& reason) {
    throw QMException(std::string("Quillmate could not start: ") + heldName + " " + reason, 0);
}

void RunPlatformStep(const QMStartupBindings& bindings, const char* name) {
    const auto* step = bindings.FindPlatformStep(name);
    if (!step) FailStartup(name, "is a platform step that is not bound.");
    (*step)();
}

// The one application object: made after every service it may use at its
// start-up and before the program-wide objects that ask it for the
// default font; released before the services.
void MakeApplication(const QMStartupBindings& bindings) {
    const auto& make = bindings.GetApplicationMaker();
    if (!make) FailStartup("The application object", "has no implementation.");
    QMApp* app = nullptr;
    try {
        app = make();
    } catch (const std::exception& failure) {
        FailStartup("The application object", std::string("could not be made: ") + failure.what());
    }
    if (!app) FailStartup("The application object", "could not be made.");
    QMExitHandlers::Add([app] { delete app; });
}

// Binds each held type in the list's order.
class Registrar {
public:
    Registrar(const QMStartupBindings& bindings, const QMStartup::Observer& observer)
        : fBindings(bindings), fObserver(observer) {}

    template <class T>
    void Held(const char* name) {
        if (!fBindings.IsBound<T>()) FailStartup(name, "has no implementation.");
        T* object = nullptr;
        try {
            object = fBindings.Make<T>();
        } catch (const std::bad_alloc&) {
            FailStartup(name, "could not be made: out of memory.");
        } catch (const std::exception& failure) {
            FailStartup(name, std::string("could not be made: ") + failure.what());
        }
        if (!object) FailStartup(name, "could not be made.");
        T::SetInstance(object);
        if (fObserver) fObserver(name, std::type_index(typeid(*object)));
    }

    // The centre is made here, after the periodic-action factory it takes
    // its idle invoker from and before the cloud manager that observes it.
    void NotificationCenter() {
        QMNotificationCenter::Instance();
        if (fObserver) fObserver("QMNotificationCenter", std::type_index(typeid(QMNotificationCenter)));
    }

    void PlatformStep(const char* name) { RunPlatformStep(fBindings, name); }

private:
    const QMStartupBindings& fBindings;
    const QMStartup::Observer& fObserver;
};

// The program-wide objects, each releasing itself at exit in reverse order.
void QMBuildProgramObjects(const QMStartupBindings& bindings) {
    // The device the engine measures and draws on, before the engine that
    // takes its display from it; it is released after the engine.
    RunPlatformStep(bindings, "QPGraphicsPlatform");
    // The text engine (it owns the default resolution) before any text.
    QMTxStartup();
    QMExitHandlers::Add(QMTxShutdown);
    QMBuildDialogTypes();
    QMBuildProgramRangeSpecs();
    // These take the system colours cached above.
    QMBuildDefaultFontSpecs();
    QMBuildDefaultElement();
    // Every script text made from here on breaks its pages by the
    // screenplay rules.
    PageBreakRules::Register();
    QMExitHandlers::Add([] { QMSetSPTextPaginatorFactory({}); });
    // Scripts read in the other platform's character set get their names
    // mapped as their text is.
    QMRegisterScriptNameMapping();
    QMExitHandlers::Add([] { QMSetScriptNameFixup({}); });
    // Script documents of the older binary format open through this.
    QMRegisterFourFileReader();
    QMExitHandlers::Add([] { QMFourFileReaderFactory::SetInstance(nullptr); });
    // Screenplay text from other programs pasted into a script takes its
    // elements from the plain-text import.
    QMRegisterPlainTextPaste();
    QMExitHandlers::Add([] { QMPlainTextScriptShaper::SetInstance(nullptr); });
    // Every text pane's factory makes the writing aids' commands: the
    // spelling and thesaurus answers of its context menu, Find and Go To.
    QMAddSpellingCommands(QMTextPaneCommandFactoryImp::Table());
    QMAddFindWindowCommands(QMTextPaneCommandFactoryImp::Table());
    QMExitHandlers::Add([] { QMTextPaneCommandFactoryImp::Table().Clear(); });
    QMBuildNullSaveAsFormat();
}

}  // namespace

QMStartup::QMStartup(const QMStartupBindings& bindings, Observer observer) {
    try {
        // The system colours come first: the default element and font
        // specs take theirs from the cache.
        RunPlatformStep(bindings, "SystemColors");
        QMColor::RefreshSystemColors();
        QMRegisterClipboardFormats();
        QMTreeItemDoubleClickedMessage();
        Registrar registrar(bindings, observer);
        QMVisitStartupSteps(registrar);
        // The XML library starts on a thread of its own while the rest of
        // the start runs: the first file opened would wait for it.
        if (QMXMLFactory* xml = QMXMLFactory::Instance()) xml->Prepare();
        MakeApplication(bindings);
        QMBuildProgramObjects(bindings);
    } catch (...) {
        Teardown();
        throw;
    }
}

QMStartup::~QMStartup() { Teardown(); }

void QMStartup::Teardown() {
    if (fTornDown) return;
    fTornDown = true;
    // The application shuts down (storing its settings) while the services
    // it uses are still there.
    // A failure there is told, and the release goes on.
    if (QMApp* app = QMApp::GetApp()) {
        try {
            app->Shutdown();
        } catch (const std::exception& failure) {
            QMLog::Warning(std::string("the application could not shut down cleanly: ") + failure.what());
        }
    }
    QMExitHandlers::RunAll();
}
