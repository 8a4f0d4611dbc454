#pragma once

// The user dictionary's calls into the linguistic kit: open and close a
// dictionary file, add and delete a word, and read the stored words one by
// one. The user dictionary (QMProxUserDictionary) makes every call through
// the program-wide factory; the kit's lookups through the dictionary go
// straight to its file.

#include <cstdint>
#include <memory>
#include <string>

#include "QMAbstractSingleton.h"
#include "QMUserDictionaryFile.h"

class QMProximityAPIFactory : public QMAbstractSingleton<QMProximityAPIFactory> {
public:
    // Flags of OpenUserDictionary.
    static constexpr int32_t kOpenExisting = 0;
    static constexpr int32_t kCreate = 16;  // a new, empty file in place of any of that name

    // The dictionary file, or null with the error when it cannot be used.
    virtual std::unique_ptr<QMUserDictionaryFile> OpenUserDictionary(const std::string& path, int32_t flags,
                                                                     int32_t characterSet,
                                                                     QMUserDictionaryFile::OpenError& error) = 0;
    virtual void CloseUserDictionary(std::unique_ptr<QMUserDictionaryFile> handle) = 0;
    // Nonzero when stored (a word the file refuses gives 0).
    virtual int AddUserWord(QMUserDictionaryFile& handle, const std::string& word) = 0;
    virtual int DeleteUserWord(QMUserDictionaryFile& handle, const std::string& word) = 0;
    virtual void RewindUserWords(QMUserDictionaryFile& handle) = 0;
    // The next stored word; false at the end.
    virtual bool NextUserWord(QMUserDictionaryFile& handle, std::string& word) = 0;

    // The bound factory, or the kit's own where none is bound (a program
    // part used without the start-up).
    static QMProximityAPIFactory& Get();
};

// The kit's: each call is the dictionary file's own operation.
class QMProximityAPIFactoryImp : public QMProximityAPIFactory {
public:
    std::unique_ptr<QMUserDictionaryFile> OpenUserDictionary(const std::string& path, int32_t flags,
                                                             int32_t characterSet,
                                                             QMUserDictionaryFile::OpenError& error) override;
    void CloseUserDictionary(std::unique_ptr<QMUserDictionaryFile> handle) override { handle.reset(); }
    int AddUserWord(QMUserDictionaryFile& handle, const std::string& word) override { return handle.Add(word); }
    int DeleteUserWord(QMUserDictionaryFile& handle, const std::string& word) override {
        return handle.Delete(word);
    }
    void RewindUserWords(QMUserDictionaryFile& handle) override { handle.Rewind(); }
    bool NextUserWord(QMUserDictionaryFile& handle, std::string& word) override { return handle.Next(word); }
};
