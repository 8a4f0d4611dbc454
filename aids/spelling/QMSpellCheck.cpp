#include "QMSpellCheck.h"

#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"

QMSpellCheck::QMSpellCheck() = default;
QMSpellCheck::~QMSpellCheck() = default;

void QMSpellCheck::AddCacheObserver(QMObserver* observer) {
    if (!fCenter) fCenter = std::make_unique<QMNotificationCenter>();
    fCenter->AddObserver(observer, QMNotificationNames::kUpdateSpellingCache);
}

void QMSpellCheck::RemoveCacheObserver(QMObserver* observer) {
    if (fCenter) fCenter->RemoveObserver(observer, QMNotificationNames::kUpdateSpellingCache);
}

void QMSpellCheck::PostCacheUpdate() {
    if (fCenter) fCenter->PostNamedMessage(QMNotificationNames::kUpdateSpellingCache, nullptr);
}
