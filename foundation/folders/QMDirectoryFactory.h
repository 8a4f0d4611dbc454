#pragma once

// Where the program's folders are: its own folder, the data it ships
// (templates, string lists, spelling dictionaries, tutorial), the
// temporary folder and the user's folders. The platform's factory is
// registered at start-up; each answer is computed afresh, so a changed
// environment shows at once. A folder is only named here, never created.

#include <memory>
#include <string>

#include "QMAbstractSingleton.h"
#include "QMDirectory.h"
#include "QMDirectorySpec.h"

#include "QMDirectorySpecImp.h"

class QMDirectoryFactory : public QMAbstractSingleton<QMDirectoryFactory> {
public:
    using SpecImp = std::unique_ptr<QMDirectorySpecImp>;

    virtual SpecImp NewDirectorySpec(const std::string& path) const = 0;
    virtual SpecImp NewApplicationDirectorySpec() const = 0;
    virtual SpecImp NewDataDirectorySpec() const = 0;
    virtual SpecImp NewTemplatesDirectorySpec() const = 0;
    virtual SpecImp NewResourcesDirectorySpec() const = 0;
    virtual SpecImp NewTempDirectorySpec() const = 0;
    virtual SpecImp NewUnitTestDataDirectorySpec() const = 0;
    virtual SpecImp NewUserAppDataDirectorySpec() const = 0;
    virtual SpecImp NewDocumentsDirectorySpec() const = 0;
    virtual SpecImp NewCommonAppDataDirectorySpec() const = 0;
    virtual SpecImp NewProgramDirectorySpec() const = 0;
    // Null when the folder cannot be named.
    virtual SpecImp NewSpellingDirectorySpec() const = 0;
    virtual SpecImp NewAcceptanceTestDirectorySpec() const = 0;
    virtual SpecImp NewAcceptanceTestDataDirectorySpec() const = 0;
    virtual SpecImp NewTutorialDirectorySpec() const = 0;
    virtual SpecImp NewMiscDirectorySpec() const = 0;

    QMDirectorySpec MakeDirectorySpec(const std::string& path) const { return Wrap(NewDirectorySpec(path)); }
    QMDirectorySpec GetApplicationDirectorySpec() const { return Wrap(NewApplicationDirectorySpec()); }
    QMDirectory GetApplicationDirectory() const { return QMDirectory(GetApplicationDirectorySpec()); }
    QMDirectorySpec GetDataDirectorySpec() const { return Wrap(NewDataDirectorySpec()); }
    QMDirectory GetDataDirectory() const { return QMDirectory(GetDataDirectorySpec()); }
    QMDirectorySpec GetTemplatesDirectorySpec() const { return Wrap(NewTemplatesDirectorySpec()); }
    QMDirectory GetTemplatesDirectory() const { return QMDirectory(GetTemplatesDirectorySpec()); }
    QMDirectorySpec GetResourcesDirectorySpec() const { return Wrap(NewResourcesDirectorySpec()); }
    QMDirectorySpec GetTempDirectorySpec() const { return Wrap(NewTempDirectorySpec()); }
    QMDirectory GetTempDirectory() const { return QMDirectory(GetTempDirectorySpec()); }
    QMDirectorySpec GetUserAppDataDirectorySpec() const { return Wrap(NewUserAppDataDirectorySpec()); }
    QMDirectory GetUserAppDataDirectory() const { return QMDirectory(GetUserAppDataDirectorySpec()); }
    QMDirectorySpec GetDocumentsDirectorySpec() const { return Wrap(NewDocumentsDirectorySpec()); }
    QMDirectory GetDocumentsDirectory() const { return QMDirectory(GetDocumentsDirectorySpec()); }
    QMDirectorySpec GetCommonAppDataDirectorySpec() const { return Wrap(NewCommonAppDataDirectorySpec()); }
    QMDirectory GetCommonAppDataDirectory() const { return QMDirectory(GetCommonAppDataDirectorySpec()); }
    QMDirectorySpec GetProgramDirectorySpec() const { return Wrap(NewProgramDirectorySpec()); }
    QMDirectory GetProgramDirectory() const { return QMDirectory(GetProgramDirectorySpec()); }
    QMDirectorySpec GetSpellingDirectorySpec() const { return Wrap(NewSpellingDirectorySpec()); }
    QMDirectory GetSpellingDirectory() const { return QMDirectory(GetSpellingDirectorySpec()); }
    QMDirectorySpec GetAcceptanceTestDirectorySpec() const { return Wrap(NewAcceptanceTestDirectorySpec()); }
    QMDirectory GetAcceptanceTestDirectory() const { return QMDirectory(GetAcceptanceTestDirectorySpec()); }
    QMDirectorySpec GetAcceptanceTestDataDirectorySpec() const { return Wrap(NewAcceptanceTestDataDirectorySpec()); }
    QMDirectory GetAcceptanceTestDataDirectory() const { return QMDirectory(GetAcceptanceTestDataDirectorySpec()); }
    QMDirectorySpec GetTutorialDirectorySpec() const { return Wrap(NewTutorialDirectorySpec()); }
    QMDirectorySpec GetMiscDirectorySpec() const { return Wrap(NewMiscDirectorySpec()); }

    // "Quillmate/Quillmate 9" and "Quillmate/Tarnbeck" in the user's
    // application-data folder. They throw QMPathNotFoundException when a
    // folder on the way does not exist: the application's start-up creates
    // them.
    QMDirectory GetUserProductDirectory() const;
    QMDirectory GetUserCloudDirectory() const;

private:
    static QMDirectorySpec Wrap(SpecImp imp);
};
