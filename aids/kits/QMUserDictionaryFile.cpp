/*
 * Keeps a user's words in a file of fixed-size blocks that form a search tree with its root in
 * block 0. A word is normalised to a lower-case stored form plus a class that records its capitals
 * and periods; the form becomes the key and the class the record's value, with 0 marking a deleted
 * word. The file is held in memory: a change is staged in fPending, and Commit writes the complete
 * file before it replaces that copy. Enumeration follows the links between leaves. Once damage is
 * found, lookups, changes and enumeration are refused.
 */
#include "QMUserDictionaryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>

#include "QMRegistryDisk.h"
#include "QMSpellKit.h"

namespace {

using File = QMUserDictionaryFile;

// Values are stored low byte first. The casts stop a byte above 0x7F from being sign-extended into
// the other half.
uint16_t Read16(const std::string& bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

size_t CommonPrefix(const std::string& a, const std::string& b) {
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    return n;
}

// Bytes of a record coded against the previous key of its block.
size_t RecordLength(const std::string& previous, const std::string& key) {
    // Two bytes of value, one byte of drop count, the new suffix and a closing zero, padded to an
    // even length. A 6-byte key that shares 5 bytes with the previous one takes 3 + 1 + 1 = 5,
    // padded to 6. Encode relies on this being exactly the space it fills.
    const size_t length = 3 + (key.size() - CommonPrefix(previous, key)) + 1;
    return length + (length & 1);
}

// Keys compare as unsigned bytes, a prefix first.
bool KeyLess(const std::string& a, const std::string& b) {
    // Plain char may be signed, which would sort accented letters before the ASCII ones and break
    // the tree's order.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<uint8_t>(x) < static_cast<uint8_t>(y);
    });
}

bool IsWordCharacter(unsigned char c) {
    return QMSpellKit::IsLetter(c) || (c >= '0' && c <= '9') || c == '\'' || c == '.';
}

// Whether a stored class accepts a word looked up in the given class.
bool Accepts(uint16_t lookedUp, uint16_t stored) {
    // Classes 1, 2 and 3 are lower case, capitalised and all capitals; 4 is added for a final
    // period, 8 for the "V.O." pattern, and 16 stands for mixed forms. Looking up "Hammer" (2)
    // accepts a stored "hammer" (1), but looking up "hammer" (1) does not accept a stored "Hammer"
    // (2). "VO" (3) also accepts a stored "V.O." (11).
    switch (lookedUp) {
        case 1: return stored == 1;
        case 2: return stored == 1 || stored == 2;
        case 3: return stored == 1 || stored == 2 || stored == 3 || stored == 11;
        case 5: return stored == 1 || stored == 5;
        case 6: return stored == 1 || stored == 2 || stored == 5 || stored == 6;
        case 7: return (stored >= 1 && stored <= 3) || (stored >= 5 && stored <= 7) || stored == 11;
        case 9: return stored == 9;
        case 10: return stored == 9 || stored == 10;
        case 11: return stored >= 9 && stored <= 11;
        case 16: return stored == 16;
        case 20: return stored == 16 || stored == 20;
        default: return false;
    }
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    QMRegistryDisk::Stamp stamp;
    return QMRegistryDisk::ReplaceAtomically(path, bytes, stamp) == 0;
}

}  // namespace

// ---- Words and keys

