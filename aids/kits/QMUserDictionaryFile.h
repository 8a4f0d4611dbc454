#pragma once

// The file of one user dictionary ("User Dictionary.qmdct"): a B+-tree of
// 1024-byte blocks whose leaf records carry the words the writer learned.
//
//   block 0          the root (bytes 0-1: format version 6, character set)
//   other blocks     bytes 0-1: the next block of the same level, 0xFFFF last
//   bytes 2-3        bit 15 leaf, bits 0-14 bytes in use (header included)
//   records          value (16-bit), drop count (8-bit), key suffix, 0, pad
//
// All 16-bit fields are little-endian. Keys are front-coded within a block
// (the drop count removes bytes from the previous key, the suffix adds
// bytes), so each block decodes by itself. A leaf value is the word's case
// class (0 for a deleted word); an inner value is a child block number.
//
// A key is the word's phonetic group as two digits ("00" to "26": the group
// of its first letter), the coded letters of its lower-cased form (each
// letter's own byte), and for a word of no simple shape the separator byte
// 4 followed by the word as written.
//
// The whole file is held in memory; each change is written by replacing the
// file atomically, so a failed write leaves the previous file as it was. A
// file that is damaged, too large or of another format is refused when
// opened and never rewritten.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QMUserDictionaryFile {
public:
    static constexpr size_t kBlockSize = 1024;
    static constexpr int32_t kMaxBlocks = 32767;
    static constexpr int kMaxLevels = 6;
    static constexpr size_t kMaxWordBytes = 63;
    static constexpr uint8_t kVersion = 6;
    static constexpr uint8_t kGroupBase = '0';
    static constexpr uint8_t kGroupRadix = 10;
    static constexpr uint8_t kSeparator = 4;
    static constexpr uint8_t kUnknownUnit = 8;

    enum class OpenError { kNone, kCannotOpen, kTooShort, kTooLarge, kBadVersion, kOtherCharacterSet, kCannotWrite };

    // Creates the file (replacing any of that name) as a new, empty
    // dictionary. Null on failure, with the reason.
    static std::unique_ptr<QMUserDictionaryFile> Create(const std::string& path, int32_t characterSet,
                                                        OpenError& error);
    // Opens an existing file for reading and writing, or for reading only
    // when it cannot be written. A version-5 file opened for writing is
    // converted at once.
    static std::unique_ptr<QMUserDictionaryFile> Open(const std::string& path, int32_t characterSet,
                                                      OpenError& error);
    static std::string Describe(OpenError error);

    // Nonzero when stored.
    int Add(const std::string& word);
    // Stores the word's key with the value 0 (deleted).
    int Delete(const std::string& word);
    void Rewind();
    // The next live word, given back as its case class says; false at the
    // end and on a damaged file.
    bool Next(std::string& word);
    // Whether a live record with the word's key has a case class the word's
    // own shape accepts.
    bool Knows(const std::string& word);

    bool IsReadOnly() const { return fReadOnly; }
    bool IsDamaged() const { return fDamaged; }
    int32_t GetBlockCount() const { return fBlockCount; }

    // What a word becomes in the file: its case class and stored form, or
    // class 0 when the word is refused.
    struct Normalised {
        uint16_t caseClass = 0;
        std::string stored;
    };
    static Normalised Normalise(const std::string& word, int32_t characterSet);
    static std::string KeyOf(const std::string& stored);
    static std::string SentinelKey();

private:
    struct Record {
        uint16_t value;
        std::string key;
    };
    struct Block {
        bool leaf = true;
        uint16_t link = 0;  // or the header in block 0
        std::vector<Record> records;
    };

    QMUserDictionaryFile() = default;
    bool ReadBlock(int32_t number, Block& block);
    bool Get(int32_t number, Block& block);
    std::vector<uint8_t> Encode(const Block& block, int32_t number, bool& fits) const;
    bool Descend(const std::string& key, std::vector<int32_t>& path, Block& leaf);
    bool Store(const std::string& key, uint16_t value);
    bool InsertInto(std::vector<int32_t>& path, size_t level, const std::string& key, uint16_t value);
    bool Commit();
    static std::string Decode(const std::string& key, uint16_t caseClass);

    std::string fPath;
    std::string fBytes;  // the file as it stands on disk
    int32_t fCharacterSet = 1;
    int32_t fBlockCount = 0;
    bool fReadOnly = false;
    bool fDamaged = false;
    // The blocks changed by the operation in progress; written together.
    std::map<int32_t, Block> fPending;
    int32_t fPendingCount = 0;
    // The enumeration: not started, at a block and record, or ended.
    enum class Walk { kNotStarted, kPositioned, kEnded } fWalk = Walk::kNotStarted;
    int32_t fWalkBlock = 0;
    size_t fWalkRecord = 0;
};
