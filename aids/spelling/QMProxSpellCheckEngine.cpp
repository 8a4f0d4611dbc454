/*
 * Answers spelling and thesaurus queries from dictionary files on disk. Load opens the files for
 * the chosen languages, taking over what a background Preload has read, and joins the dictionary,
 * the ignored words and the user's words into one chain. CheckWord consults that chain word by
 * word and keeps state for each context between calls, so words have to come in text order, with
 * ResetContext called when the position jumps. Without a dictionary the spelling queries find
 * nothing to report, and fStatus holds the reason.
 */
#include "QMProxSpellCheckEngine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "QMHunspellLibrary.h"
#include "QMMessage.h"
#include "QMNotificationCenter.h"
#include "QMPreference.h"
#include "QMPreferencesFactory.h"
#include "QMProximityAPIFactory.h"
#include "QMRegistryDisk.h"
#include "QMUserDictionaryFile.h"
#include "QMUserFolders.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxCheckedWord = 100;

// CheckWord uses this to let a repeated word pass after punctuation: in "very, very" the comma
// ends the first word, so the second is not reported.
bool EndsBreak(char c) { return c == '.' || c == '!' || c == '?' || c == '\r' || c == ',' || c == ';'; }

// One trailing ".", "!" or "?", then one trailing and one leading
// apostrophe, each only while text remains.
std::string StripForList(std::string text) {
    // The order counts: "'hello'." loses the full stop, then both apostrophes, and leaves "hello",
    // while "hello.'" loses its apostrophe but keeps the full stop. Just one end mark goes, so
    // "wait..." keeps two.
    if (!text.empty() && (text.back() == '.' || text.back() == '!' || text.back() == '?')) text.pop_back();
    if (!text.empty() && text.back() == '\'') text.pop_back();
    if (!text.empty() && text.front() == '\'') text.erase(0, 1);
    return text;
}

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The .aff files of a folder that have their .dic beside them, sorted (the
// directory's own order is the file system's, so a list from it would not
// be stable).
std::vector<fs::path> DictionariesIn(const std::string& folder) {
    std::error_code error;
    std::vector<fs::path> found;
    // A folder that is missing or unreadable gives an empty list, and an error part-way ends the
    // walk with what was found so far; neither throws.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path path = it->path();
        if (path.extension() == ".aff" && IsFile(path) && IsFile(fs::path(path).replace_extension(".dic")))
            found.push_back(path);
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

std::string ToKitText(const std::string& text) {
    // Text of 10001 bytes or more is cut to 9999, while 10000 stay whole. The quotes are replaced
    // byte for byte, so offsets in what is kept still match the text passed in.
    std::string out = text.size() > 10000 ? text.substr(0, 9999) : text;
    for (char& c : out) {
        if (c == '\x91' || c == '\x92') c = '\'';
        if (c == '\x93' || c == '\x94') c = '"';
    }
    return out;
}

std::string FromKitText(const std::string& text) {
    // 257 bytes or more are cut to 255, then the text ends at its first zero byte, if it has one.
    std::string out = text.size() > 256 ? text.substr(0, 255) : text;
    const size_t zero = out.find('\0');
    if (zero != std::string::npos) out.resize(zero);
    return out;
}

// ---- Folders

QMSpellEngineFolders QMSpellEngineFolders::System() {
    QMSpellEngineFolders folders;
    // A DICPATH that is set and not empty replaces the system folders, it does not add to them.
    // Its folders keep their order, which is also the search order, and empty entries are skipped:
    // "a::b" gives a and b.
    const char* path = std::getenv("DICPATH");
    if (path != nullptr && *path != '\0') {
        std::string rest = path;
        for (size_t colon = rest.find(':'); ; colon = rest.find(':')) {
            const std::string folder = rest.substr(0, colon);
            if (!folder.empty()) folders.dictionaryFolders.push_back(folder);
            if (colon == std::string::npos) break;
            rest.erase(0, colon + 1);
        }
    } else {
        folders.dictionaryFolders = QMSpellKit::SystemDictionaryFolders();
    }
    const std::string config = QMUserFolders::ConfigHome();
    // Without a configuration folder this stays empty, and GetUserDictionaryFolder then gives no
    // folder, so no user dictionary is opened.
    if (!config.empty()) folders.userSettingsFolder = config + "/Quillmate";
    folders.thesaurusFolders = QMThesaurusKit::SystemThesaurusFolders();
    return folders;
}

// ---- User dictionary

QMProxUserDictionary::QMProxUserDictionary(const std::string& folder) {
    fPath = (fs::path(folder) / kFileName).string();
    using File = QMUserDictionaryFile;
    QMProximityAPIFactory& kit = QMProximityAPIFactory::Get();
    File::OpenError error = File::OpenError::kNone;
    std::error_code exists;
    if (!fs::exists(fPath, exists)) {
        fFile = kit.OpenUserDictionary(fPath, QMProximityAPIFactory::kCreate, QMSpellKit::kCharacterSet, error);
    } else {
        fFile = kit.OpenUserDictionary(fPath, QMProximityAPIFactory::kOpenExisting, QMSpellKit::kCharacterSet, error);
        // Every block is read once now, so that a damaged file is found
        // before the writer learns a word into it.
        if (fFile) {
            std::string word;
            kit.RewindUserWords(*fFile);
            while (kit.NextUserWord(*fFile, word)) {
            }
            kit.RewindUserWords(*fFile);
            if (fFile->IsDamaged()) {
                kit.CloseUserDictionary(std::move(fFile));
                fError = "The user dictionary \"" + fPath +
                         "\" is damaged. It was left as it is; words you learn now are not kept.";
                return;
            }
        }
    }
    // An existing file that cannot be read is never replaced: the words in
    // it would be lost.
    if (!fFile)
        fError = "The user dictionary \"" + fPath + "\" cannot be used: " + File::Describe(error) +
                 " It was left as it is; words you learn now are not kept.";
}

QMProxUserDictionary::~QMProxUserDictionary() {
    if (fFile) QMProximityAPIFactory::Get().CloseUserDictionary(std::move(fFile));
}

bool QMProxUserDictionary::AddWord(const std::string& word) {
    if (!fFile) return false;
    const std::string text = StripForList(ToKitText(word));
    return !text.empty() && QMProximityAPIFactory::Get().AddUserWord(*fFile, text) != 0;
}

void QMProxUserDictionary::DeleteWord(const std::string& word) {
    if (fFile) QMProximityAPIFactory::Get().DeleteUserWord(*fFile, ToKitText(word));
}

std::vector<std::string> QMProxUserDictionary::GetWords() {
    std::vector<std::string> words;
    if (!fFile) return words;
    QMProximityAPIFactory& kit = QMProximityAPIFactory::Get();
    // The file has one reading position, shared with SetWords and the constructor, so each reader
    // starts with a rewind.
    kit.RewindUserWords(*fFile);
    std::string word;
    while (kit.NextUserWord(*fFile, word)) words.push_back(FromKitText(word));
    return words;
}

void QMProxUserDictionary::SetWords(const std::vector<std::string>& words) {
    if (!fFile) return;
    QMProximityAPIFactory& kit = QMProximityAPIFactory::Get();
    kit.RewindUserWords(*fFile);
    std::string word;
    // A delete the file refuses (read-only, damaged) ends the emptying;
    // rewinding and trying the same word again would never end.
    while (kit.NextUserWord(*fFile, word)) {
        if (!kit.DeleteUserWord(*fFile, word)) break;
        // Reading starts again at the front after each delete: with words a, b and c, three rounds
        // each take the first one left.
        kit.RewindUserWords(*fFile);
    }
    for (const std::string& each : words) AddWord(each);
}

// ---- Engine

QMProxSpellCheckEngine::QMProxSpellCheckEngine() : QMProxSpellCheckEngine(QMSpellEngineFolders::System()) {}

QMProxSpellCheckEngine::QMProxSpellCheckEngine(QMSpellEngineFolders folders) : fFolders(std::move(folders)) {
    // Only the options are read here; no dictionary is opened before Load or Preload.
    ReadOptions();
}

QMProxSpellCheckEngine::~QMProxSpellCheckEngine() {
    // A preload still running is waited for when fPreload is destroyed, as a future from
    // std::async blocks there.
    Unload();
    WriteOptions();
}

std::string QMProxSpellCheckEngine::GetSpellingLanguage() const {
    std::string name;
    // The stored preference wins over fLanguage, which serves when there are no preferences or the
    // entry is empty; after both comes the default.
    if (QMPreferencesFactory::Instance()) QMPreference().GetString(kLanguagePreference, name);
    if (name.empty()) name = fLanguage;
    return name.empty() ? kDefaultLanguage : name;
}

void QMProxSpellCheckEngine::SetSpellingLanguage(const std::string& name) {
    if (name == GetSpellingLanguage()) return;
    Unload();
    fLanguage = name;
    if (QMPreferencesFactory::Instance()) QMPreference().SetString(kLanguagePreference, name);
    Load();
    // Posted after Load, so that checkers which queue their text again on this message meet the
    // new dictionary.
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostMessage(QMNotification(QMGenericMessage(kOptionsChanged), nullptr));
}

std::vector<std::string> QMProxSpellCheckEngine::GetSpellingLanguages() const {
    std::vector<std::string> names;
    for (const std::string& folder : fFolders.dictionaryFolders) {
        for (const fs::path& aff : DictionariesIn(folder)) {
            const std::string name = QMSpellKit::LanguageName(aff.stem().string());
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    }
    return names;
}

std::string QMProxSpellCheckEngine::FindLanguageDictionary(const std::string& name) const {
    const std::string code = QMSpellKit::LanguageCode(name);
    if (!code.empty()) {
        // The wanted code is looked for in all the folders before any substitute is taken, so a
        // match in the last folder beats another language in the first.
        for (const std::string& folder : fFolders.dictionaryFolders) {
            const fs::path aff = fs::path(folder) / (code + ".aff");
            if (IsFile(aff) && IsFile(fs::path(folder) / (code + ".dic"))) return aff.string();
        }
    }
    // Another language's dictionary rather than none.
    for (const std::string& folder : fFolders.dictionaryFolders) {
        const std::vector<fs::path> found = DictionariesIn(folder);
        // Sorted order makes the substitute predictable: of de_DE and en_US in one folder it is
        // de_DE.
        if (!found.empty()) return found.front().string();
    }
    return std::string();
}

std::string QMProxSpellCheckEngine::GetUserDictionaryFolder(const std::string& language) const {
    if (fFolders.userSettingsFolder.empty()) return std::string();
    std::string name = language;
    // A name with the suffix gives the same folder as one without: "English.qmdict" and "English"
    // both lead to "English".
    const size_t cut = name.rfind(".qmdict");
    if (cut != std::string::npos) name.resize(cut);
    const std::string folder = (fs::path(fFolders.userSettingsFolder) / name).string();
    QMRegistryDisk::MakeFolders(folder);
    return folder;
}

void QMProxSpellCheckEngine::Load() {
    // get() waits for the thread if it is still reading, and leaves fPreload invalid, so the files
    // can be taken only once.
    if (fPreload.valid()) fPreloaded = fPreload.get();
    // LoadSpelling goes first because it starts with Unload, which would drop a thesaurus loaded
    // before it.
    LoadSpelling();
    LoadThesaurus();
    fPreloaded = Preloaded{};
}

// The files are chosen here, where the settings are read; the thread only
// opens them. The objects it makes are used by this thread alone once
// taken.
void QMProxSpellCheckEngine::Preload() {
    if (HasStarted() || fPreload.valid()) return;
    Preloaded files;
    files.affPath = FindLanguageDictionary(GetSpellingLanguage());
    std::string thesaurusDataPath;
    const std::string thesaurusLanguage = GetThesaurusLanguage();
    for (const QMThesaurusKit::Files& found : QMThesaurusKit::FindThesauri(fFolders.thesaurusFolders)) {
        if (found.language != thesaurusLanguage) continue;
        files.thesaurusIndexPath = found.indexPath;
        thesaurusDataPath = found.dataPath;
        break;
    }
    // Nothing to read: the start finds that out at once.
    if (files.affPath.empty() && files.thesaurusIndexPath.empty()) return;
    // Forced onto its own thread: a deferred task would run only at get(), and IsPreloading would
    // answer true until then.
    fPreload = std::async(std::launch::async, [files = std::move(files), thesaurusDataPath]() mutable {
        if (!files.affPath.empty())
            files.dictionary = QMSpellKit::Dictionary::Open(
                files.affPath, fs::path(files.affPath).replace_extension(".dic").string());
        if (!files.thesaurusIndexPath.empty())
            files.thesaurus = QMThesaurusKit::Thesaurus::Open(files.thesaurusIndexPath, thesaurusDataPath);
        return std::move(files);
    });
}

bool QMProxSpellCheckEngine::IsPreloading() const {
    // A wait of zero seconds only asks for the state. A finished preload that Load has not taken
    // yet no longer counts as running.
    return fPreload.valid() && fPreload.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void QMProxSpellCheckEngine::Unload() {
    // fSpelling goes first, since its chain points at the user dictionary's file.
    fSpelling.reset();
    fUserDictionary.reset();
    fThesaurus.reset();
}

// ---- Thesaurus

std::set<std::string> QMProxSpellCheckEngine::GetThesaurusLanguages() const {
    std::set<std::string> names;
    for (const QMThesaurusKit::Files& files : QMThesaurusKit::FindThesauri(fFolders.thesaurusFolders))
        names.insert(files.language);
    return names;
}

std::string QMProxSpellCheckEngine::GetThesaurusLanguage() const {
    std::string name;
    if (QMPreferencesFactory::Instance()) QMPreference().GetString(kThesaurusPreference, name);
    if (name.empty()) name = fThesaurusLanguage;
    if (name.empty()) name = kDefaultLanguage;
    const std::set<std::string> languages = GetThesaurusLanguages();
    // A language with no installed thesaurus gives way to the first by name: French asked for,
    // with English and German there, gives English. With none installed, the name asked for is
    // returned.
    if (!languages.empty() && languages.count(name) == 0) return *languages.begin();
    return name;
}

void QMProxSpellCheckEngine::SetThesaurusLanguage(const std::string& name) {
    if (name == GetThesaurusLanguage()) return;
    // Spelling is unloaded as well, so the full Load is needed, and the ignored words start empty
    // again.
    Unload();
    fThesaurusLanguage = name;
    if (QMPreferencesFactory::Instance()) QMPreference().SetString(kThesaurusPreference, name);
    Load();
}

void QMProxSpellCheckEngine::LoadThesaurus() {
    fThesaurus.reset();
    const std::string language = GetThesaurusLanguage();
    for (const QMThesaurusKit::Files& files : QMThesaurusKit::FindThesauri(fFolders.thesaurusFolders)) {
        if (files.language != language) continue;
        // Taken only if the preload read this very file; the language may have been changed since.
        if (fPreloaded.thesaurus && fPreloaded.thesaurusIndexPath == files.indexPath)
            fThesaurus = std::move(fPreloaded.thesaurus);
        else
            fThesaurus = QMThesaurusKit::Thesaurus::Open(files.indexPath, files.dataPath);
        return;
    }
}

std::vector<QMThesaurusMeaning> QMProxSpellCheckEngine::LookUpThesaurus(const std::string& word) {
    if (!fThesaurus) return {};
    const std::string kitWord = ToKitText(word);
    std::vector<QMThesaurusMeaning> meanings = fThesaurus->LookUp(kitWord);
    // Stems need the spelling dictionary, and it has to be in the language of the thesaurus, or
    // its affix rules would not fit the word.
    if (!meanings.empty() || !fSpelling || GetSpellingLanguage() != GetThesaurusLanguage()) return meanings;
    // The thesaurus lists headwords only: an inflected word ("hammers") is
    // looked up by its stems, as the dictionary's affix rules give them.
    for (const std::string& stem : fSpelling->dictionary->Stems(QMSpellKit::NormalisedForm(kitWord))) {
        if (stem == kitWord) continue;
        for (QMThesaurusMeaning& meaning : fThesaurus->LookUp(stem)) meanings.push_back(std::move(meaning));
    }
    return meanings;
}

std::set<std::string> QMProxSpellCheckEngine::GetThesaurusSuggestions(const std::string& word) {
    std::set<std::string> out;
    if (!fThesaurus || !fSpelling || word.empty()) return out;
    for (const std::string& suggestion : GetSuggestions(word))
        if (fThesaurus->Knows(suggestion)) out.insert(suggestion);
    return out;
}

void QMProxSpellCheckEngine::LoadSpelling() {
    Unload();
    fStatus.clear();
    const std::string language = GetSpellingLanguage();
    const std::string aff = FindLanguageDictionary(language);
    std::unique_ptr<QMSpellKit::Dictionary> dictionary;
    if (!aff.empty() && fPreloaded.dictionary && fPreloaded.affPath == aff)
        dictionary = std::move(fPreloaded.dictionary);
    else if (!aff.empty())
        dictionary = QMSpellKit::Dictionary::Open(aff, fs::path(aff).replace_extension(".dic").string());
    if (!dictionary) {
        fStatus = !QMHunspellLibrary::Failure().empty()
                      ? "Spelling cannot be checked: " + QMHunspellLibrary::Failure() + "."
                      : "Spelling cannot be checked: no dictionary for " + language + " was found.";
        // fSpelling stays null after this, which the other methods test before they use it.
        return;
    }
    fSpelling = std::make_unique<Spelling>();
    fSpelling->dictionary = std::move(dictionary);
    LoadUserDictionary();
    for (auto& context : fSpelling->contexts) context.Reset();
    fSpelling->ignoredWords = std::make_unique<QMSpellKit::WordList>(kIgnoredWordsCapacity);
    // Last, because the chain takes plain pointers to the objects made above.
    BuildChain();
}

void QMProxSpellCheckEngine::LoadUserDictionary() {
    const std::string folder = GetUserDictionaryFolder(GetSpellingLanguage());
    if (folder.empty()) return;
    fUserDictionary = std::make_unique<QMProxUserDictionary>(folder);
    // The trouble goes into the status, but spelling still loads and works without this
    // dictionary.
    if (!fUserDictionary->GetError().empty()) fStatus = fUserDictionary->GetError();
}

void QMProxSpellCheckEngine::BuildChain() {
    if (!fSpelling) return;
    fSpelling->chain.ignoredWords = fSpelling->ignoredWords.get();
    fSpelling->chain.dictionary = fSpelling->dictionary.get();
    fSpelling->chain.userDictionary = IsUserDictionaryOpen() ? fUserDictionary->GetFile() : nullptr;
}

bool QMProxSpellCheckEngine::IsUserDictionaryOpen() const { return fUserDictionary && fUserDictionary->IsOpen(); }

bool QMProxSpellCheckEngine::IgnoreWord(const std::string& word) {
    if (!fSpelling || word.empty()) return true;
    const std::string text = StripForList(ToKitText(word));
    // True also when there is nothing to add: the word is empty, already listed, or no dictionary
    // is loaded.
    if (text.empty() || fSpelling->ignoredWords->Find(text)) return true;
    return fSpelling->ignoredWords->Add(text);
}

bool QMProxSpellCheckEngine::UnignoreWord(const std::string& word) {
    if (!fSpelling || word.empty()) return true;
    return fSpelling->ignoredWords->Delete(StripForList(ToKitText(word)));
}

void QMProxSpellCheckEngine::ClearIgnoredWords() {
    if (!fSpelling) return;
    fSpelling->ignoredWords = std::make_unique<QMSpellKit::WordList>(kIgnoredWordsCapacity);
    // The old list was freed by the assignment, so the chain has to be given the new pointer
    // before the next Lookup.
    BuildChain();
}

void QMProxSpellCheckEngine::SetParagraphStart(bool start, int32_t context) {
    if (fSpelling) fSpelling->contexts[ContextIndex(context)].SetParagraphStart(start);
}

void QMProxSpellCheckEngine::ResetContext(int32_t context) {
    if (!fSpelling) return;
    fSpelling->contexts[ContextIndex(context)].Reset();
    // Otherwise a break before the jump would excuse a repeated word after it.
    fSpelling->afterBreak[ContextIndex(context)] = false;
}

std::vector<std::string> QMProxSpellCheckEngine::GetSuggestions(const std::string& word) {
    std::vector<std::string> out;
    if (!fSpelling) return out;
    for (const std::string& suggestion : fSpelling->dictionary->Suggest(QMSpellKit::NormalisedForm(ToKitText(word))))
        out.push_back(FromKitText(suggestion));
    return out;
}

QMSpellingProblemKind QMProxSpellCheckEngine::CheckWord(const std::string& word, int32_t context) {
    // A word of 100 bytes is checked, one of 101 is passed over. Passing over changes neither the
    // context nor the break flag.
    if (word.empty() || word.size() > kMaxCheckedWord || !fSpelling) return kNothingToReport;
    const size_t index = ContextIndex(context);
    QMSpellKit::Context& kit = fSpelling->contexts[index];
    kit.CheckWord(ToKitText(word));
    const uint32_t c = kit.GetConditions();
    QMSpellingProblemKind kind = kNothingToReport;
    if (c & QMSpellKit::kNothingToCheck) {
        kind = kNothingToReport;
    } else if (c & (QMSpellKit::kSingleLetter | QMSpellKit::kHasDigit)) {
        // Single letters and words with digits skip the dictionary: "B2" passes, and only a bare
        // "i" is reported.
        kind = word == "i" ? kMisspeltWord : kNothingToReport;
    } else if (!fSpelling->chain.Lookup(kit.GetNormalisedForm())) {
        // The lookup comes before the two tests below, so an unknown word that is also repeated
        // counts as misspelt.
        kind = kMisspeltWord;
    } else if (c == QMSpellKit::kUncapitalisedStart) {
        // The condition is compared with ==, not by bit: a known word is reported here only when
        // this is its sole condition.
        kind = kUncapitalisedStart;
    } else if (c == QMSpellKit::kRepeatedWord && !fSpelling->afterBreak[index]) {
        kind = kRepeatedWord;
    }
    const char last = word.back();
    // Set after the tests, as the flag tells the next call how this word ended.
    fSpelling->afterBreak[index] = EndsBreak(last);
    // A line end makes the next word in this context the first of a paragraph.
    if (last == '\r' || last == '\n') SetParagraphStart(true, context);
    return kind;
}