File::Normalised File::Normalise(const std::string& word, int32_t characterSet) {
    Normalised result;
    if (word.empty() || word.size() > kMaxWordBytes) return result;
    // Control bytes would break the key (0 ends a suffix, 4 to 8 are marks).
    for (unsigned char c : word)
        if (c < 0x20) return result;
    // Outside this range the word is kept without folding case, under the single class 1.
    if (characterSet < 1 || characterSet > 39) {
        result.caseClass = 1;
        result.stored = word;
        return result;
    }
    int uppers = 0;
    bool anyLower = false, mixed = false, alternates = true, innerPeriod = false;
    for (size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (QMSpellKit::IsUpper(c)) ++uppers;
        if (QMSpellKit::IsLower(c)) anyLower = true;
        if (!IsWordCharacter(c)) mixed = true;
        // Positions count from one here, so index 0 is odd. The pattern holds when word characters
        // and periods take turns, as in "V.O.".
        const bool oddPosition = (i % 2) == 0;
        if (oddPosition ? (c == '.' || !IsWordCharacter(c)) : c != '.') alternates = false;
        if (c == '.' && i + 1 < word.size()) innerPeriod = true;
    }
    const bool trailingPeriod = word.back() == '.';
    uint16_t caseClass = 0;
    // "etc." adds 4 and "V.O." adds 8. An inner period outside that pattern makes the word mixed:
    // "Ph.D." fails at the "h", where a period was due.
    if (!innerPeriod) {
        if (trailingPeriod) caseClass += 4;
    } else if (alternates && trailingPeriod) {
        caseClass += 8;
        mixed = false;
    } else {
        mixed = true;
        if (trailingPeriod) caseClass += 4;
    }
    if (!mixed) {
        const auto first = static_cast<unsigned char>(word[0]);
        // "HAMMER" adds 3, "Hammer" 2 and "hammer" or "12" 1. "McKay" fits none of these and
        // becomes mixed.
        if (!anyLower && uppers > 0) caseClass += 3;
        else if (QMSpellKit::IsUpper(first) && uppers == 1) caseClass += 2;
        else if (uppers == 0) caseClass += 1;
        else mixed = true;
    }
    std::string lowered;
    for (unsigned char c : word) lowered.push_back(static_cast<char>(QMSpellKit::ToLower(c)));
    if (!mixed) {
        // The class restores the periods later: "V.O." is stored as "vo" with class 8 + 3 = 11.
        lowered.erase(std::remove(lowered.begin(), lowered.end(), '.'), lowered.end());
        result.stored = lowered;
        result.caseClass = caseClass;
    } else {
        if (trailingPeriod) lowered.pop_back();
        std::string asWritten = word;
        if (trailingPeriod) asWritten.pop_back();
        // A mixed word keeps its exact spelling after the separator, since no class could rebuild
        // it. "Ph.D." is stored as "ph.d", the separator and "Ph.D", with class 20 for the final
        // period.
        result.stored = lowered + static_cast<char>(kSeparator) + asWritten;
        result.caseClass = static_cast<uint16_t>(16 | (caseClass & 4));
    }
    // A lone "." leaves nothing to store; class 0 makes Add, Delete and Knows refuse it.
    if (result.stored.empty()) result.caseClass = 0;
    return result;
}

std::string File::KeyOf(const std::string& stored) {
    const size_t separator = stored.find(static_cast<char>(kSeparator));
    const std::string lower = stored.substr(0, separator);
    // The phonetic group: 0 for a form that does not start with a letter
    // from a to z, else the letter's place; letters past z join z.
    int group = 0;
    // "hammer" gets group 8 and "12" group 0; a first byte above 'z', such as an accented letter,
    // gets 26.
    if (!lower.empty()) {
        const auto first = static_cast<unsigned char>(lower[0]);
        if (first >= 'a') group = first > 'z' ? 26 : first - 'a' + 1;
    }
    std::string key;
    // The group leads the key as two digits, so the tree is ordered by group first and by spelling
    // within it.
    key.push_back(static_cast<char>(kGroupBase + group / kGroupRadix));
    key.push_back(static_cast<char>(kGroupBase + group % kGroupRadix));
    // A hyphen and the like become one common unit here, but the part after the separator,
    // appended below, keeps the real characters, so "e-mail" can still be told from "e/mail".
    for (unsigned char c : lower) key.push_back(static_cast<char>(IsWordCharacter(c) ? c : kUnknownUnit));
    if (separator != std::string::npos) key += stored.substr(separator);
    return key;
}

// Group 0 with no word after it. It is a prefix of the other keys of group 0, so it sorts before
// the words and marks the start of the first leaf.
std::string File::SentinelKey() { return std::string{static_cast<char>(kGroupBase), static_cast<char>(kGroupBase)}; }

