#pragma once

// The words the writer has learned for one spelling language.

#include <string>
#include <vector>

class QMUserDictionary {
public:
    virtual ~QMUserDictionary() = default;
    // False when the word was not stored (nothing left after stripping its
    // quotes and end punctuation, too long, or the file refused it).
    virtual bool AddWord(const std::string& word) = 0;
    // Replaces every learned word by the given ones.
    virtual void SetWords(const std::vector<std::string>& words) = 0;
    // In the file's order (grouped by first letter, not alphabetical).
    virtual std::vector<std::string> GetWords() = 0;
    virtual void DeleteWord(const std::string& word) = 0;
    virtual bool IsOpen() const = 0;
};
