/*
 * Obtains the platform object behind a settings handle from the registered factory. The
 * constructors throw when there is none, while Find reports it as an empty optional.
 */
#include "QMPreference.h"

#include "QMException.h"
#include "QMPreferencesFactory.h"

namespace {

std::shared_ptr<QMPreferenceImp> MakeFromFactory() {
    QMPreferencesFactory* factory = QMPreferencesFactory::Instance();
    return factory ? factory->CreatePreference() : nullptr;
}

std::shared_ptr<QMPreferenceImp> CreateFromFactory() {
    std::shared_ptr<QMPreferenceImp> imp = MakeFromFactory();
    if (!imp) throw QMException("The program's settings are not set up yet.", 0);
    return imp;
}

}  // namespace

QMPreference::QMPreference() : fImp(CreateFromFactory()) {}

// Null is refused here because the inline forwarders dereference fImp without checking it.
QMPreference::QMPreference(std::shared_ptr<QMPreferenceImp> imp) : fImp(std::move(imp)) {
    if (!fImp) throw QMException("The program's settings are not set up yet.", 0);
}

std::optional<QMPreference> QMPreference::Find() {
    std::shared_ptr<QMPreferenceImp> imp = MakeFromFactory();
    if (!imp) return std::nullopt;
    return QMPreference(std::move(imp));
}
