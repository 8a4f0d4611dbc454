#include "QPStringResourceFactory.h"

#include "QMLog.h"

#include <fstream>
#include <sstream>

namespace {

// FIXME: take the folder from the directory factory's data folder.
std::filesystem::path DataFolder() { return {}; }

}  // namespace

QPStringResourceFactory::QPStringResourceFactory() : QPStringResourceFactory(DataFolder() / kTableFileName) {}

QPStringResourceFactory::QPStringResourceFactory(const std::filesystem::path& tableFile) {
    std::ifstream in(tableFile, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (in && !in.bad()) {
        fTable = std::make_shared<QMNumberedStringTable>(QMNumberedStringTable::Parse(text.str(), tableFile.string()));
    } else {
        // Like a missing resource library: nothing to tell the writer, the
        // program's own texts serve.
        fTable = std::shared_ptr<const QMNumberedStringTable>(&QMNumberedStringTable::BuiltIn(),
                                                              [](const QMNumberedStringTable*) {});
    }
}

std::unique_ptr<QMStringResourceImp> QPStringResourceFactory::Create(int32_t number) {
    return std::make_unique<QPStringResource>(number, fTable);
}

QPStringResource::QPStringResource(int32_t number, std::shared_ptr<const QMNumberedStringTable> table)
    : QMStringResourceImp(number), fTable(std::move(table)) {}

std::string QPStringResource::GetString() const { return fTable->Find(GetNumber()); }
