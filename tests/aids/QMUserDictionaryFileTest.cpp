/*
 * Tests the user dictionary file down to its bytes: 1024-byte blocks of records in key order, each
 * record storing only what differs from the key before it. One dictionary written out by hand
 * serves as the reference that tests read, reproduce by learning words, or alter to get files that
 * must be refused or converted. The last tests go through QMProxUserDictionary, which works on
 * such a file in a folder, reports errors as text and trims words before learning them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "QMProxSpellCheckEngine.h"
#include "QMTestSupport.h"
#include "QMUserDictionaryFile.h"

namespace {

namespace fs = std::filesystem;
using File = QMUserDictionaryFile;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opening truncates an existing file, and the stream closes on return, so a dictionary opened next
// sees exactly these bytes.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One block written out by hand: block 0 as a leaf holding the sentinel
// and six learned words, in key order ("00", "05etc", "13mcdonald<4>McDonald",
// "14nasa", "20teh", "21usa", "26zorg"). Each record: value (LE), drop
// count, suffix, 0, pad to even length.
std::string HandWrittenDictionary() {
    std::string block(1024, '\0');
    // Built from a list of characters because a string literal would end at the first zero byte.
    // The drop count is how many characters to cut from the end of the previous key: "NASA"
    // follows a 19-character key, so dropping 0x12 (18) keeps "1", and adding "4nasa" gives
    // "14nasa". Padding depends on the record's length: "teh" takes 2 + 1 + 5 + 1 = 9 bytes and
    // gets one more, "etc." takes 8 and gets none.
    const std::string head = {
        0x06, 0x01,                    // version 6, character set 1
        0x50, char(0x80),              // leaf, 80 bytes in use
        0x00, 0x00, 0x00, '0', '0', 0x00,  // sentinel: class 0, key "00"
        0x05, 0x00, 0x01, '5', 'e', 't', 'c', 0x00,  // "etc.": class 5, keep "0", add "5etc"
        0x10, 0x00, 0x05, '1', '3', 'm', 'c', 'd', 'o', 'n', 'a', 'l', 'd', 0x04,
        'M', 'c', 'D', 'o', 'n', 'a', 'l', 'd', 0x00, 0x00,  // "McDonald": class 16, pad
        0x03, 0x00, 0x12, '4', 'n', 'a', 's', 'a', 0x00, 0x00,  // "NASA": class 3, keep "1"
        0x01, 0x00, 0x06, '2', '0', 't', 'e', 'h', 0x00, 0x00,  // "teh": class 1
        0x0B, 0x00, 0x04, '1', 'u', 's', 'a', 0x00,  // "U.S.A.": class 11, keep "2"
        0x02, 0x00, 0x04, '6', 'z', 'o', 'r', 'g', 0x00, 0x00,  // "Zorg": class 2, keep "2"
    };
    // Overwrites the first 80 bytes in place, so the block stays 1024 long with zeros after the
    // last record.
    block.replace(0, head.size(), head);
    return block;
}

// Open and Create return null on failure and drop the reason, so callers assert the pointer first.
// Declare this before the file it opens: the file is then closed before the folder goes.
struct DictionaryFolder {
    qmtest::TempDir folder;
    fs::path Path() const { return folder.Path() / "User Dictionary.qmdct"; }
    std::unique_ptr<File> Open() {
        File::OpenError error = File::OpenError::kNone;
        return File::Open(Path().string(), 1, error);
    }
    std::unique_ptr<File> Create() {
        File::OpenError error = File::OpenError::kNone;
        return File::Create(Path().string(), 1, error);
    }
};

// Rewinds first, so it lists the whole file wherever an earlier reading stopped.
std::vector<std::string> Words(File& file) {
    std::vector<std::string> words;
    std::string word;
    file.Rewind();
    while (file.Next(word)) words.push_back(word);
    return words;
}

TEST(QMUserDictionaryFileTest, NewFileIsOneBlockWithTheSentinel) {
    DictionaryFolder d;
    // The returned file is a temporary that closes at the end of this statement, before the bytes
    // are read.
    ASSERT_TRUE(d.Create());
    std::string expected(1024, '\0');
    // The 10 bytes in use (0x0A) are the 4-byte header and the 6-byte sentinel, which is never
    // listed as a word.
    expected.replace(0, 10, std::string{0x06, 0x01, 0x0A, char(0x80), 0x00, 0x00, 0x00, '0', '0', 0x00});
    EXPECT_EQ(ReadBytes(d.Path()), expected);
    auto file = d.Open();
    ASSERT_TRUE(file);
    EXPECT_TRUE(Words(*file).empty());
}

TEST(QMUserDictionaryFileTest, ReadsAHandWrittenFileInKeyOrderWithEachWordsCase) {
    DictionaryFolder d;
    WriteBytes(d.Path(), HandWrittenDictionary());
    auto file = d.Open();
    ASSERT_TRUE(file);
    // The order is that of the keys, not of the spellings: by plain character codes "McDonald"
    // would come before "etc.".
    EXPECT_EQ(Words(*file), (std::vector<std::string>{"etc.", "McDonald", "NASA", "teh", "U.S.A.", "Zorg"}));
    EXPECT_FALSE(file->IsDamaged());
}

TEST(QMUserDictionaryFileTest, LearningTheSameWordsWritesTheHandWrittenBytes) {
    DictionaryFolder d;
    auto file = d.Create();
    ASSERT_TRUE(file);
    for (const char* word : {"Zorg", "teh", "U.S.A.", "McDonald", "etc.", "NASA"}) EXPECT_EQ(file->Add(word), 1) << word;
    // The words were learned out of order, so each one must be inserted at its key's place and its
    // neighbours' drop counts kept right. The file is still open here, so Add has to have written
    // its changes by the time it returns.
    EXPECT_EQ(ReadBytes(d.Path()), HandWrittenDictionary());
}

TEST(QMUserDictionaryFileTest, CaseClassesDecideWhichFormsAreKnown) {
    DictionaryFolder d;
    auto file = d.Create();
    ASSERT_TRUE(file);
    file->Add("blorp");
    EXPECT_TRUE(file->Knows("blorp"));
    EXPECT_TRUE(file->Knows("Blorp"));
    EXPECT_TRUE(file->Knows("BLORP"));
    EXPECT_FALSE(file->Knows("bLorp"));
    // Learned again capitalised: one record, no longer known in lower case.
    file->Add("Blorp");
    EXPECT_FALSE(file->Knows("blorp"));
    EXPECT_TRUE(file->Knows("Blorp"));
    EXPECT_TRUE(file->Knows("BLORP"));
    EXPECT_EQ(Words(*file), std::vector<std::string>{"Blorp"});
}

TEST(QMUserDictionaryFileTest, WordLengthLimitAndRefusedWords) {
    DictionaryFolder d;
    auto file = d.Create();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Add(std::string(63, 'q')), 1);
    EXPECT_EQ(file->Add(std::string(64, 'q')), 0);
    EXPECT_EQ(file->Add(""), 0);
    // The length is passed so that the zero byte stays in the word. A zero ends a record's suffix
    // in the file, so such a word could not be stored.
    EXPECT_EQ(file->Add(std::string("a\0b", 3)), 0);
    EXPECT_EQ(Words(*file), std::vector<std::string>{std::string(63, 'q')});
}

TEST(QMUserDictionaryFileTest, DeletedRecordsAreHiddenAndRevivedByLearning) {
    DictionaryFolder d;
    auto file = d.Create();
    ASSERT_TRUE(file);
    // Deleting succeeds even for a word that was never learned, and must not make it appear in the
    // list.
    EXPECT_EQ(file->Delete("grommet"), 1);
    EXPECT_TRUE(Words(*file).empty());
    EXPECT_FALSE(file->Knows("grommet"));
    file->Add("grommet");
    EXPECT_EQ(Words(*file), std::vector<std::string>{"grommet"});
}

TEST(QMUserDictionaryFileTest, ManyWordsSplitBlocksAndAllComeBackAfterReopening) {
    DictionaryFolder d;
    std::set<std::string> learned;
    {
        auto file = d.Create();
        ASSERT_TRUE(file);
        for (int i = 0; i < 600; ++i) {
            std::string word = "w";
            // Spreads the words over the alphabet without random numbers. For i = 1, n is 7919,
            // which gives p, s, l, and the line below adds b: "wpslb". For i = 0 the loop adds
            // nothing and the word is "wa". Repeats are skipped by the set.
            for (int n = i * 7919 % 100000; n; n /= 26) word.push_back(static_cast<char>('a' + n % 26));
            word.push_back(static_cast<char>('a' + i % 26));
            if (learned.insert(word).second) {
                ASSERT_EQ(file->Add(word), 1) << word;
            }
        }
        EXPECT_GT(file->GetBlockCount(), 3);
    }
    const std::string bytes = ReadBytes(d.Path());
    EXPECT_EQ(bytes.size() % 1024, 0u);
    // The top bit of byte 3 marks a leaf. Once the words outgrow one block, block 0 stays the
    // place to start from but no longer holds the leaf records.
    EXPECT_EQ(static_cast<uint8_t>(bytes[3]) & 0x80, 0) << "block 0 became an inner block";
    auto file = d.Open();
    ASSERT_TRUE(file);
    const std::vector<std::string> words = Words(*file);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()), learned);
    EXPECT_TRUE(std::is_sorted(words.begin(), words.end())) << "one group, so key order is the alphabet's";
    for (const std::string& word : learned) ASSERT_TRUE(file->Knows(word)) << word;
}

TEST(QMUserDictionaryFileTest, BadFilesAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::string bytes;
        File::OpenError error;
    };
    std::string otherSet = HandWrittenDictionary();
    otherSet[1] = 7;
    std::string otherVersion = HandWrittenDictionary();
    otherVersion[0] = 9;
    // The 1000 zero bytes also lack a valid version, so this case shows that the length is checked
    // first.
    const std::vector<Case> cases = {
        {"short", std::string(1000, '\0'), File::OpenError::kTooShort},
        {"other character set", otherSet, File::OpenError::kOtherCharacterSet},
        {"other version", otherVersion, File::OpenError::kBadVersion},
    };
    for (const Case& c : cases) {
        DictionaryFolder d;
        WriteBytes(d.Path(), c.bytes);
        File::OpenError error = File::OpenError::kNone;
        EXPECT_FALSE(File::Open(d.Path().string(), 1, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_FALSE(File::Describe(error).empty());
    }
}

TEST(QMUserDictionaryFileTest, AVersion5FileIsConvertedWhenOpenedForWriting) {
    DictionaryFolder d;
    std::string old = HandWrittenDictionary();
    old[0] = 5;
    WriteBytes(d.Path(), old);
    auto file = d.Open();
    ASSERT_TRUE(file);
    // Only the version byte changes from 5 to 6; the records stay as they were, and merely opening
    // the file is enough to rewrite it.
    EXPECT_EQ(ReadBytes(d.Path()), HandWrittenDictionary());
}

// The engine's user dictionary over a damaged or huge file: a clear
// message, and the file is left exactly as it was.
TEST(QMUserDictionaryFileTest, DamagedOrHugeFilesAreNeverRewritten) {
    std::string runsPast = HandWrittenDictionary();
    runsPast[2] = 0x60;  // in use past the last record: the next one has no end
    // Fills the 16 bytes between the real end, 80, and the claimed end, 96, with nonzero bytes,
    // because the zeros there could pass for the end of a record.
    std::fill(runsPast.begin() + 80, runsPast.begin() + 96, 'x');
    std::string badUse = HandWrittenDictionary();
    badUse[2] = 0x02, badUse[3] = 0x00;  // 2 bytes in use, less than the header
    for (const std::string& bytes : {runsPast, badUse}) {
        qmtest::TempDir folder;
        const fs::path path = folder.Path() / QMProxUserDictionary::kFileName;
        WriteBytes(path, bytes);
        QMProxUserDictionary dictionary(folder.Path().string());
        EXPECT_FALSE(dictionary.IsOpen());
        EXPECT_NE(dictionary.GetError().find("damaged"), std::string::npos) << dictionary.GetError();
        EXPECT_FALSE(dictionary.AddWord("anything"));
        EXPECT_EQ(ReadBytes(path), bytes);
    }
    qmtest::TempDir folder;
    const fs::path path = folder.Path() / QMProxUserDictionary::kFileName;
    WriteBytes(path, HandWrittenDictionary());
    // The first block stays valid, so the size alone must cause the refusal.
    fs::resize_file(path, 40u * 1024 * 1024);  // sparse: past the largest possible dictionary
    QMProxUserDictionary dictionary(folder.Path().string());
    EXPECT_FALSE(dictionary.IsOpen());
    EXPECT_NE(dictionary.GetError().find("larger"), std::string::npos) << dictionary.GetError();
    EXPECT_EQ(fs::file_size(path), 40u * 1024 * 1024);
    EXPECT_EQ(ReadBytes(path).substr(0, 1024), HandWrittenDictionary());
}

TEST(QMUserDictionaryFileTest, LearnedWordsLoseTheirEndPunctuationAndQuotes) {
    qmtest::TempDir folder;
    QMProxUserDictionary dictionary(folder.Path().string());
    ASSERT_TRUE(dictionary.IsOpen());
    EXPECT_TRUE(dictionary.AddWord("Blorvik."));
    EXPECT_TRUE(dictionary.AddWord("'quibbet'"));
    // The bytes 0x91 and 0x92 are the curly single quotes of Windows-1252. The trimming belongs to
    // this class: the file's own Add keeps the period of "etc.".
    EXPECT_TRUE(dictionary.AddWord("\x91snark\x92"));
    // Nothing is left after trimming, so there is no word to learn.
    EXPECT_FALSE(dictionary.AddWord("'"));
    EXPECT_EQ(dictionary.GetWords(), (std::vector<std::string>{"Blorvik", "quibbet", "snark"}));
    // Replaces the whole list instead of adding to it: the three words learned above are gone.
    dictionary.SetWords({"zygal", "Aardy"});
    EXPECT_EQ(dictionary.GetWords(), (std::vector<std::string>{"Aardy", "zygal"}));
}

}  // namespace
