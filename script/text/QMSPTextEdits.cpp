// The script text's edit entry points: each describes its call as a
// delegate token, lets the command delegate refuse it, and then runs the
// base edit (register, apply, unregister).

#include <string>

#include "QMEditOperationNames.h"
#include "QMElement.h"
#include "QMFontDesc.h"
#include "QMParagraphDesc.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMTypefillMgr.h"
#include "QMSPTextDelegateToken.h"
#include "QMTxScrapText.h"
#include "QMTxText.h"
#include "QMScript.h"

namespace {

namespace Names = QMEditOperationNames;
using Range = QMGenericRange<int>;
// Each entry point here uses this one value, so the outermost call becomes the delegate's current
// token, and an entry point called while it runs registers without replacing it.
constexpr QMTokenForward kForward = QMTokenForward::kYes;

// Peers get straight quotes and curl them by their own setting.
std::string StraightenQuotes(std::string text) {
    // The byte is read once, as unsigned: where char is signed, 145 would arrive as -111 and match
    // nothing. Each replacement is one byte for one, so the length and any offsets hold; byte 147,
    // for example, becomes a plain double quote.
    for (char& c : text) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte == 145 || byte == 146) c = '\'';
        if (byte == 147 || byte == 148) c = '"';
    }
    return text;
}

// Spelling an argument type with & makes the token hold a reference, so that object must outlive
// the token. A plain Range or bool is copied.
template <class... A>
using Token = QMSPTextDelegateToken<A...>;

}  // namespace

// The range is resolved before the token is made, so the delegate and the base edit get the same
// numbers. With a delegate and smart quotes on, the token carries the straightened copy while the
// base inserts the text as given. That copy is a named local because the token keeps only a
// reference to it.
void QMSPText::InsertText(const std::string& text, const QMRangeSpec& range, bool flag) {
    const Range resolved = Resolve(range);
    const std::string sent = fDelegate && fBase->IsSmartQuotes() ? StraightenQuotes(text) : text;
    Token<const std::string&, Range, bool> token(std::string(Names::kSetText), kForward, fDelegate, sent, resolved,
                                                 flag);
    if (token.Register()) fBase->InsertText(text, resolved);
}

void QMSPText::InsertTexts(const std::vector<QMTextPiece>& pieces) {
    // With a delegate each piece becomes an edit of its own, and a refused piece does not stop the
    // others. Going from last to first keeps offsets good when the pieces are in ascending order:
    // with pieces at 3 and 10, inserting two characters at 3 first would leave the 10 pointing at
    // what was 8.
    if (fDelegate) {
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
            InsertText(piece->text, QMRangeSpec(piece->offset, piece->offset));
        return;
    }
    fBase->InsertTexts(pieces);
}

void QMSPText::DeleteRange(const QMRangeSpec& range) {
    const Range resolved = Resolve(range);
    Token<Range> token(std::string(Names::kDeleteText), kForward, fDelegate, resolved);
    if (token.Register()) RemoveRange(resolved);
}

// The token carries no range, so a caller that wants another place must set the selection first,
// as ReturnKey does before it types the return.
void QMSPText::TypeText(const std::string& text) {
    Token<const std::string&> token(std::string(Names::kTypeText), kForward, fDelegate, text);
    if (token.Register()) fBase->TypeText(text);
}

bool QMSPText::SetFontDesc(const QMFontDesc& desc, const QMRangeSpec& range, bool flag) {
    const Range resolved = Resolve(range);
    Token<const QMFontDesc&, Range, bool> token(std::string(Names::kTheFontDesc), kForward, fDelegate, desc,
                                                resolved, flag);
    // False means either a refusal, in which case the base is never asked, or the base's own
    // false.
    return token.Register() && fBase->SetFontDesc(desc, resolved, flag);
}

void QMSPText::ApplyFontDesc(const QMFontDesc& desc, const QMRangeSpec& range, bool flag, QMMarkRevision mark) {
    const Range resolved = Resolve(range);
    Token<const QMFontDesc&, Range, bool> token(std::string(Names::kFontDesc), kForward, fDelegate, desc, resolved,
                                                flag);
    if (!token.Register()) return;
    fBase->ApplyFontDesc(desc, resolved, flag);
    // The revision style goes on as a second base call under the same token, so it is not
    // announced apart. The token does not carry the mark argument either.
    QMRevisionMgr& revisions = fTextData.GetRevisionMgr();
    if (mark == QMMarkRevision::kYes && revisions.GetRevisionMode())
        fBase->ApplyFontDesc(QMFontDesc::QMFontDescWithCustomStyle(revisions.GetActiveRevision().GetID()), resolved,
                             flag);
}

bool QMSPText::MarkRangeWithRevision(int32_t revisionID, const QMRangeSpec& range) {
    const Range resolved = Resolve(range);
    const QMFontDesc current = fBase->GetFontDesc(resolved);
    // A range that already reports this style is left alone, with no token made.
    if (current.IsCustomStyleValid() && current.GetCustomStyle() == revisionID) return false;
    // For ID 0 the mark is kNo; otherwise, in revision mode, ApplyFontDesc would put the active
    // revision's style over the 0 just applied.
    ApplyFontDesc(QMFontDesc::QMFontDescWithCustomStyle(revisionID), QMRangeSpec(resolved), true,
                  revisionID != 0 ? QMMarkRevision::kYes : QMMarkRevision::kNo);
    return true;
}

