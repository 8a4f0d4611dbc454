/*
 * Builds most folder paths from two roots: the folder of the program file, from which the data
 * folder and what lies below it follow, and the user folders that QMUserFolders reports. An
 * unknown root gives an empty path, which is handed on without a name appended, because
 * "Templates/" alone would mean a folder inside the current one. Only the two texts given at
 * construction are stored, so each request works out its path again.
 */
#include "QPDirectoryFactory.h"

#include <unistd.h>

#include <cerrno>

#include <memory>
#include <utility>
#include <vector>

#include "QMUserFolders.h"
#include "QPDirectorySpec.h"

#ifndef QM_SOURCE_DATA_DIR
#define QM_SOURCE_DATA_DIR ""
#endif

namespace {

QMDirectoryFactory::SpecImp SpecAt(std::string path) { return std::make_unique<QPDirectorySpec>(std::move(path)); }

// The user folder followed by "/", or "" (the empty spec) when unknown.
QMDirectoryFactory::SpecImp UserFolder(const std::string& path) { return SpecAt(path.empty() ? path : path + "/"); }

}  // namespace

QPDirectoryFactory::QPDirectoryFactory() : QPDirectoryFactory(std::string(), QM_SOURCE_DATA_DIR) {}

QPDirectoryFactory::QPDirectoryFactory(std::string programFile, std::string sourceDataFolder)
    : fProgramFile(std::move(programFile)), fSourceDataFolder(std::move(sourceDataFolder)) {}

std::string QPDirectoryFactory::ApplicationPath() const {
    const std::string program = fProgramFile.empty() ? QMUserFolders::ProgramFile() : fProgramFile;
    const size_t slash = program.find_last_of('/');
    // The slash is kept, since callers append to the result: "/usr/bin/quillmate" gives
    // "/usr/bin/". A program path without a slash gives "", which stands for an unknown folder.
    return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

std::string QPDirectoryFactory::BelowApplication(const char* rest) const {
    const std::string application = ApplicationPath();
    // With the program in "/usr/bin/", the rest "../share/quillmate/" gives
    // "/usr/bin/../share/quillmate/", which folds to "/usr/share/quillmate/".
    return application.empty() ? application : QPDirectorySpec::Normalize(application + rest);
}

std::string QPDirectoryFactory::DataPath() const {
    const std::string installed = BelowApplication("../share/quillmate/");
    // Installed data wins over the source tree. When neither folder exists the installed path is
    // still returned, so a non-empty result does not prove that the folder is there.
    if (!installed.empty() && QPDirectorySpec(installed).Exists()) return installed;
    if (!fSourceDataFolder.empty() && QPDirectorySpec(fSourceDataFolder).Exists())
        return QPDirectorySpec(fSourceDataFolder).GetPath();
    return installed;
}

QMDirectoryFactory::SpecImp QPDirectoryFactory::BelowData(const char* rest) const {
    const std::string data = DataPath();
    return SpecAt(data.empty() ? data : data + rest);
}

QMDirectoryFactory::SpecImp QPDirectoryFactory::NewDirectorySpec(const std::string& path) const { return SpecAt(path); }

QMDirectoryFactory::SpecImp QPDirectoryFactory::NewApplicationDirectorySpec() const { return SpecAt(ApplicationPath()); }

QMDirectoryFactory::SpecImp QPDirectoryFactory::NewDataDirectorySpec() const { return SpecAt(DataPath()); }

QMDirectoryFactory::SpecImp QPDirectoryFactory::NewTemplatesDirectorySpec() const { return BelowData("Templates/"); }

QMDirectoryFactory::SpecImp QPDirectoryFactory::NewResourcesDirectorySpec() const { return BelowData("Resources/"); }

QMDirectoryFactory::SpecImp QPDirectoryFactory::NewTempDirectorySpec() const {
    return UserFolder(QMUserFolders::Temp());
}

QMDirectoryFactory::SpecImp QPDirectoryFactory::NewUnitTestDataDirectorySpec() const {
    // Two levels up from the program's folder: "/work/build/bin/" leads to
    // "/work/Test/Unit/Data/".
    return SpecAt(BelowApplication("../../Test/Unit/Data/"));
}

QMDirectoryFactory::SpecImp QPDirectoryFactory::NewUserAppDataDirectorySpec() const {
    return UserFolder(QMUserFolders::DataHome());
}

QMDirectoryFactory::SpecImp QPDirectoryFactory::NewDocumentsDirectorySpec() const {
    return UserFolder(QMUserFolders::Documents());
}

QMDirectoryFactory::SpecImp QPDirectoryFactory::NewCommonAppDataDirectorySpec() const {
    return UserFolder(QMUserFolders::SharedData());
}

QMDirectoryFactory::SpecImp QPDirectoryFactory::NewProgramDirectorySpec() const { return NewApplicationDirectorySpec(); }

QMDirectoryFactory::SpecImp QPDirectoryFactory::NewSpellingDirectorySpec() const {
    // The spelling engine goes without dictionaries rather than fail when
    // the folder cannot be named.
    const std::string data = DataPath();
    // BelowData would give an object with an empty path here; this method gives no object at all,
    // so whoever calls it directly has to test for null.
    if (data.empty()) return nullptr;
    return SpecAt(data + "Spelling and Thesaurus/");
}

QMDirectoryFactory::SpecImp QPDirectoryFactory::NewTutorialDirectorySpec() const { return BelowData("Tutorial/"); }

QMDirectoryFactory::SpecImp QPDirectoryFactory::NewMiscDirectorySpec() const { return BelowData("Misc/"); }

QMDirectory QPDirectoryFactory::GetCurrentDirectory() {
    std::vector<char> buffer(4096);
    // ERANGE means the path did not fit, so the buffer doubles, from 4096 to 8192 and so on, until
    // it does. Any other error ends the loop with the empty spec.
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return QMDirectory(QMDirectorySpec());
        buffer.resize(buffer.size() * 2);
    }
    return QMDirectory(QMDirectorySpec::QMDirectorySpecFromImp(std::make_shared<QPDirectorySpec>(buffer.data())));
}
