/*
 * Hands out the registered factory, or throws QMException when there is none.
 */
#include "QMFileSystemFactory.h"

#include "QMException.h"

QMFileSystemFactory& QMFileSystemFactory::GetRegistered() {
    QMFileSystemFactory* factory = Instance();
    if (!factory) throw QMException("No file-system factory is registered", 0);
    return *factory;
}
