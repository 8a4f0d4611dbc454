#include "QMNameObjectVisitor.h"

#include <gtest/gtest.h>

#include <string>

#include "QMHighCharTable.h"
#include "QMHighCharacters.h"
#include "QMNameObject.h"
#include "QMStreamObject.h"
#include "TxBlockText.h"
#include "TxGlobals.h"
#include "TxMemory.h"

namespace {

struct Unnamed : QMStreamObject {
    void Read(QMIStream&) override {}
    void Write(QMOStream&) const override {}
};

std::string AllHighBytes() {
    std::string text;
    for (int byte = 0x80; byte <= 0xFF; ++byte) text += static_cast<char>(byte);
    return text;
}

}  // namespace

TEST(QMNameObjectVisitor, MapsANamesMacintoshCharacters) {
    // "Ren\x8E" is Rene with e-acute in Mac OS Roman, "\xD2Hi\xD3" in curly
    // quotes, "A\xD0B" with an en dash that the table turns into an em dash.
    const std::pair<std::string, std::string> cases[] = {
        {"Ren\x8E", "Ren\xE9"},
        {"\x80pfel", "\xC4pfel"},
        {"\xD2Hi\xD3", "\x93Hi\x94"},
        {"A\xD0" "B", "A\x97" "B"},
        {"A\xD1" "B", "A\x96" "B"},
        {"\xDB" "5", "\xA4" "5"},
        // Characters Windows-1252 lacks become the replacement.
        {"\xF0\xD8\xE3\xAD", std::string(4, kQMHighCharacterReplacement)},
        // Plain ASCII names stay as they are.
        {"JOHN (V.O.)", "JOHN (V.O.)"},
        {"", ""},
    };
    QMNameObjectVisitor visitor;
    for (const auto& [stored, expected] : cases) {
        QMNameObject object(stored);
        visitor.Visit(&object);
        EXPECT_EQ(object.GetName(), expected) << stored;
    }
}

TEST(QMNameObjectVisitor, PassesOverNullAndUnnamedObjects) {
    QMNameObjectVisitor visitor;
    visitor.Visit(nullptr);
    Unnamed unnamed;
    visitor.Visit(&unnamed);
}

// Names and text read from one file must agree: the names go through the
// same table and the same replacement as the engine maps the text with.
TEST(QMNameObjectVisitor, AgreesWithTheEnginesMapping) {
    TxMemoryGlobals memory;
    TxGlobals globals;
    TxInitMemory(&memory, 0);
    TxInitEngine(&globals, &memory);
    std::string engineText = "abc" + AllHighBytes();
    TxMapHighChars(&globals, reinterpret_cast<uint8_t*>(engineText.data()), int32_t(engineText.size()),
                   QMHighCharTable().data());
    TxShutdown(&globals);
    TxDisposeMemory(&memory);

    std::string name = "abc" + AllHighBytes();
    TranslateHighCharacters(name);
    EXPECT_EQ(name, engineText);
}
