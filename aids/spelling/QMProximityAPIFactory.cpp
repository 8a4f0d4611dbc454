/*
 * Opens or creates user dictionary files according to the create flag, and gives out the bound
 * factory or, where none is bound, one static kit instance shared by later calls.
 */
#include "QMProximityAPIFactory.h"

std::unique_ptr<QMUserDictionaryFile> QMProximityAPIFactoryImp::OpenUserDictionary(
    const std::string& path, int32_t flags, int32_t characterSet, QMUserDictionaryFile::OpenError& error) {
    if (flags & kCreate) return QMUserDictionaryFile::Create(path, characterSet, error);
    return QMUserDictionaryFile::Open(path, characterSet, error);
}

QMProximityAPIFactory& QMProximityAPIFactory::Get() {
    if (QMProximityAPIFactory* bound = Instance()) return *bound;
    static QMProximityAPIFactoryImp kit;
    return kit;
}
