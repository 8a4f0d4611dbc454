#pragma once

// Numbered texts from the table that ships in the data folder, or, when
// that file is missing or unreadable, from the table compiled into the
// program. The table is read once, on the first numbered text asked for.

#include "QMNumberedStringTable.h"
#include "QMStringResourceFactory.h"
#include "QMStringResourceImp.h"

#include <filesystem>
#include <memory>
#include <optional>

class QPStringResourceFactory : public QMStringResourceFactory {
public:
    // Reads "NumberedStrings.txt" of the program's data folder.
    QPStringResourceFactory();
    // Reads the given table file instead (tests).
    explicit QPStringResourceFactory(const std::filesystem::path& tableFile);

    std::unique_ptr<QMStringResourceImp> Create(int32_t number) override;

    static constexpr const char* kTableFileName = "NumberedStrings.txt";

private:
    static std::shared_ptr<const QMNumberedStringTable> Load(const std::filesystem::path& tableFile);

    std::optional<std::filesystem::path> fTableFile;
    std::shared_ptr<const QMNumberedStringTable> fTable;
};

class QPStringResource : public QMStringResourceImp {
public:
    QPStringResource(int32_t number, std::shared_ptr<const QMNumberedStringTable> table);
    std::string GetString() const override;

private:
    std::shared_ptr<const QMNumberedStringTable> fTable;
};
