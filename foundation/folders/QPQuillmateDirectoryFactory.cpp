/*
 * Names the acceptance-test folders two levels above the program's folder: "/work/build/bin/"
 * leads to "/work/Test/Acceptance/Data/" for the data.
 */
#include "QPQuillmateDirectoryFactory.h"

#include <memory>

#include "QPDirectorySpec.h"

QMDirectoryFactory::SpecImp QPQuillmateDirectoryFactory::NewAcceptanceTestDirectorySpec() const {
    return std::make_unique<QPDirectorySpec>(BelowApplication("../../Test/Acceptance/FIT/"));
}

QMDirectoryFactory::SpecImp QPQuillmateDirectoryFactory::NewAcceptanceTestDataDirectorySpec() const {
    return std::make_unique<QPDirectorySpec>(BelowApplication("../../Test/Acceptance/Data/"));
}
