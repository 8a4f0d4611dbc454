#include "QMPreference.h"

#include "QMException.h"
#include "QMPreferencesFactory.h"

namespace {

std::shared_ptr<QMPreferenceImp> CreateFromFactory() {
    QMPreferencesFactory* factory = QMPreferencesFactory::Instance();
    std::shared_ptr<QMPreferenceImp> imp = factory ? factory->CreatePreference() : nullptr;
    if (!imp) throw QMException("The program's settings are not set up yet.", 0);
    return imp;
}

}  // namespace

QMPreference::QMPreference() : fImp(CreateFromFactory()) {}

QMPreference::QMPreference(std::shared_ptr<QMPreferenceImp> imp) : fImp(std::move(imp)) {
    if (!fImp) throw QMException("The program's settings are not set up yet.", 0);
}
