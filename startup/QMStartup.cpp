#include "QMStartup.h"

#include <new>
#include <string>

#include "QMClipboardFormats.h"
#include "QMColor.h"
#include "QMDefaultFontSpecs.h"
#include "QMDialogTypes.h"
#include "QMElementDefaults.h"
#include "QMProgramRangeSpecs.h"
#include "QMSaveAsFormatImp.h"
#include "QMException.h"
#include "QMExitHandlers.h"
#include "QMStartupSteps.h"
#include "QMWindowMessages.h"
#include "TxDeviceLayer.h"

namespace {

[[noreturn]] void FailStartup(const char* heldName, const std::string& reason) {
    throw QMException(std::string("Quillmate could not start: ") + heldName + " " + reason, 0);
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

    void PlatformStep(const char* name) {
        if (const auto* step = fBindings.FindPlatformStep(name)) (*step)();
    }

private:
    const QMStartupBindings& fBindings;
    const QMStartup::Observer& fObserver;
};

// The program-wide objects, each releasing itself at exit in reverse order.
void QMBuildProgramObjects() {
    // The engine lays text out in points until a device says otherwise.
    TxSetDefaultResolution(72);
    QMBuildDialogTypes();
    QMBuildProgramRangeSpecs();
    // These take the system colours cached above.
    QMBuildDefaultFontSpecs();
    QMBuildDefaultElement();
    QMBuildNullSaveAsFormat();
}

}  // namespace

QMStartup::QMStartup(const QMStartupBindings& bindings, Observer observer) {
    try {
        // The system colours come first: the default element and font
        // specs take theirs from the cache.
        if (const auto* readColors = bindings.FindPlatformStep("SystemColors")) (*readColors)();
        QMColor::RefreshSystemColors();
        QMRegisterClipboardFormats();
        QMTreeItemDoubleClickedMessage();
        Registrar registrar(bindings, observer);
        QMVisitStartupSteps(registrar);
        QMBuildProgramObjects();
    } catch (...) {
        Teardown();
        throw;
    }
}

QMStartup::~QMStartup() { Teardown(); }

void QMStartup::Teardown() {
    if (fTornDown) return;
    fTornDown = true;
    QMExitHandlers::RunAll();
}
