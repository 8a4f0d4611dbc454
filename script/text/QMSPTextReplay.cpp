#include "QMSPTextReplay.h"

#include <functional>
#include <map>
#include <string>

#include "QMDualDialogueEdits.h"
#include "QMEditOperationNames.h"
#include "QMEmbeddedDualDialogue.h"
#include "QMElementList.h"
#include "QMFontDesc.h"
#include "QMIStream.h"
#include "QMKeyEvent.h"
#include "QMMemObject.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMParagraphDesc.h"
#include "QMRangeSpec.h"
#include "QMSPScrapText.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMStreamFunctions.h"

namespace {

namespace Names = QMEditOperationNames;
using Range = QMGenericRange<int>;
// Reads a token's arguments and answers the edit that applies them.
using Reader = std::function<std::function<void()>(QMSPText&, QMIStream&)>;

// An edit whose range or position is not inside this text: the copies no
// longer hold the same text, or the sender is not a copy of the program.
// Clamping such a range would apply some other edit (a range from before the
// start to past the end would empty the script), so the edit is refused.
struct OutsideTheText {
    std::string what;
};

bool IsInside(QMSPText& text, const Range& range) {
    return range.GetStart() >= 0 && range.GetStart() <= range.GetEnd() && range.GetEnd() <= text.GetTextLength();
}

void CheckInside(QMSPText& text, const Range& range, const char* what) {
    if (!IsInside(text, range))
        throw OutsideTheText{std::string(what) + " " + std::to_string(range.GetStart()) + "-" +
                             std::to_string(range.GetEnd()) + " in a text of " +
                             std::to_string(text.GetTextLength())};
}

Range ReadRange(QMSPText& text, QMIStream& in) {
    Range range(0, 0);
    in.ReadRange(range);
    CheckInside(text, range, "the range");
    return range;
}

bool ReadBool(QMIStream& in) {
    bool value = false;
    in.ReadBool(value);
    return value;
}

QMColor ReadColorArg(QMIStream& in) {
    QMColor color;
    ReadColor(in, color);
    return color;
}

Reader ColorSetter(void (QMSPText::*set)(const QMColor&)) {
    return [set](QMSPText& text, QMIStream& in) {
        return std::function<void()>([&text, set, color = ReadColorArg(in)] { (text.*set)(color); });
    };
}

Reader FontDescSetter(bool apply) {
    return [apply](QMSPText& text, QMIStream& in) {
        QMFontDesc desc;
        in.ReadObject(desc);
        const Range range = ReadRange(text, in);
        const bool flag = ReadBool(in);
        return std::function<void()>([&text, apply, desc, range, flag] {
            if (apply)
                text.ApplyFontDesc(desc, QMRangeSpec(range), flag);
            else
                text.SetFontDesc(desc, QMRangeSpec(range), flag);
        });
    };
}

std::function<void()> ReadApplyElement(QMSPText& text, QMIStream& in) {
    QMElement received;
    in.ReadObject(received);
    const Range range = ReadRange(text, in);
    const auto keep = ReadBool(in) ? QMKeepParentheses::kYes : QMKeepParentheses::kNo;
    // The peer names one of the shared script's elements; an element this
    // script lacks is not applied.
    const QMElement* element = text.GetElementList().FindByName(received.GetName());
    if (element == nullptr) return nullptr;
    return [&text, element, range, keep] { text.SetElementOnRange(*element, QMRangeSpec(range), keep); };
}

// A dual-dialogue edit changes the paragraphs the scene list is made of,
// as the command does on the sender.
void DualDialogueChanged(QMSPText& text, int32_t changed) {
    text.GetScript().RefreshSceneList();
    if (changed < 0) return;
    if (auto* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(std::string(QMNotificationNames::kScriptChanged), &text);
}

int32_t ReadPosition(QMSPText& text, QMIStream& in) {
    int32_t position = 0;
    in.ReadInt32(position);
    CheckInside(text, Range(position, position), "the position");
    return position;
}

const std::map<std::string, Reader, std::less<>>& Readers() {
    static const std::map<std::string, Reader, std::less<>> readers = {
        {std::string(Names::kSetText),
         [](QMSPText& text, QMIStream& in) {
             std::string inserted;
             in.ReadString(inserted);
             const Range range = ReadRange(text, in);
             const bool flag = ReadBool(in);
             return std::function<void()>(
                 [&text, inserted, range, flag] { text.InsertText(inserted, QMRangeSpec(range), flag); });
         }},
        {std::string(Names::kDeleteText),
         [](QMSPText& text, QMIStream& in) {
             return std::function<void()>([&text, range = ReadRange(text, in)] { text.DeleteRange(QMRangeSpec(range)); });
         }},
        {std::string(Names::kTypeText),
         [](QMSPText& text, QMIStream& in) {
             std::string typed;
             in.ReadString(typed);
             return std::function<void()>([&text, typed] { text.TypeText(typed); });
         }},
        {std::string(Names::kShowInvisibles),
         [](QMSPText& text, QMIStream& in) {
             return std::function<void()>([&text, on = ReadBool(in)] { text.SetShowInvisibles(on); });
         }},
        {std::string(Names::kSmartQuotes),
         [](QMSPText& text, QMIStream& in) {
             return std::function<void()>([&text, on = ReadBool(in)] { text.SetSmartQuotes(on); });
         }},
        {std::string(Names::kBackgroundColor), ColorSetter(&QMSPText::SetBackgroundColor)},
        {std::string(Names::kForegroundColor), ColorSetter(&QMSPText::SetForegroundColor)},
        {std::string(Names::kInvisiblesColor), ColorSetter(&QMSPText::SetInvisiblesColor)},
        {std::string(Names::kTheFontDesc), FontDescSetter(false)},
        {std::string(Names::kFontDesc), FontDescSetter(true)},
        {std::string(Names::kParagraphDesc),
         [](QMSPText& text, QMIStream& in) {
             QMParagraphDesc desc;
             in.ReadObject(desc);
             return std::function<void()>(
                 [&text, desc, range = ReadRange(text, in)] { text.SetParagraphDesc(desc, QMRangeSpec(range)); });
         }},
        {std::string(Names::kScrapMemoryPaste),
         [](QMSPText& text, QMIStream& in) {
             auto block = std::make_shared<QMMemObject>(16, 256);
             ReadMemObject(in, *block);
             return std::function<void()>(
                 [&text, block, range = ReadRange(text, in)] { text.PasteMemObject(*block, QMRangeSpec(range)); });
         }},
        {std::string(Names::kApplyElement), ReadApplyElement},
        {std::string(Names::kScrapPaste),
         [](QMSPText& text, QMIStream& in) {
             // A script scrap: its plain text, then what rebuilds the
             // script's paragraphs (a plain scrap simply ends there).
             auto scrap = std::make_shared<QMSPScrapText>();
             in.ReadObject(*scrap);
             return std::function<void()>(
                 [&text, scrap, range = ReadRange(text, in)] { text.PasteScrap(*scrap, QMRangeSpec(range)); });
         }},
        {std::string(Names::kInsertDualDialogue),
         [](QMSPText& text, QMIStream& in) {
             return std::function<void()>([&text, at = ReadPosition(text, in)] {
                 DualDialogueChanged(text, QMMakeDualDialogue(text, at));
             });
         }},
        {std::string(Names::kExpandDualDialogue),
         [](QMSPText& text, QMIStream& in) {
             // The sender's block comes along; this copy breaks up its own
             // block at the same place, which holds the same speeches.
             QMEmbeddedDualDialogue block;
             in.ReadObject(block);
             return std::function<void()>([&text, at = ReadPosition(text, in)] {
                 DualDialogueChanged(text, QMDissolveDualDialogue(text, at));
             });
         }},
        {std::string(Names::kCharTyped),
         [](QMSPText& text, QMIStream& in) {
             const bool control = ReadBool(in);
             const bool alt = ReadBool(in);
             const bool shift = ReadBool(in);
             std::string name;
             in.ReadString(name);
             QMModifiers modifiers = QMModifiers::kNone;
             if (control) modifiers = modifiers | QMModifiers::kControl;
             if (alt) modifiers = modifiers | QMModifiers::kAlt;
             if (shift) modifiers = modifiers | QMModifiers::kShift;
             const QMKey key = QMKey::QMKeyFromName(name);
             return std::function<void()>([&text, modifiers, key] {
                 QMKeyEvent event(modifiers, QMProcessClock::Now(), key);
                 text.KeyDown(event);
             });
         }},
    };
    return readers;
}

bool IsIgnored(std::string_view name) { return name == Names::kPasteText || name == Names::kSetStyleSheetID; }

// The token record: reads the name and the arguments, then decides.
class ReceivedToken : public QMStreamObject {
public:
    explicit ReceivedToken(QMSPText& text) : fText(text) {}
    void Read(QMIStream& in) override {
        in.ReadString(fName);
        if (IsIgnored(fName)) {
            fResult = QMReplayResult::kIgnored;
            return;
        }
        const auto found = Readers().find(fName);
        if (found == Readers().end()) return;
        fApply = found->second(fText, in);
    }
    void Write(QMOStream&) const override {}

    bool CanApply() const { return static_cast<bool>(fApply); }
    QMReplayResult GetResult() const { return fResult; }
    void Apply() const { fApply(); }

private:
    QMSPText& fText;
    std::string fName;
    std::function<void()> fApply;
    QMReplayResult fResult = QMReplayResult::kRefused;
};

}  // namespace

QMReplayResult ReplayEditCommand(QMSPText& text, QMIStream& in, std::string* why) {
    Range selection(0, 0);
    in.ReadRange(selection);
    ReceivedToken token(text);
    try {
        // Typed keys and typed text replace the selection: it must lie in
        // the text as much as the edit's own ranges.
        CheckInside(text, selection, "the selection");
        in.ReadObject(token);
    } catch (const OutsideTheText& outside) {
        if (why != nullptr) *why = outside.what;
        return QMReplayResult::kOutside;
    }
    if (!token.CanApply()) return token.GetResult();
    // The edit runs where the sender's selection was.
    text.SetSelection(selection);
    token.Apply();
    return QMReplayResult::kApplied;
}
