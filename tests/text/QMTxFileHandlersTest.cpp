// The program's read handlers, reached the way a document reads a text: a
// text object reads an engine file from the program's stream with the
// handlers the engine was started with.

#include "QMTxFileHandlers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "QMException.h"
#include "QMFontMappingMgr.h"
#include "QMFontTable.h"
#include "QMHighCharTable.h"
#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMProgramRangeSpecs.h"
#include "QMTxData.h"
#include "QMTxEngine.h"
#include "QMTxEngineFile.h"
#include "QMTxText.h"
#include "TxFontInfo.h"
#include "TxRecords.h"
#include "TxTestGraphics.h"

namespace {

// One item of the engine file: the key as 4 hexadecimal digits, the data
// length and the value as 8 each, then the packed data.
std::string Item(int32_t key, int32_t value, const std::string& data) {
    char header[21];
    std::snprintf(header, sizeof header, "%04X%08X%08X", uint32_t(key) & 0xFFFF, uint32_t(data.size()),
                  uint32_t(value));
    return std::string(header) + data;
}

// Packed 32-bit numbers: kind byte 2, the value in upper-case hexadecimal.
std::string Numbers(std::initializer_list<uint32_t> values) {
    std::string out;
    char digits[12];
    for (uint32_t v : values) {
        std::snprintf(digits, sizeof digits, "%X", v);
        out += '\x02' + std::string(digits);
    }
    return out;
}

// A file of one text block written on a system with another character
// set (`textForm`), written from the format: the signature, the document
// record (format version 2.1, the text form, then the fields up to the
// text bounds: resolution 72, scale 1/1, everything else 0), the text as
// one byte run per block (each item's value the block's start), and the
// end.
std::string EngineFile(uint32_t textForm, const std::vector<std::string>& blocks) {
    const std::string signature = "\x01" "77AA" "\x03";
    const std::string document =
        Numbers({0x20001, textForm, 0, 0, 0, 0, 0, 72, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10001,
                 0, 0, 0, 0}) +
        "\x03";
    std::string file = Item(-1, 0x20001, signature) + Item(0, 0, document);
    int32_t start = 0;
    for (const std::string& text : blocks) {
        file += Item(2, start, std::string(1, '\0') + std::to_string(text.size()) + "," + text + "\x03");
        start += int32_t(text.size());
    }
    return file + Item(-2, 0x20001, signature);
}

class QMTxFileHandlersTest : public testing::Test {
protected:
    QMTxFileHandlersTest() { QMTxEngineFile::Install(nullptr); }

    // Reads the engine bytes, followed by the text's display data, into
    // the text as a document would.
    void ReadInto(QMTxText& text, const std::string& engineBytes) {
        QMMemObject block(0, 256);
        {
            QMOStream out(block);
            out.WriteBytes(engineBytes.data(), int32_t(engineBytes.size()));
            out.WriteObject(QMTxData());
        }
        block.SetPosition(0);
        QMIStream in(block);
        try {
            text.Read(in);
        } catch (const QMFileException& e) {
            ADD_FAILURE() << "engine file code " << e.GetCode();
        }
    }
    static std::string Text(QMTxText& text) {
        return text.GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }

