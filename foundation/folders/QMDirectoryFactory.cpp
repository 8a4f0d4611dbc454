/*
 * Wraps platform specs and steps down from the user's application data folder to its subfolders.
 */
#include "QMDirectoryFactory.h"

#include "QMDirectorySpecImp.h"

QMDirectorySpec QMDirectoryFactory::Wrap(SpecImp imp) {
    if (!imp) return QMDirectorySpec();
    return QMDirectorySpec::QMDirectorySpecFromImp(std::move(imp));
}

QMDirectory QMDirectoryFactory::GetUserProductDirectory() const {
    // GetSubdirectory throws when a folder is missing, so both levels must already exist.
    return GetUserAppDataDirectory().GetSubdirectory("Quillmate").GetSubdirectory("Quillmate 9");
}

QMDirectory QMDirectoryFactory::GetUserCloudDirectory() const {
    return GetUserAppDataDirectory().GetSubdirectory("Quillmate").GetSubdirectory("Tarnbeck");
}