QMGenericRange<int> QMSPText::PasteText(QMTxText& source, const QMRangeSpec& range) {
    const Range resolved = Resolve(range);
    Token<QMTxText&, Range> token(std::string(Names::kPasteText), kForward, fDelegate, source, resolved);
    // A refused paste answers the resolved range with the text untouched.
    if (!token.Register()) return resolved;
    return fBase->PasteText(source, resolved);
}

QMGenericRange<int> QMSPText::PasteScrap(QMTxScrapText& scrap, const QMRangeSpec& range) {
    const Range resolved = Resolve(range);
    Token<const QMTxScrapText&, Range> token(std::string(Names::kScrapPaste), kForward, fDelegate, scrap, resolved);
    if (!token.Register()) return resolved;
    return fBase->PasteScrap(scrap, resolved);
}

void QMSPText::SetParagraphDesc(const QMParagraphDesc& desc, const QMRangeSpec& range) {
    const Range resolved = Resolve(range);
    Token<const QMParagraphDesc&, Range> token(std::string(Names::kParagraphDesc), kForward, fDelegate, desc,
                                               resolved);
    if (token.Register()) fBase->SetParagraphDesc(desc, resolved);
}

QMGenericRange<int> QMSPText::PasteMemObject(const QMMemObject& block, const QMRangeSpec& range) {
    const Range resolved = Resolve(range);
    Token<const QMMemObject&, Range> token(std::string(Names::kScrapMemoryPaste), kForward, fDelegate, block,
                                           resolved);
    if (!token.Register()) return resolved;
    return fBase->PasteMemObject(block, resolved);
}

// Settings go through the delegate like text edits and can be refused; having no range, they send
// just the new value.
void QMSPText::SetShowInvisibles(bool show) {
    Token<bool> token(std::string(Names::kShowInvisibles), kForward, fDelegate, show);
    if (token.Register()) fBase->SetShowInvisibles(show);
}

void QMSPText::SetSmartQuotes(bool on) {
    Token<bool> token(std::string(Names::kSmartQuotes), kForward, fDelegate, on);
    if (token.Register()) fBase->SetSmartQuotes(on);
}

void QMSPText::SetBackgroundColor(const QMColor& color) {
    Token<const QMColor&> token(std::string(Names::kBackgroundColor), kForward, fDelegate, color);
    if (token.Register()) fBase->SetBackgroundColor(color);
}

void QMSPText::SetForegroundColor(const QMColor& color) {
    Token<const QMColor&> token(std::string(Names::kForegroundColor), kForward, fDelegate, color);
    if (token.Register()) fBase->SetForegroundColor(color);
}

void QMSPText::SetInvisiblesColor(const QMColor& color) {
    Token<const QMColor&> token(std::string(Names::kInvisiblesColor), kForward, fDelegate, color);
    if (token.Register()) fBase->SetInvisiblesColor(color);
}

// RestoreElementAfterKey comes through here, inside KeyDown's token, whereas KeepElementsWhole
// calls the base directly and so announces nothing.
void QMSPText::SetStyleSheetID(const QMStyleSheetID& id, const QMRangeSpec& range) {
    const Range resolved = Resolve(range);
    Token<const QMStyleSheetID&, Range> token(std::string(Names::kSetStyleSheetID), kForward, fDelegate, id,
                                              resolved);
    if (token.Register()) fBase->SetStyleSheetID(id, resolved);
}

void QMSPText::SetElementOnRange(const QMElement& element, const QMRangeSpec& range, QMKeepParentheses keep) {
    const Range resolved = Resolve(range);
    Token<const QMElement&, Range, bool> token(std::string(Names::kApplyElement), kForward, fDelegate, element,
                                               resolved, keep == QMKeepParentheses::kYes);
    // The script does this edit, not the base. The token stays registered meanwhile, so entry
    // points of this text called from there count as nested.
    if (token.Register()) fScript.SetElementOnRange(element, QMRangeSpec(resolved), keep);
}

bool QMSPText::IsTypefillEnabledFor(int32_t typeCode) {
    Token<QMNullStreamObject> token(std::string(Names::kTypefillEnabled), kForward, fDelegate, {});
    // Without switches of its own the text follows the program's Typefill
    // settings.
    const QMTypefillSwitches* switches = fTypefill ? fTypefill : QMTypefillMgr::Instance();
    // Register stands first, so the delegate is asked even when the text is inactive or there are
    // no switches.
    if (!token.Register() || !fBase->IsActive() || switches == nullptr) return false;
    // Typefill serves character cues, scene headings and transitions only.
    const bool served = typeCode == 5 || typeCode == 3 || typeCode == 8;
    // Type code 6, for example, answers false without the switches being asked.
    return served && switches->IsEnabledFor(typeCode);
}