// Rebuilds the spelling from key and class. For "vo" with class 11 the shape is 3, which gives
// "VO", and the 8 then puts a period after each letter: "V.O.".
std::string File::Decode(const std::string& key, uint16_t caseClass) {
    const size_t separator = key.find(static_cast<char>(kSeparator));
    if (caseClass == 16 || caseClass == 20) {
        std::string word = separator == std::string::npos ? std::string() : key.substr(separator + 1);
        if (caseClass == 20) word.push_back('.');
        return word;
    }
    // The first two bytes are the group digits and not part of the word.
    std::string word = key.substr(2, separator == std::string::npos ? std::string::npos : separator - 2);
    for (char& c : word)
        if (static_cast<uint8_t>(c) == kUnknownUnit) c = '?';
    const int shape = caseClass & 3;
    if (!word.empty() && shape >= 2) word[0] = static_cast<char>(QMSpellKit::ToUpper(static_cast<uint8_t>(word[0])));
    if (shape == 3)
        for (char& c : word) c = static_cast<char>(QMSpellKit::ToUpper(static_cast<uint8_t>(c)));
    if (caseClass & 8) {
        std::string spaced;
        for (char c : word) spaced += std::string{c, '.'};
        return spaced;
    }
    if ((caseClass & 4) && (word.empty() || word.back() != '.')) word.push_back('.');
    return word;
}

// ---- Opening

std::string File::Describe(OpenError error) {
    switch (error) {
        case OpenError::kNone: return "";
        case OpenError::kCannotOpen: return "The file cannot be opened.";
        case OpenError::kTooShort: return "The file is shorter than one block; it is damaged.";
        case OpenError::kTooLarge: return "The file is larger than a user dictionary can be.";
        case OpenError::kBadVersion: return "The file is not a user dictionary of a version this program reads.";
        case OpenError::kOtherCharacterSet: return "The file was written for another character set.";
        case OpenError::kCannotWrite: return "The file cannot be written.";
    }
    return "";
}

std::unique_ptr<File> File::Create(const std::string& path, int32_t characterSet, OpenError& error) {
    std::string bytes(kBlockSize, '\0');
    bytes[0] = static_cast<char>(kVersion);
    bytes[1] = static_cast<char>(characterSet);
    // Bytes 2 and 3 read as 0x800A: the leaf flag and 10 bytes in use. These are the 4-byte header
    // and one 6-byte record holding the sentinel key with value 0, from which Next starts.
    bytes[2] = 0x0A;
    bytes[3] = static_cast<char>(0x80);
    bytes[7] = static_cast<char>(kGroupBase);
    bytes[8] = static_cast<char>(kGroupBase);
    if (!WriteFile(path, bytes)) {
        error = OpenError::kCannotWrite;
        return nullptr;
    }
    std::unique_ptr<File> file(new File);
    file->fPath = path;
    file->fBytes = std::move(bytes);
    file->fCharacterSet = characterSet;
    file->fBlockCount = 1;
    error = OpenError::kNone;
    return file;
}

std::unique_ptr<File> File::Open(const std::string& path, int32_t characterSet, OpenError& error) {
    error = OpenError::kCannotOpen;
    // Without O_NONBLOCK, opening a named pipe could wait for a writer; the regular-file test
    // below then turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (info.st_size > static_cast<off_t>(kMaxBlocks) * static_cast<off_t>(kBlockSize)) {
        ::close(fd);
        error = OpenError::kTooLarge;
        return nullptr;
    }
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A file that shrank since fstat ends early; the buffer is cut to what was read, and a
        // result below one block is refused.
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    if (bytes.size() < kBlockSize) {
        error = OpenError::kTooShort;
        return nullptr;
    }
    const auto b0 = static_cast<uint8_t>(bytes[0]), b1 = static_cast<uint8_t>(bytes[1]);
    int32_t fileSet = 0;
    bool old = false;
    // Older headers are recognised before the current one: a first byte of 5 has the set in the
    // second byte, while a second byte of 0 or from 40 up means the set is in the first.
    if (b0 == 5) {
        fileSet = b1, old = true;
    } else if (b1 == 0 || b1 >= 40) {
        fileSet = b0, old = true;
    } else if (b0 == kVersion) {
        fileSet = b1;
    } else {
        error = OpenError::kBadVersion;
        return nullptr;
    }
    if (fileSet != characterSet) {
        error = OpenError::kOtherCharacterSet;
        return nullptr;
    }
    std::unique_ptr<File> file(new File);
    file->fPath = path;
    file->fCharacterSet = characterSet;
    file->fReadOnly = ::access(path.c_str(), W_OK) != 0;
    // Trailing blocks that start with two zero bytes belong to no tree.
    int32_t count = static_cast<int32_t>(bytes.size() / kBlockSize);
    while (count > 1 && bytes[(count - 1) * kBlockSize] == 0 && bytes[(count - 1) * kBlockSize + 1] == 0) --count;
    // fBytes keeps the trailing blocks, so it can be longer than the count says; new blocks are
    // numbered from the count and take their place.
    file->fBlockCount = count;
    file->fBytes = std::move(bytes);
    // An old header is rewritten at once. A read-only file keeps its old header and opens without
    // this step, and Store will refuse changes to it.
    if (old && !file->fReadOnly) {
        file->fBytes[0] = static_cast<char>(kVersion);
        file->fBytes[1] = static_cast<char>(characterSet);
        if (!WriteFile(path, file->fBytes)) {
            error = OpenError::kCannotWrite;
            return nullptr;
        }
    }
    error = OpenError::kNone;
    return file;
}

