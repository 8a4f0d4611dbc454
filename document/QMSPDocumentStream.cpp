// The script document's binary form: reading (the binary form or a legacy
// document), writing, and the test whether a stream holds a script.

#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "QMAlert.h"
#include "QMDataStream.h"
#include "QMDocumentBytes.h"
#include "QMDocumentHeader.h"
#include "QMEmbeddedQMTextMsgHandler.h"
#include "QMMemObject.h"
#include "QMMultiPageText.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMPageFormatState.h"
#include "QMSPDocument.h"

#include "QMScriptNoteMgr.h"
#include "QMSPTxTextBase.h"
#include "QMSPTextRecord.h"
#include "QMSceneSummaries.h"
#include "QMScript.h"
#include "QMStringResourceID.h"
#include "QMStringResourceKeys.h"
#include "QMTextPosition.h"
#include "QMTextUpdateHold.h"
#include "QMUndoHistory.h"

namespace {

constexpr int32_t kReadOnlyNotice = 258;

// The progress display of one whole read or write, closed however it ends.
template <class Stream>
class ProgressScope {
public:
    ProgressScope(Stream& stream) : fStream(stream) {}
    ~ProgressScope() { fStream.EndProgress(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    Stream& fStream;
};

bool IsSupportedScriptHeader(const QMSPDocumentHeader& header) {
    return header.GetKind() == QMDocumentHeaderValues::kScriptKind &&
           header.GetFirstNumber() >= QMDocumentHeaderValues::kNumber &&
           header.GetSecondNumber() <= QMDocumentHeaderValues::kNumber;
}

QMIDataStream& AsDataStream(QMIStream& in) {
    auto* data = dynamic_cast<QMIDataStream*>(&in);
    if (data == nullptr) throw std::bad_cast();
    return *data;
}

std::unique_ptr<QMFourFileReader> OpenLegacy(QMIStream& in) {
    QMFourFileReaderFactory* factory = QMFourFileReaderFactory::Instance();
    return factory != nullptr ? factory->Open(in) : nullptr;
}

void Post(std::string_view name, const void* sender) {
    if (auto* center = QMNotificationCenter::Instance()) center->PostNamedMessage(name, sender);
}

}  // namespace

bool QMSPDocument::CanOpenAsScript(QMIStream& in) {
    auto* data = dynamic_cast<QMIDataStream*>(&in);
    if (data != nullptr && data->CheckHeader()) {
        QMSPDocumentHeader header(false);
        QMReadFilePart(*data, "its header", [&] { data->ReadObject(header); });
        data->Rewind();
        return IsSupportedScriptHeader(header);
    }
    return OpenLegacy(in) != nullptr;
}

void QMSPDocument::Write(QMOStream& out) {
    {
        // The summaries are in the text only while it is written.
        const QMSceneSummariesForSaving summaries(GetSPText());
        if (IsReadOnly())
            out.ResetOlder();
        else
            out.Reset();
        out.BeginProgress(fStreamLength);
        const ProgressScope progress(out);
        out.WriteObject(QMSPDocumentHeader(IsSavedAsTemplate()));
        // The scene lengths and pages are those of the text as written.
        RefreshSceneList();
        out.WriteObject(QMSPTextRecord(GetSPText(), fScenes.get()));
        out.WriteObject(*fTitlePage);
        out.WriteObject(GetWindowState());
        out.WriteObject(GetSecurity());
        out.WriteObject(QMPageFormatState());
        out.WriteObject(GetSplitViewState());
        fStreamLength = out.GetLength();
    }
    RefreshSceneList();
    GetSPText().InvalidateAll();
}

void QMSPDocument::Read(QMIStream& in) {
    QMIDataStream& data = AsDataStream(in);
    fConverted = false;
    if (data.CheckHeader()) {
        ReadDataStream(data);
    } else {
        std::unique_ptr<QMFourFileReader> reader = OpenLegacy(in);
        if (reader == nullptr) throw QMNotAQuillmateFileException();
        ReadLegacy(*reader);
    }
    FinishRead();
}

namespace {

// The records of the binary form besides the script text and title page.
struct OtherRecords {
    QMSPDocumentHeader header{false};
    QMWindowState window;
    QMDocumentSecurity security;
    QMPageFormatState format;
    QMSplitViewState split;
};

// Reads the header and then every record, in their order, into the script
// text, the title page and `records`. Another kind of document, or one
// written for a newer version, is refused before anything else is read.
// A damaged record is reported by its name and place in the file.
void ReadRecords(QMIStream& in, QMSPText& text, QMScenePageInfo* scenes, QMMultiPageText& titlePage,
                 OtherRecords& records) {
    QMReadFilePart(in, "its header", [&] { in.ReadObject(records.header); });
    if (records.header.GetKind() != QMDocumentHeaderValues::kScriptKind) throw QMNotAQuillmateFileException();
    if (!IsSupportedScriptHeader(records.header)) throw QMFileVersionException();
    QMSPTextRecord record(text, scenes);
    QMReadFilePart(in, "the script's text and settings", [&] { in.ReadObject(record); });
    QMReadFilePart(in, "its title page", [&] { in.ReadObject(titlePage); });
    QMReadFilePart(in, "its window's place", [&] { in.ReadObject(records.window); });
    QMReadFilePart(in, "its read-only setting", [&] { in.ReadObject(records.security); });
    QMReadFilePart(in, "its page format", [&] { in.ReadObject(records.format); });
    QMReadFilePart(in, "its panes' state", [&] { in.ReadObject(records.split); });
}

// Reads the bytes into a script and title page of its own, so that damage
// anywhere in them is found before the document changes.
void CheckReadsWhole(QMMemObject& bytes, const QMScriptEmbedState& embeds) {
    auto base = std::make_unique<QMSPTxTextBase>(nullptr, nullptr);
    base->GetTxText().SetEmbeddedRefMsgHandler(std::make_unique<QMEmbeddedQMTextMsgHandler>(embeds));
    QMScript script(std::move(base));
    QMMultiPageText titlePage(nullptr, nullptr);
    OtherRecords records;
    QMIDataStream in(bytes);
    in.CheckHeader();
    QMReadAsFile([&] {
        ReadRecords(in, script.GetText(), nullptr, titlePage, records);
        // The summaries are read out of their embeds after the read.
        RestoreSceneSummaries(script.GetText());
    });
}

}  // namespace

void QMSPDocument::ReadDataStream(QMIStream& file) {
    // A damaged file leaves the document exactly as it was: the bytes are
    // read whole once into a script of their own before they are read
    // into this one.
    const std::unique_ptr<QMMemObject> bytes = QMCopyWholeStream(file);
    CheckReadsWhole(*bytes, *this);
    bytes->SetPosition(0);
    QMIDataStream in(*bytes);
    in.CheckHeader();
    OtherRecords records;
    {
        in.BeginProgress();
        const ProgressScope progress(in);
        try {
            QMReadAsFile([&] { ReadRecords(in, GetSPText(), fScenes.get(), *fTitlePage, records); });
        } catch (...) {
            // A damaged file leaves no summary embed in the live text.
            RestoreSceneSummaries(GetSPText());
            throw;
        }
    }
    QMSplitViewState& split = records.split;
    // Locked pages do not show in speed view: a script pane saved in it
    // opens in normal view.
    if (GetSPText().GetTextData().GetLockedPageMgr().HasLockedPages()) {
        for (int32_t pane : {1, 2})
            if (split.GetPanelType(pane) == QMSplitViewState::kScriptPanel &&
                split.GetPanelMode(pane) == QMSplitViewState::kSpeedView)
                split.SetPanelMode(pane, QMSplitViewState::kNormalView);
    }
    fStreamLength = in.GetLength();
    SetReadOnly(records.security.IsReadOnly());
    if (IsReadOnly())
        ShowAlert(QMStringResourceID{QMStringKeys::kQuillmateTable, kReadOnlyNotice}.GetResourceString(), {},
                  kQMAlertButtonsOK, QMDialogType());
    SetTemplate(records.header.IsTemplate());
    const QMTextUpdateHold hold(*GetText(), QMRedraw::kNo);
    if (!records.header.IsTemplate()) SetWindowState(records.window);
    GetText()->SetActive(QMSwitch::kOn);
    RestoreSceneSummaries(GetSPText());
    RefreshSceneList();
    SetSplitViewState(split);
    Post(QMNotificationNames::kElementsChanged, fScript.get());
}

void QMSPDocument::RefreshSceneList() { fScript->RefreshSceneList(); }

void QMSPDocument::ReadLegacy(QMFourFileReader& reader) {
    reader.ReadInto(*this);
    fConverted = true;
    SetSplitViewState(QMSplitViewState());
    RefreshSceneList();
}

void QMSPDocument::FinishRead() {
    GetText()->RelayoutParagraphAt(QMTextPosition(0));
    // Notes that older documents kept inside the text become paragraph
    // notes; that is part of opening, not a step to undo.
    QMSPText& text = GetSPText();
    if (text.GetTextData().GetScriptNoteMgr().ConvertLegacyAnchors(text) > 0)
        if (QMUndoHistory* undo = GetUndoMgr()) undo->ClearAll();
    Post(QMNotificationNames::kScriptChanged, fScript.get());
    RegisterObservers();
}
