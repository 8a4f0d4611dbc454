#pragma once

// The real spelling engine over the system's en_US Hunspell dictionary,
// with its user dictionaries in a fresh folder, registered as the
// program's engine for one test.

#include <filesystem>
#include <memory>
#include <string>

#include "QMProxSpellCheckEngine.h"
#include "QMTestSupport.h"

struct SpellingFixture {
    explicit SpellingFixture(std::vector<std::string> dictionaryFolders = {"/usr/share/hunspell"}) {
        QMSpellEngineFolders folders;
        folders.dictionaryFolders = std::move(dictionaryFolders);
        folders.userSettingsFolder = (settings.Path() / "Quillmate").string();
        engine = std::make_unique<QMProxSpellCheckEngine>(folders);
        QMSpellCheckEngineImp::SetInstance(engine.get());
    }
    ~SpellingFixture() { QMSpellCheckEngineImp::SetInstance(nullptr); }
    SpellingFixture(const SpellingFixture&) = delete;
    SpellingFixture& operator=(const SpellingFixture&) = delete;

    QMProxSpellCheckEngine& Started() {
        EnsureSpellEngineStarted();
        return *engine;
    }
    std::filesystem::path UserDictionaryPath() const {
        return settings.Path() / "Quillmate" / "English (United States)" / "User Dictionary.qmdct";
    }

    qmtest::TempDir settings;
    std::unique_ptr<QMProxSpellCheckEngine> engine;
};
