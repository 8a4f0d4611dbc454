/*
 * Turns a number into its text through the registered factory. The constructor, Find and TextOr
 * all go through Make, which gives null without a factory, and each answers that null in its own
 * way.
 */
#include "QMStringResource.h"

#include "QMException.h"
#include "QMStringResourceFactory.h"
#include "QMStringResourceImp.h"

std::shared_ptr<QMStringResourceImp> QMStringResource::Make(int32_t number) {
    QMStringResourceFactory* factory = QMStringResourceFactory::Instance();
    if (!factory) return nullptr;
    return factory->Create(number);
}

QMStringResource::QMStringResource(int32_t number) : fImp(Make(number)) {
    if (!fImp) throw QMException("The program's texts are not set up yet.", 0);
}

std::optional<std::string> QMStringResource::Find(int32_t number) {
    std::shared_ptr<QMStringResourceImp> imp = Make(number);
    if (!imp) return std::nullopt;
    return imp->GetString();
}

std::string QMStringResource::TextOr(int32_t number, std::string_view fallback) {
    std::optional<std::string> text = Find(number);
    // An unknown number yields an empty text rather than nothing, so both cases must lead to the
    // fallback.
    if (!text || text->empty()) return std::string(fallback);
    return std::move(*text);
}

std::string QMStringResource::GetString() const { return fImp->GetString(); }