    TxTestPlatformScope platform;
    QMTxEngineScope engine;
};

TEST_F(QMTxFileHandlersTest, TextOfAnotherCharacterSetIsMappedThroughTheTable) {
    // Mac OS Roman: e acute, the en dash (which the table crosses to the
    // em dash), an apple that the code page lacks, and plain letters.
    QMTxText text(nullptr, nullptr);
    ReadInto(text, EngineFile(0, {"Caf\x8E \xD0 \xF0!"}));
    EXPECT_EQ(QMHighCharTable()[0x8E - 0x80], 0xE9);
    EXPECT_EQ(Text(text), "Caf\xE9 \x97 ?!");
    EXPECT_FALSE(gTextReadUnmapped);
    // Every block's characters are mapped once.
    QMTxText blocks(nullptr, nullptr);
    ReadInto(blocks, EngineFile(0, {"\x8E\x8E", "\xD0\x8E"}));
    EXPECT_EQ(Text(blocks), "\xE9\xE9\x97\xE9");
}

TEST_F(QMTxFileHandlersTest, TextOfThisCodePageIsReadAsItStands) {
    QMTxText text(nullptr, nullptr);
    ReadInto(text, EngineFile(0x101, {"Caf\xE9 \x97"}));
    EXPECT_EQ(Text(text), "Caf\xE9 \x97");
    EXPECT_TRUE(gTextReadUnmapped);
}

// The program's table of installed fonts lists the names while it lives.
class InstalledFamilies {
public:
    explicit InstalledFamilies(std::vector<std::string> names) {
        QMFontTable::SetSource([names] {
            std::vector<QMFontTable::Entry> entries;
            for (const std::string& name : names) entries.push_back({name, 0});
            return entries;
        });
    }
    ~InstalledFamilies() { QMFontTable::SetSource(nullptr); }
    InstalledFamilies(const InstalledFamilies&) = delete;
    InstalledFamilies& operator=(const InstalledFamilies&) = delete;
};

// Each font of a saved text, read back on a system where "Courier
// Quillmate", "Times New Roman" and "Arial" are installed but none of the
// other names are.
TEST_F(QMTxFileHandlersTest, FontsThatAreNotInstalledGetAnInstalledSubstitute) {
    platform->faces = {"Courier Quillmate", "Times New Roman", "Arial"};
    const InstalledFamilies installed({"Courier Quillmate", "Times New Roman", "Arial"});
    const struct {
        const char* face;
        const char* alternate;  // null: the record is left untouched
    } cases[] = {
        {"Courier", "Courier Quillmate"},
        {"Times", "Times New Roman"},
        {"Arial", nullptr},
        {"courier", "Courier Quillmate"},  // not the special rule: the mapping table's
        {"Geneva", "Times New Roman"},
        {"Palatino", "Courier Quillmate"},  // no entry: the program's font
    };
    QMTxText source(nullptr, nullptr);
    source.InsertTextRaw("abcdef", QMRangeSpec(0, 0));
    for (int32_t i = 0; i < int32_t(std::size(cases)); ++i)
        source.SetCharFormat(QMFontDesc::QMFontDescWithName(cases[i].face), QMRangeSpec(i, i + 1),
                             QMPrepareUndo::kNo);
    QMMemObject block(0, 256);
    {
        QMOStream out(block);
        source.Write(out);
    }
    block.SetPosition(0);
    QMIStream in(block);
    QMFontMappingMgr::SetInstance(new QMFontMappingMgr);
    QMTxText target(nullptr, nullptr);
    target.Read(in);

    const TxDocRef document = target.GetEngineDocument();
    int32_t checked = 0;
    for (int32_t index = 0; index < TxCountFontRecords(document); ++index) {
        const TxFontInfo font = TxGetFontRecord(document, index);
        const std::string face(reinterpret_cast<const char*>(font.faceName + 1), font.faceName[0]);
        for (const auto& c : cases) {
            if (face != c.face) continue;
            ++checked;
            if (c.alternate == nullptr) {
                EXPECT_EQ(font.fontFlags & kTxFontUseAlternate, 0) << face;
                EXPECT_EQ(font.altName[0], 0) << face;
                continue;
            }
            const std::string alternate(reinterpret_cast<const char*>(font.altName + 1), font.altName[0]);
            EXPECT_EQ(alternate, c.alternate) << face;
            EXPECT_NE(font.fontFlags & kTxFontUseAlternate, 0) << face;
            EXPECT_EQ(font.languageSelector, 257) << face;
        }
    }
    EXPECT_EQ(checked, int32_t(std::size(cases)));
    QMFontMappingMgr::DestroyInstance();
}

TEST_F(QMTxFileHandlersTest, ASubstituteNameIsCutToWhatTheRecordHolds) {
    TxFontInfo font{};
    const std::string longName(70, 'x');
    font.faceName[0] = 5;
    std::memcpy(font.faceName + 1, "Ghost", 5);
    const InstalledFamilies installed({longName});
    QMFontMappingMgr mapping;
    QMMemObject table(0, 256);
    {
        QMOStream out(table);
        out.WriteInt32(1);
        out.WriteObject(QMFontMapObject("Ghost", longName));
    }
    table.SetPosition(0);
    QMIStream in(table);
    mapping.Read(in);
    QMFontMappingMgr::SetInstance(&mapping);
    QMTxText text(nullptr, nullptr);
    QMSubstituteFont(text.GetEngineDocument(), font);
    QMFontMappingMgr::SetInstance(nullptr);
    EXPECT_EQ(font.altName[0], 63);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(font.altName + 1), 63), std::string(63, 'x'));
}

}  // namespace
