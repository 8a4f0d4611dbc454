#pragma once

// The spelling engine over the linguistic kit (Hunspell with the system's
// dictionaries). Nothing is read from disk until the first caller starts
// it (EnsureSpellEngineStarted); without a dictionary of the language the
// engine stays unloaded, reports nothing and says why.

#include <array>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "QMSpellCheckEngineImp.h"
#include "QMSpellKit.h"
#include "QMUserDictionary.h"

class QMUserDictionaryFile;

// Where the engine finds dictionaries and keeps user dictionaries.
struct QMSpellEngineFolders {
    std::vector<std::string> dictionaryFolders;  // searched in order
    std::string userSettingsFolder;              // one folder per language inside
    std::vector<std::string> thesaurusFolders;   // searched in order
    // The system's dictionary folders (or the folders DICPATH names,
    // separated by ":", in their place), the program's settings folder and
    // the system's thesaurus folders.
    static QMSpellEngineFolders System();
};

// The user dictionary of one language over its file.
class QMProxUserDictionary : public QMUserDictionary {
public:
    // Opens the file, or creates it when it does not exist. A file that
    // exists but cannot be read is left as it is and the dictionary stays
    // closed; GetError says why.
    explicit QMProxUserDictionary(const std::string& folder);
    ~QMProxUserDictionary() override;

    bool AddWord(const std::string& word) override;
    void SetWords(const std::vector<std::string>& words) override;
    std::vector<std::string> GetWords() override;
    void DeleteWord(const std::string& word) override;
    bool IsOpen() const override { return fFile != nullptr; }

    const std::string& GetPath() const { return fPath; }
    const std::string& GetError() const { return fError; }
    QMUserDictionaryFile* GetFile() { return fFile.get(); }

    static constexpr const char* kFileName = "User Dictionary.qmdct";

private:
    std::string fPath;
    std::string fError;
    std::unique_ptr<QMUserDictionaryFile> fFile;
};

class QMProxSpellCheckEngine : public QMSpellCheckEngineImp {
public:
    static constexpr const char* kDefaultLanguage = "English (United States)";
    static constexpr const char* kLanguagePreference = "Spelling Language";
    static constexpr const char* kThesaurusPreference = "Thesaurus Language";
    static constexpr size_t kIgnoredWordsCapacity = 8192;

    // Reads the options from the settings.
    QMProxSpellCheckEngine();
    explicit QMProxSpellCheckEngine(QMSpellEngineFolders folders);
    // Writes the options back.
    ~QMProxSpellCheckEngine() override;

    bool IsUserDictionaryOpen() const override;
    QMUserDictionary* GetUserDictionary() override { return fUserDictionary.get(); }
    bool IgnoreWord(const std::string& word) override;
    bool UnignoreWord(const std::string& word) override;
    void ClearIgnoredWords() override;
    void Load() override;
    void Preload() override;
    bool IsPreloading() const override;
    void Unload() override;
    bool IsSpellingLoaded() const override { return fSpelling != nullptr; }
    void SetParagraphStart(bool start, int32_t context) override;
    std::vector<std::string> GetSuggestions(const std::string& word) override;
    void ResetContext(int32_t context) override;
    QMSpellingProblemKind CheckWord(const std::string& word, int32_t context) override;
    std::string GetStatusMessage() const override { return fStatus; }
    bool IsThesaurusLoaded() const override { return fThesaurus != nullptr; }
    std::vector<QMThesaurusMeaning> LookUpThesaurus(const std::string& word) override;
    std::set<std::string> GetThesaurusSuggestions(const std::string& word) override;
    std::set<std::string> GetThesaurusLanguages() const override;
    // The "Thesaurus Language" preference (default as the spelling
    // language's); a name without a thesaurus gives the first that has one.
    std::string GetThesaurusLanguage() const override;
    void SetThesaurusLanguage(const std::string& name) override;

    // The "Spelling Language" preference, or the default.
    std::string GetSpellingLanguage() const;
    // Reloads everything for another language and posts "Spelling Options
    // Changed"; nothing for the current language.
    void SetSpellingLanguage(const std::string& name);
    // The languages whose dictionaries are installed, each once, in the
    // order the dictionary folders list them; empty without any.
    std::vector<std::string> GetSpellingLanguages() const;
    // The .aff file of the language's dictionary: the language's own when
    // there is one, else the first dictionary found; "" when there is none.
    std::string FindLanguageDictionary(const std::string& name) const;
    // The language's folder in the settings folder (created when missing).
    std::string GetUserDictionaryFolder(const std::string& language) const;

private:
    struct Spelling {
        std::unique_ptr<QMSpellKit::Dictionary> dictionary;
        std::unique_ptr<QMSpellKit::WordList> ignoredWords;
        std::array<QMSpellKit::Context, 2> contexts;
        std::array<bool, 2> afterBreak{false, false};
        QMSpellKit::Chain chain;
    };
    // The dictionary and thesaurus read ahead by Preload, with the files
    // they were read from.
    struct Preloaded {
        std::string affPath;
        std::unique_ptr<QMSpellKit::Dictionary> dictionary;
        std::string thesaurusIndexPath;
        std::unique_ptr<QMThesaurusKit::Thesaurus> thesaurus;
    };
    void LoadSpelling();
    void LoadUserDictionary();
    void LoadThesaurus();
    void BuildChain();
    static size_t ContextIndex(int32_t context) { return context == 1 ? 1 : 0; }

    QMSpellEngineFolders fFolders;
    std::string fLanguage;  // set by SetSpellingLanguage without settings
    std::unique_ptr<Spelling> fSpelling;
    std::unique_ptr<QMProxUserDictionary> fUserDictionary;
    std::unique_ptr<QMThesaurusKit::Thesaurus> fThesaurus;
    std::string fThesaurusLanguage;  // set by SetThesaurusLanguage without settings
    std::string fStatus;
    std::future<Preloaded> fPreload;
    Preloaded fPreloaded;  // taken from fPreload while loading
};

// Program text to the kit's text: at most 9999 characters of a longer
// text; typographic quotes become plain ones.
std::string ToKitText(const std::string& text);
// Kit text back: at most 255 characters, up to its first zero byte.
std::string FromKitText(const std::string& text);
