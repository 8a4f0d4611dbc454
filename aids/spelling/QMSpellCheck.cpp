/*
 * Keeps a notification centre private to each spell check, made by the first AddCacheObserver;
 * until then, removing an observer or posting the cache update does nothing.
 */
#include "QMSpellCheck.h"

#include "QMNotificationCenter.h"

QMSpellCheck::QMSpellCheck() = default;
QMSpellCheck::~QMSpellCheck() = default;

void QMSpellCheck::AddCacheObserver(QMObserver* observer) {
    if (!fCenter) fCenter = std::make_unique<QMNotificationCenter>();
    fCenter->AddObserver(observer, kUpdateCache);
}

void QMSpellCheck::RemoveCacheObserver(QMObserver* observer) {
    if (fCenter) fCenter->RemoveObserver(observer, kUpdateCache);
}

void QMSpellCheck::PostCacheUpdate() {
    if (fCenter) fCenter->PostNamedMessage(kUpdateCache, nullptr);
}
