#pragma once

// The names database: character names a writer can look up by their first
// letters. The file ("Name Database.qmdat" in the data folder's "Names")
// holds, big-endian:
//
//   offset 0    int32 104        the index record's length
//   offset 4    26 x int32       per letter A..Z the file offset of its first
//                                name, -1 when no name begins with it
//   offset 108  names            int32 length, then the name's bytes, each
//                                combined by exclusive-or with kScramble;
//                                grouped by first letter, A first
//
// The program ships one (data/Names, made by scripts/make-names-database.py).
// A lookup whose file is missing, unreadable or damaged answers no names
// and says why, naming the file.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QMNameDatabase {
public:
    static constexpr uint8_t kScramble = 0x5A;
    static constexpr int32_t kIndexLength = 104;
    static constexpr int32_t kFirstName = 108;
    // The biggest file read; a bigger one is refused, not read.
    static constexpr int64_t kMaxFileSize = 16 * 1024 * 1024;

    struct Lookup {
        std::vector<std::string> names;
        // Empty when the database was read; else what went wrong, for the
        // writer.
        std::string problem;
        // The prefix did not start with a letter (the caller beeps).
        bool notALetter = false;
    };

    // The names of the file that begin with the prefix ignoring case, in
    // file order, each as stored.
    static Lookup LookUpNames(const std::string& path, const std::string& prefix);
    // The same over the file's bytes.
    static Lookup LookUpInBytes(const std::string& bytes, const std::string& prefix);
    // The file in the data folder.
    static std::string DefaultPath();
};
