#pragma once

// The program's folders on Linux:
//   application   the folder of the running program file
//   data          <prefix>/share/quillmate/ beside <prefix>/bin/, or, when
//                 that is missing, the source tree's data/ folder (a program
//                 run from its build folder); templates, string lists,
//                 spelling, tutorial and other shipped files lie below it
//   user data     $XDG_DATA_HOME (~/.local/share)
//   documents     the XDG documents folder, else the home folder
//   shared data   the first folder of $XDG_DATA_DIRS
//   temporary     $TMPDIR, else /tmp
// A folder that cannot be found is named by the empty spec.

#include <string>

#include "QMDirectoryFactory.h"

class QPDirectoryFactory : public QMDirectoryFactory {
public:
    // The running program and the source tree this build came from.
    QPDirectoryFactory();
    // For tests: a program file path and a source data folder of their own
    // ("" for none).
    QPDirectoryFactory(std::string programFile, std::string sourceDataFolder);

    SpecImp NewDirectorySpec(const std::string& path) const override;
    SpecImp NewApplicationDirectorySpec() const override;
    SpecImp NewDataDirectorySpec() const override;
    SpecImp NewTemplatesDirectorySpec() const override;
    SpecImp NewResourcesDirectorySpec() const override;
    SpecImp NewTempDirectorySpec() const override;
    SpecImp NewUnitTestDataDirectorySpec() const override;
    SpecImp NewUserAppDataDirectorySpec() const override;
    SpecImp NewDocumentsDirectorySpec() const override;
    SpecImp NewCommonAppDataDirectorySpec() const override;
    SpecImp NewProgramDirectorySpec() const override;
    SpecImp NewSpellingDirectorySpec() const override;
    SpecImp NewTutorialDirectorySpec() const override;
    SpecImp NewMiscDirectorySpec() const override;

    // The process's current folder; the empty spec when it has gone.
    static QMDirectory GetCurrentDirectory();

protected:
    // The application folder's path ("" when unknown) followed by `rest`.
    std::string BelowApplication(const char* rest) const;

private:
    std::string ApplicationPath() const;
    std::string DataPath() const;
    SpecImp BelowData(const char* rest) const;

    std::string fProgramFile;   // "" asks the system each time
    std::string fSourceDataFolder;
};
