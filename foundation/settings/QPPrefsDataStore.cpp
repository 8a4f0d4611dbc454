#include "QPPrefsDataStore.h"

#include "QMException.h"
#include "QMIStream.h"
#include "QMLog.h"
#include "QMOStream.h"
#include "QMRegistryStore.h"
#include "QPRegistryStreamIMP.h"

#include <string>

QPPrefsDataStore::QPPrefsDataStore() : fStore(nullptr) {}

QPPrefsDataStore::QPPrefsDataStore(QMRegistryStore& store) : fStore(&store) {}

bool QPPrefsDataStore::Read(QMStreamObject& object, std::string_view tag) {
    QPRegistryStreamIMP imp(std::string(tag), fStore ? *fStore : QMRegistryStore::Default());
    if (imp.GetLength() < 1) return false;
    try {
        QMIStream in(imp);
        in.ReadObject(object);
    } catch (const QMException& e) {
        // A damaged settings value must not stop the program: the settings
        // take their defaults and the value is replaced at the next write.
        QMLog::Warning("the stored settings \"" + std::string(tag) + "\" are damaged (" + e.GetMessage() +
                       "); defaults are used");
        return false;
    }
    return true;
}

QMSettingsStatus QPPrefsDataStore::Write(const QMStreamObject& object, std::string_view tag) {
    QPRegistryStreamIMP imp(std::string(tag), fStore ? *fStore : QMRegistryStore::Default());
    {
        QMOStream out(imp);
        out.WriteObject(object);
    }
    return imp.Store();
}