// ---- Blocks

bool File::ReadBlock(int32_t number, Block& block) {
    if (number < 0 || number >= fBlockCount || (static_cast<size_t>(number) + 1) * kBlockSize > fBytes.size()) {
        fDamaged = true;
        return false;
    }
    const size_t base = static_cast<size_t>(number) * kBlockSize;
    // The high bit marks a leaf and the other 15 bits give the offset where the used bytes end, 4
    // for a block without records.
    const uint16_t used = Read16(fBytes, base + 2);
    block = Block{};
    block.leaf = (used & 0x8000) != 0;
    // In block 0 these two bytes are the version and the character set, so its link means nothing
    // and must not be followed.
    block.link = Read16(fBytes, base);
    const size_t end = used & 0x7FFF;
    if (end < 4 || end > kBlockSize) {
        fDamaged = true;
        return false;
    }
    std::string previous;
    size_t at = 4;
    while (at < end) {
        if (at + 3 > end) {
            fDamaged = true;
            return false;
        }
        const uint16_t value = Read16(fBytes, base + at);
        const auto drop = static_cast<uint8_t>(fBytes[base + at + 2]);
        // A record cannot drop more bytes than the previous key has; without the test the
        // subtraction below would wrap around.
        if (drop > previous.size()) {
            fDamaged = true;
            return false;
        }
        size_t zero = at + 3;
        while (zero < end && fBytes[base + zero] != 0) ++zero;
        if (zero >= end) {
            fDamaged = true;
            return false;
        }
        // With "abcde" before it, a drop of 1 and the suffix "xy" give "abcdxy". Records therefore
        // decode only in order from the start of the block.
        std::string key = previous.substr(0, previous.size() - drop) + fBytes.substr(base + at + 3, zero - at - 3);
        block.records.push_back({value, key});
        previous = std::move(key);
        at = zero + 1;
        // Records start at even offsets, as RecordLength pads them.
        at += at & 1;
    }
    return true;
}

// A staged block hides the one in the file, so the steps of one change see each other's work
// before Commit.
bool File::Get(int32_t number, Block& block) {
    const auto pending = fPending.find(number);
    if (pending != fPending.end()) {
        block = pending->second;
        return true;
    }
    return ReadBlock(number, block);
}

// Also serves as a trial: InsertInto discards the bytes and looks at fits alone. When fits is
// false the bytes are incomplete.
std::vector<uint8_t> File::Encode(const Block& block, int32_t number, bool& fits) const {
    std::vector<uint8_t> bytes(kBlockSize, 0);
    std::string previous;
    size_t at = 4;
    fits = true;
    for (const Record& record : block.records) {
        const size_t length = RecordLength(previous, record.key);
        if (at + length > kBlockSize) {
            fits = false;
            return bytes;
        }
        const size_t common = CommonPrefix(previous, record.key);
        Put16(bytes, at, record.value);
        bytes[at + 2] = static_cast<uint8_t>(previous.size() - common);
        // The closing zero and the padding need no writing because the buffer starts out zeroed.
        std::copy(record.key.begin() + static_cast<long>(common), record.key.end(), bytes.begin() + static_cast<long>(at + 3));
        at += length;
        previous = record.key;
    }
    if (number == 0) {
        bytes[0] = static_cast<uint8_t>(fBytes[0]);
        bytes[1] = static_cast<uint8_t>(fBytes[1]);
    } else {
        Put16(bytes, 0, block.link);
    }
    Put16(bytes, 2, static_cast<uint16_t>(at | (block.leaf ? 0x8000 : 0)));
    return bytes;
}

