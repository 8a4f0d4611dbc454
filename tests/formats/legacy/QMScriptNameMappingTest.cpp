// A script text written in the older Macintosh character set, read back the
// way a document reads it: its text and the names kept beside it arrive in
// the program's character set. One written in this code page reads as it
// stands.

#include "QMScriptNameMapping.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMParagraphRun.h"
#include "QMRangeSpec.h"
#include "QMRevisionObject.h"
#include "QMSPTextRecord.h"
#include "QMSPTxTextBase.h"
#include "QMScript.h"
#include "QMScriptNameFixup.h"
#include "QMTxEngine.h"
#include "TxTestGraphics.h"

namespace {

// e acute in Mac OS Roman, and in this code page.
constexpr const char* kMac = "Caf\x8E";
constexpr const char* kHere = "Caf\xE9";

struct Script {
    Script() {
        auto base = std::make_unique<QMSPTxTextBase>(nullptr, nullptr);
        tx = &base->GetTxText();
        script = std::make_unique<QMScript>(std::move(base));
    }
    QMSPText& Text() { return script->GetText(); }
    QMTxText* tx = nullptr;
    std::unique_ptr<QMScript> script;
};

struct Names {
    std::string text, element, revision, mark, more, label, location;
};

Names NamesOf(Script& s) {
    QMSPTextData& data = s.Text().GetTextData();
    const QMRevisionObject& set = data.GetRevisionMgr().GetRevisionSets().front();
    return {s.Text().GetText({0, s.Text().GetTextLength()}),
            s.script->GetElementList().At(0).GetName(),
            set.GetName(),
            set.GetMark(),
            s.script->GetMoreContinued().GetMoreText(),
            data.GetParagraphDataMgr().FindRun(0)->GetLabel(),
            data.GetTypefillLocations().front().GetName()};
}

// A script whose text and every kind of name hold `name`, written as a
// document writes it.
std::string WrittenScript(const char* name) {
    Script s;
    s.tx->InsertText(name, QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    QMElement element;
    element.SetName(name);
    s.script->GetElementList().Append(element);
    QMSPTextData& data = s.Text().GetTextData();
    QMRevisionObject set;
    set.SetName(name);
    set.SetMark(name);
    data.GetRevisionMgr().GetRevisionSets().push_back(set);
    s.script->GetMoreContinued().SetMoreText(name);
    QMSPParagraphRun run;
    run.SetLabel(name);
    data.GetParagraphDataMgr().SetRunData(run, 0);
    data.GetTypefillLocations().emplace_back(name);
    QMMemObject block(1024, 1024);
    {
        QMOStream out(block);
        out.WriteObject(QMSPTextRecord(s.Text()));
    }
    return std::string(block.GetData(), size_t(block.GetLength()));
}

Names ReadBack(const std::string& bytes) {
    Script s;
    QMMemObject block(int32_t(bytes.size()), 16);
    block.Write(bytes.data(), int32_t(bytes.size()));
    block.SetPosition(0);
    QMIStream in(block);
    QMSPTextRecord record(s.Text());
    in.ReadObject(record);
    return NamesOf(s);
}

class QMScriptNameMappingTest : public testing::Test {
protected:
    QMScriptNameMappingTest() { QMRegisterScriptNameMapping(); }
    ~QMScriptNameMappingTest() override { QMSetScriptNameFixup({}); }
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
};

void ExpectAll(const Names& names, const std::string& expected) {
    for (const std::string* name :
         {&names.text, &names.element, &names.revision, &names.mark, &names.more, &names.label, &names.location})
        EXPECT_EQ(*name, expected);
}

}  // namespace

TEST_F(QMScriptNameMappingTest, NamesOfAScriptInTheOtherCharacterSetAreMappedWithItsText) {
    std::string bytes = WrittenScript(kMac);
    // The engine text's form, after its format version: this code page
    // (0x101) becomes the older Macintosh set (1).
    const std::string here = "\x02" "20001" "\x02" "101";
    const size_t form = bytes.find(here);
    ASSERT_NE(form, std::string::npos);
    bytes.replace(form, here.size(), "\x02" "20001" "\x02" "001");
    ExpectAll(ReadBack(bytes), kHere);
}

TEST_F(QMScriptNameMappingTest, NamesOfAScriptInThisCodePageStayAsWritten) {
    ExpectAll(ReadBack(WrittenScript(kHere)), kHere);
    ExpectAll(ReadBack(WrittenScript(kMac)), kMac);
}
