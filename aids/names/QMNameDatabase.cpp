/*
 * Finds names by prefix in a scrambled, letter-indexed file. LookUpNames checks the path, loads
 * the whole file and passes its bytes to LookUpInBytes, which validates the index and then walks
 * the records of one letter only. Failures travel back as text in the Lookup; nothing is cached
 * between calls.
 */
#include "QMNameDatabase.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "QMDirectoryFactory.h"

namespace {

// Reads big-endian values, refusing any read past the end of the bytes.
class BoundedReader {
public:
    explicit BoundedReader(const std::string& bytes) : fBytes(bytes) {}
    int64_t Size() const { return int64_t(fBytes.size()); }
    bool Int32At(int64_t at, int32_t& value) const {
        // The offset is 64-bit, so adding 4 cannot overflow for offsets taken from the file's
        // 32-bit fields. On refusal the value is left unchanged.
        if (at < 0 || at + 4 > Size()) return false;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(fBytes[size_t(at + i)]);
        value = static_cast<int32_t>(v);
        return true;
    }

private:
    // Held by reference: the bytes must outlive the reader.
    const std::string& fBytes;
};

constexpr const char* kDamaged = "The names database is damaged; no names can be looked up.";

QMNameDatabase::Lookup Problem(const char* text) { return {{}, text, false}; }

// The offset where the letter's names end: the next letter's first name,
// or the end of the file.
int64_t EndOfLetter(const std::array<int32_t, 26>& index, int letter, int64_t fileSize) {
    // Letters without names hold -1 and are passed over: with B at 108, C at -1 and D at 300, B's
    // names end at 300.
    for (int next = letter + 1; next < 26; ++next)
        if (index[size_t(next)] != -1) return index[size_t(next)];
    return fileSize;
}

}  // namespace

QMNameDatabase::Lookup QMNameDatabase::LookUpInBytes(const std::string& bytes, const std::string& prefix) {
    if (prefix.empty()) return {};
    std::string upper = prefix;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    const BoundedReader in(bytes);
    int32_t length = 0;
    // The size test also covers the index reads below, whose results are therefore ignored: the
    // last starts at 104 and ends at 108.
    if (!in.Int32At(0, length) || length != kIndexLength || in.Size() < kFirstName) return Problem(kDamaged);
    std::array<int32_t, 26> index{};
    for (int i = 0; i < 26; ++i) {
        in.Int32At(4 + 4 * i, index[size_t(i)]);
        // A first name inside the index or past the end cannot be.
        if (index[size_t(i)] != -1 && (index[size_t(i)] < kFirstName || index[size_t(i)] > in.Size()))
            return Problem(kDamaged);
    }
    // Tested after the index, so a damaged database is reported even for a prefix such as "7". It
    // also keeps the letter number within 0 to 25.
    if (upper[0] < 'A' || upper[0] > 'Z') return {{}, {}, true};
    const int letter = upper[0] - 'A';
    Lookup found;
    if (index[size_t(letter)] == -1) return found;
    const int64_t end = EndOfLetter(index, letter, in.Size());
    for (int64_t at = index[size_t(letter)]; at < end;) {
        int32_t size = 0;
        // Refusing negative sizes means each pass moves forward by at least 4 bytes, so the loop
        // ends. A zero size gives an empty name, which matches no prefix.
        if (!in.Int32At(at, size) || size < 0 || at + 4 + size > in.Size()) return Problem(kDamaged);
        std::string name = bytes.substr(size_t(at + 4), size_t(size));
        for (char& c : name) c = char(static_cast<uint8_t>(c) ^ kScramble);
        at += 4 + int64_t(size);
        std::string head = name.substr(0, upper.size());
        // Only a copy of the name's start is capitalised for the comparison; the name itself keeps
        // its stored case.
        for (char& c : head) c = char(std::toupper(static_cast<unsigned char>(c)));
        if (name.size() >= upper.size() && head == upper) found.names.push_back(std::move(name));
    }
    return found;
}

QMNameDatabase::Lookup QMNameDatabase::LookUpNames(const std::string& path, const std::string& prefix) {
    if (prefix.empty()) return {};
    const auto failed = [&](const std::string& cause) {
        return Lookup{{}, "The names database \"" + path + "\" " + cause + "; no names can be looked up.", false};
    };
    // With an error code, status reports a failure through its result and does not throw.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return failed("could not be found");
    // A folder, a pipe or a device is never read: a pipe would hold the
    // dialog up for ever.
    if (!std::filesystem::is_regular_file(status)) return failed("is not a file");
    // Opened at the end, so that tellg gives the size, which is checked before any memory is set
    // aside for the bytes.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return failed("could not be opened (" + std::string(std::strerror(errno)) + ")");
    const std::streamoff size = file.tellg();
    if (size < 0) return failed("could not be read");
    if (size > kMaxFileSize) return failed("is larger than a names database can be");
    std::string bytes(size_t(size), '\0');
    file.seekg(0);
    if (!file.read(bytes.data(), size)) return failed("could not be read");
    Lookup found = LookUpInBytes(bytes, prefix);
    // Replaces the general damage text with one that names the file.
    if (!found.problem.empty()) return failed("is damaged");
    return found;
}

std::string QMNameDatabase::DefaultPath() {
    QMDirectoryFactory* directories = QMDirectoryFactory::Instance();
    // Without a directory factory the path is relative. The join adds no separator, so the
    // folder's path has to end with one.
    const std::string data = directories ? directories->GetDataDirectorySpec().GetPath() : std::string();
    return data + "Names/Name Database.qmdat";
}