// Walks from the root to the leaf where the key belongs and leaves the block numbers passed in
// path, the root first. A block met twice, an inner block without records or too many levels marks
// the file as damaged.
bool File::Descend(const std::string& key, std::vector<int32_t>& path, Block& leaf) {
    path.clear();
    std::set<int32_t> seen;
    int32_t number = 0;
    for (int level = 0; level < kMaxLevels; ++level) {
        if (!seen.insert(number).second) break;
        Block block;
        if (!Get(number, block)) return false;
        path.push_back(number);
        if (block.leaf) {
            leaf = std::move(block);
            return true;
        }
        if (block.records.empty()) break;
        // Takes the last child whose key is not above the one sought: among children keyed b, f
        // and m, "g" goes to f. A key below them all goes to the first child.
        size_t child = 0;
        for (size_t i = 1; i < block.records.size(); ++i)
            if (!KeyLess(key, block.records[i].key)) child = i;
        number = block.records[child].value;
    }
    fDamaged = true;
    return false;
}

// ---- Storing

bool File::InsertInto(std::vector<int32_t>& path, size_t level, const std::string& key, uint16_t value) {
    const int32_t number = path[level];
    Block block;
    if (!Get(number, block)) return false;
    auto at = std::find_if(block.records.begin(), block.records.end(),
                           [&](const Record& r) { return !KeyLess(r.key, key); });
    // Forms that differ in case share a key, so storing one replaces the class of the other.
    // Deletion arrives here too, with value 0.
    if (at != block.records.end() && at->key == key) {
        at->value = value;
        fPending[number] = block;
        return true;
    }
    block.records.insert(at, Record{value, key});
    bool fits = false;
    Encode(block, number, fits);
    if (fits) {
        fPending[number] = block;
        return true;
    }
    // The block splits: the first record that ends at or past the middle
    // begins the new block.
    const bool root = number == 0;
    // A root split needs two new blocks because both halves move out; another block gives up one
    // half and stays where it is.
    if (fPendingCount + (root ? 2 : 1) > kMaxBlocks) return false;
    // Splitting the root makes the tree one level deeper, and Descend stops at kMaxLevels.
    if (root && path.size() >= static_cast<size_t>(kMaxLevels)) return false;
    // New blocks are addressed in multiples of the block size, so a file that ends in part of a
    // block is refused.
    if (fBytes.size() % kBlockSize != 0) {
        fDamaged = true;
        return false;
    }
    size_t split = 0, end = 4;
    std::string previous;
    for (; split < block.records.size(); ++split) {
        end += RecordLength(previous, block.records[split].key);
        previous = block.records[split].key;
        if (end >= kBlockSize / 2) break;
    }
    // Keeps the lower half from ending up empty when the first record alone passes the middle.
    if (split == 0) split = 1;
    Block upper;
    upper.leaf = block.leaf;
    upper.records.assign(block.records.begin() + static_cast<long>(split), block.records.end());
    block.records.resize(split);
    const int32_t upperNumber = fPendingCount++;
    if (!root) {
        // The new block takes over the old link and the old block points to the new one, so the
        // chain of leaves stays in key order for Next.
        upper.link = block.link;
        block.link = static_cast<uint16_t>(upperNumber);
        fPending[upperNumber] = upper;
        fPending[number] = block;
        // The parent learns the new block by its first key and may split in turn, up to the root.
        // Block 0 is handled below, so level is above 0 here.
        return InsertInto(path, level - 1, upper.records.front().key, static_cast<uint16_t>(upperNumber));
    }
    // The root stays block 0: its lower half moves out, and it becomes an
    // inner block over the two halves.
    const int32_t lowerNumber = fPendingCount++;
    // 0xFFFF ends the chain, as the upper half is the last block of its level.
    upper.link = 0xFFFF;
    block.link = static_cast<uint16_t>(upperNumber);
    Block newRoot;
    newRoot.leaf = false;
    // The sentinel key stands for the lower half, so keys below the upper half's first one lead
    // there.
    newRoot.records = {Record{static_cast<uint16_t>(lowerNumber), SentinelKey()},
                       Record{static_cast<uint16_t>(upperNumber), upper.records.front().key}};
    fPending[upperNumber] = upper;
    fPending[lowerNumber] = block;
    fPending[0] = newRoot;
    return true;
}

