#pragma once

// The program's folder factory: the platform's folders and the two
// acceptance-test folders beside the program's build.
// The start-up registers it:
//   QMDirectoryFactory::SetInstance(new QPQuillmateDirectoryFactory);

#include "QPDirectoryFactory.h"

class QPQuillmateDirectoryFactory : public QPDirectoryFactory {
public:
    using QPDirectoryFactory::QPDirectoryFactory;

    SpecImp NewAcceptanceTestDirectorySpec() const override;
    SpecImp NewAcceptanceTestDataDirectorySpec() const override;
};
