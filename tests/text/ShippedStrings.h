#pragma once

// Points the string resources at the program's own data folder for the
// life of the object, so tests see the texts the program ships.

#include "QMDirectoryFactory.h"
#include "QMStringResourceMgr.h"
#include "QMTestSupport.h"
#include "QPQuillmateDirectoryFactory.h"

class ShippedStrings {
public:
    ShippedStrings() {
        QMDirectoryFactory::SetInstance(
            new QPQuillmateDirectoryFactory("/nonexistent/bin/quillmate", qmtest::Fixture("../../data").string()));
        QMStringResourceMgr::ResetInstance();
    }
    ~ShippedStrings() {
        QMDirectoryFactory::DestroyInstance();
        QMStringResourceMgr::ResetInstance();
    }
    ShippedStrings(const ShippedStrings&) = delete;
    ShippedStrings& operator=(const ShippedStrings&) = delete;
};
