#include "QMStringResource.h"

#include "QMException.h"
#include "QMStringResourceFactory.h"
#include "QMStringResourceImp.h"

QMStringResource::QMStringResource(int32_t number) {
    QMStringResourceFactory* factory = QMStringResourceFactory::Instance();
    if (!factory) throw QMException("The program's texts are not set up yet.", 0);
    fImp = factory->Create(number);
    if (!fImp) throw QMException("The program's texts are not set up yet.", 0);
}

std::string QMStringResource::GetString() const { return fImp->GetString(); }