bool File::Store(const std::string& key, uint16_t value) {
    if (fReadOnly || fDamaged) return false;
    fPending.clear();
    fPendingCount = fBlockCount;
    std::vector<int32_t> path;
    Block leaf;
    // The steps run in this order and stop at the first failure. Nothing outside fPending changes
    // before Commit, and fPending is emptied either way.
    bool stored = Descend(key, path, leaf) && InsertInto(path, path.size() - 1, key, value) && Commit();
    fPending.clear();
    return stored;
}

bool File::Commit() {
    std::string bytes = fBytes;
    // The image grows but does not shrink, since it may still hold trailing blocks beyond the
    // count.
    if (bytes.size() < static_cast<size_t>(fPendingCount) * kBlockSize)
        bytes.resize(static_cast<size_t>(fPendingCount) * kBlockSize, '\0');
    for (const auto& [number, block] : fPending) {
        bool fits = false;
        const std::vector<uint8_t> encoded = Encode(block, number, fits);
        if (!fits) return false;
        std::copy(encoded.begin(), encoded.end(), bytes.begin() + static_cast<long>(number) * kBlockSize);
    }
    // The disk comes first: when the write fails, fBytes and the block count still describe the
    // old state, and Add or Delete answers 0.
    if (!WriteFile(fPath, bytes)) return false;
    fBytes = std::move(bytes);
    fBlockCount = fPendingCount;
    return true;
}

// Answers 1 when the word was stored and 0 when it cannot be a word or the store failed. Adding a
// listed word again succeeds.
int File::Add(const std::string& word) {
    const Normalised normal = Normalise(word, fCharacterSet);
    if (normal.caseClass == 0) return 0;
    return Store(KeyOf(normal.stored), normal.caseClass) ? 1 : 0;
}

// Overwrites the class with 0 and keeps the record, which Knows and Next then treat as absent. A
// word that was not listed gets such a record too, and the answer is still 1.
int File::Delete(const std::string& word) {
    const Normalised normal = Normalise(word, fCharacterSet);
    if (normal.caseClass == 0) return 0;
    return Store(KeyOf(normal.stored), 0) ? 1 : 0;
}

// The key finds the record whatever its capitals, and the classes decide whether this form passes.
// It is not const because reading a bad block sets fDamaged.
bool File::Knows(const std::string& word) {
    if (fDamaged) return false;
    const Normalised normal = Normalise(word, fCharacterSet);
    if (normal.caseClass == 0) return false;
    const std::string key = KeyOf(normal.stored);
    std::vector<int32_t> path;
    Block leaf;
    if (!Descend(key, path, leaf)) return false;
    for (const Record& record : leaf.records)
        if (record.key == key) return record.value != 0 && Accepts(normal.caseClass, record.value);
    return false;
}

// ---- Enumerating

void File::Rewind() { fWalk = Walk::kNotStarted; }

// Gives the stored words in key order, one per call, until it answers false. The position is a
// block and a record index that Store does not adjust, so call Rewind after a change.
bool File::Next(std::string& word) {
    if (fDamaged || fWalk == Walk::kEnded) return false;
    if (fWalk == Walk::kNotStarted) {
        std::vector<int32_t> path;
        Block leaf;
        // The walk starts in the leftmost leaf, which must open with the sentinel; record 0 is
        // then skipped because it is no word.
        if (!Descend(SentinelKey(), path, leaf) || leaf.records.empty() || leaf.records.front().key != SentinelKey()) {
            fWalk = Walk::kEnded;
            return false;
        }
        fWalkBlock = path.back();
        fWalkRecord = 1;
        fWalk = Walk::kPositioned;
    }
    // A chain of links longer than the file has blocks runs in a circle.
    for (int32_t steps = 0; steps <= fBlockCount; ++steps) {
        Block block;
        if (!ReadBlock(fWalkBlock, block)) return false;
        for (size_t i = fWalkRecord; i < block.records.size(); ++i) {
            if (block.records[i].value == 0) continue;
            fWalkRecord = i + 1;
            word = Decode(block.records[i].key, block.records[i].value);
            return true;
        }
        // A leaf in block 0 is the entire tree, and its first two bytes are the header, not a
        // link.
        if (fWalkBlock == 0 || block.link == 0xFFFF) {
            fWalk = Walk::kEnded;
            return false;
        }
        // Such a value is no block number; leaving the loop here marks the file as damaged, as a
        // circle does.
        if (block.link > 0x7FFF) break;
        fWalkBlock = block.link;
        fWalkRecord = 0;
    }
    fDamaged = true;
    return false;
}
