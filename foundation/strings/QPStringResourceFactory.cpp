#include "QPStringResourceFactory.h"

#include "QMDirectoryFactory.h"
#include "QMLog.h"

#include <fstream>
#include <sstream>

namespace {

std::filesystem::path DataFolder() {
    const QMDirectoryFactory* factory = QMDirectoryFactory::Instance();
    return factory ? std::filesystem::path(factory->GetDataDirectorySpec().GetPath()) : std::filesystem::path();
}

}  // namespace

QPStringResourceFactory::QPStringResourceFactory() = default;

QPStringResourceFactory::QPStringResourceFactory(const std::filesystem::path& tableFile) : fTableFile(tableFile) {}

std::unique_ptr<QMStringResourceImp> QPStringResourceFactory::Create(int32_t number) {
    // The table is read on first use, so the factory may be registered
    // before the folders are known.
    if (!fTable) fTable = Load(fTableFile ? *fTableFile : DataFolder() / kTableFileName);
    return std::make_unique<QPStringResource>(number, fTable);
}

std::shared_ptr<const QMNumberedStringTable> QPStringResourceFactory::Load(const std::filesystem::path& tableFile) {
    // Without a data folder the name alone would be looked up in the
    // current folder, which is not ours to read.
    std::ifstream in;
    if (tableFile.is_absolute()) in.open(tableFile, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (in && !in.bad())
        return std::make_shared<QMNumberedStringTable>(QMNumberedStringTable::Parse(text.str(), tableFile.string()));
    // Like a missing resource library: nothing to tell the writer, the
    // program's own texts serve.
    return std::shared_ptr<const QMNumberedStringTable>(&QMNumberedStringTable::BuiltIn(),
                                                        [](const QMNumberedStringTable*) {});
}

QPStringResource::QPStringResource(int32_t number, std::shared_ptr<const QMNumberedStringTable> table)
    : QMStringResourceImp(number), fTable(std::move(table)) {}

std::string QPStringResource::GetString() const { return fTable->Find(GetNumber()); }
