#include "QPDocumentWindows.h"

#include <QApplication>

#include <QMdiArea>
#include <QMdiSubWindow>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>

#include "QMAlert.h"
#include "QMAppPrefs.h"
#include "QMDialogTypes.h"
#include "QMDisplayMgr.h"
#include "QMDocumentFileCheck.h"
#include "QMDocumentNotifications.h"
#include "QMNotificationCenter.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMFileSpec.h"
#include "QMImportFile.h"
#include "QMImportFormatPromptFactory.h"
#include "QMLostLetters.h"
#include "QMLostLettersQuestion.h"
#include "QMNotificationNames.h"
#include "QMOpenFileAs.h"
#include "QMOpenFormatRegistry.h"
#include "QMPlainTextDocument.h"
#include "QMRTFSignature.h"
#include "QMRecoveryCopies.h"
#include "QMSPDocument.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMScript.h"
#include "QMTemplateSystemColors.h"
#include "QMRTDocument.h"
#include "QPRTDocument.h"
#include "QPRTView.h"
#include "QPTextDocument.h"
#include "QPTextWindow.h"
#include "QPTitlePageView.h"
#include "QPSPDocument.h"
#include "QPChildFrame.h"
#include "QMTxText.h"
#include "QPTxWindow.h"

namespace fs = std::filesystem;

namespace {

void AlertCannotOpen(const std::string& path, const std::string& cause) {
    const std::string name = fs::path(path).filename().string();
    ShowAlert((name.empty() ? path : name) + QPDocumentWindowTexts::kCouldNotOpen + cause + ".", path,
              kQMAlertButtonsOK, ErrorDialogType());
}

// Whether the writer keeps what was read from the file although letters
// of it could not be kept (none lost: yes).
bool KeepsLostLetters(const std::string& path, const QMLostLetters& lost) {
    const std::string name = fs::path(path).filename().string();
    return QMKeepsStandIns(lost, (name.empty() ? path : name) + QMLostLettersTexts::kFileHolds,
                           QMLostLettersTexts::kOpenQuestion, QMLostLettersTexts::kOpen);
}

std::string Canonical(const std::string& path) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

std::string UntitledFrom(const std::string& path) {
    return std::string(QPDocumentWindowTexts::kUntitledFrom) + " " + fs::path(path).stem().string();
}

// A new script read from the template file; null when the file does not
// open as a template.
std::unique_ptr<QPSPDocument> ScriptFromTemplate(const std::string& path) {
    auto document = std::make_unique<QPSPDocument>();
    const QMLostLetters lost;
    if (!document->OnOpenDocument(path) || !document->GetScriptDocument().IsTemplate()) return nullptr;
    if (!KeepsLostLetters(path, lost)) return nullptr;
    return document;
}

// Runs an import into a new document; false after the alert when it
// failed, and quietly when the writer cancelled it.
template <class Run>
bool Imported(const std::string& path, Run run) {
    try {
        return run();
    } catch (const std::exception& failure) {
        AlertCannotOpen(path, failure.what());
        return false;
    }
}

std::string ReadAll(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() || !in.is_open() ? std::strerror(errno) : std::string();
}

// Once its frame is placed, a document made from a template takes the
// system's window colours.
void TakeTemplateColors(QMTxDocument& document) {
    if (QMTxText* text = document.GetText()) ApplyTemplateSystemColors(*text, document.IsTemplate());
}

}  // namespace

QPDocumentWindows::QPDocumentWindows(QMdiArea& area) : fArea(area) {
    QObject::connect(&fArea, &QMdiArea::subWindowActivated, &fArea, [this](QMdiSubWindow* active) {
        for (QPChildFrame* window : Windows())
            window->SetTextActive(active && active->widget() == window);
        // The pane of the window that came to the front is the active pane
        // now (the one of the window left behind, or none, gave way).
        if (QMDisplayMgr* displays = QMDisplayMgr::Instance()) displays->NoteActivePane();
        // The navigator and the tables follow the window the writer works in.
        if (active != nullptr)
            if (QMNotificationCenter* center = QMNotificationCenter::Instance())
                center->PostNamedMessage(QMNotificationNames::kDocumentWindowActivated, nullptr);
        // A title page window that the writer turns to from another window
        // tells those that follow the active document; the area's own
        // deactivation (another top-level window in front) and coming back
        // to the same window are no change.
        if (active == nullptr) return;
        const bool changed = static_cast<QObject*>(active) != fLastActive.data();
        fLastActive = active;
        if (auto* page = dynamic_cast<QPTitlePageView*>(active->widget()); page && changed)
            if (QMNotificationCenter* center = QMNotificationCenter::Instance())
                center->PostNamedMessage(std::string(QMNotificationNames::kActiveDocumentChanged), page);
    });
}

QPChildFrame* QPDocumentWindows::NewScript() {
    std::unique_ptr<QPSPDocument> document;
    const QMFileSpec current = QMAppPrefs::Instance().GetDefaultTemplate();
    if (!current.GetPath().empty() && current.Exists()) document = ScriptFromTemplate(current.GetPath());
    if (!document) document = std::make_unique<QPSPDocument>();
    document->SetTitle(UniqueTitle(QPDocumentWindowTexts::kUntitled));
    return Show(std::move(document));
}

QPChildFrame* QPDocumentWindows::Open(const std::string& path) {
    if (const std::string unopenable = QMWhyNotOpenable(path); !unopenable.empty()) {
        AlertCannotOpen(path, unopenable);
        return nullptr;
    }
    std::error_code error;
    const std::string canonical = fs::canonical(path, error).string();
    if (QPChildFrame* open = FindOpen(canonical)) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(open->parentWidget())) Bring(*frame);
        return open;
    }
    auto document = std::make_unique<QPSPDocument>();
    const QMLostLetters lost;
    if (!document->OnOpenDocument(canonical)) {
        AlertCannotOpen(path, document->GetOpenProblem());
        return nullptr;
    }
    if (!KeepsLostLetters(path, lost)) return nullptr;
    // A template stays untitled: saving it asks for a name. An older
    // (version-4) script is titled as converted, like an import.
    const QMSPDocument& script = document->GetScriptDocument();
    document->SetTitle(script.IsTemplate()       ? UniqueTitle(UntitledFrom(canonical))
                       : script.WasConverted() ? ConvertedTitle(canonical)
                                               : fs::path(canonical).filename().string());
    const bool legacy = document->WasReadFromLegacyForm();
    QPChildFrame* window = Show(std::move(document));
    // The older form is read, but saving writes the program's own.
    if (legacy)
        if (QMImportFormatPromptFactory* prompts = QMImportFormatPromptFactory::Instance())
            prompts->CreatePrompt(QMFormatPrompts::LegacyDocumentDescription())->ShowIfWanted(canonical);
    return window;
}

QMDocument* QPDocumentWindows::OpenRecovered(const QMRecoveryEntry& entry) {
    const std::string unreadable = QMWhyNotOpenable(entry.copy);
    if (!unreadable.empty()) {
        AlertCannotOpen(entry.copy, unreadable);
        return nullptr;
    }
    std::error_code error;
    std::string original = entry.original.empty() ? std::string() : fs::weakly_canonical(entry.original, error).string();
    // The file is open already: the kept changes come back beside it.
    if (!original.empty() && FindOpen(original)) original.clear();
    const std::string title =
        original.empty() ? UniqueTitle(entry.title.empty() ? QPDocumentWindowTexts::kUntitled : entry.title)
                         : fs::path(original).filename().string();
    if (QPRTDocument::IsRichTextFile(entry.copy)) {
        auto document = std::make_unique<QPRTDocument>();
        if (!document->OnOpenRecoveryCopy(entry.copy, original)) {
            AlertCannotOpen(entry.copy, document->GetOpenProblem());
            return nullptr;
        }
        document->SetTitle(title);
        auto* window = new QPRTView(std::move(document));
        ShowFrame(window);
        window->GetTextWindow().setFocus();
        return &window->GetDocument().GetRTDocument();
    }
    auto document = std::make_unique<QPSPDocument>();
    if (!document->OnOpenRecoveryCopy(entry.copy, original)) {
        AlertCannotOpen(entry.copy, document->GetOpenProblem());
        return nullptr;
    }
    document->SetTitle(title);
    return &Show(std::move(document))->GetDocument().GetScriptDocument();
}

QMDocument* QPDocumentWindows::OpenFile(const std::string& path) {
    // Before anything reads the file: a pipe, a device or a huge file
    // would keep every reader below waiting or reading.
    if (const std::string unopenable = QMWhyNotOpenable(path); !unopenable.empty()) {
        AlertCannotOpen(path, unopenable);
        return nullptr;
    }
    const std::string head = QMOpenFormatRegistry::ReadHead(path);
    switch (QMOpenFormatRegistry::FindReader(path, head)) {
        case QMOpenReader::kPlainText: return Import(path, false);
        // Named an RTF file, it must begin as one.
        case QMOpenReader::kRTF:
            if (!HasRTFSignature(head)) {
                AlertCannotOpen(path, QPDocumentWindowTexts::kNotRTF);
                return nullptr;
            }
            return Import(path, true);
        case QMOpenReader::kFileConverter: return ImportFileConverter(path);
        // Only a text document that reads whole is one: a damaged one goes
        // to the script reader, which names what is wrong with it.
        case QMOpenReader::kRichText:
            if (QPRTDocument::IsRichTextFile(path)) return OpenRichText(path);
            break;
        // Any other file is a script, or the script reader says why not.
        case QMOpenReader::kScript:
        case QMOpenReader::kNone: break;
    }
    QPChildFrame* window = Open(path);
    return window ? &window->GetDocument().GetScriptDocument() : nullptr;
}

// The file's text goes into a new untitled script or text document; the
// file itself is not kept.
QMDocument* QPDocumentWindows::Import(const std::string& path, bool rtf) {
    const QMOpenAsChoice choice = QMOpenFileAs::Ask();
    if (choice == QMOpenAsChoice::kCancel) return nullptr;
    std::string bytes;
    if (const std::string unread = ReadAll(path, bytes); !unread.empty()) {
        AlertCannotOpen(path, unread);
        return nullptr;
    }
    if (!rtf) {
        const QMLostLetters lost;
        std::string text;
        if (!Imported(path, [&] {
                text = QMImportFile::DecodeText(bytes);
                return true;
            }))
            return nullptr;
        if (!KeepsLostLetters(path, lost)) return nullptr;
        return ImportPlainText(path, text, choice == QMOpenAsChoice::kScript);
    }
    if (choice == QMOpenAsChoice::kText) return ImportRichText(path, bytes, ConvertedTitle(path));
    return ImportRTFScript(path, bytes);
}

// RTF as a script: a cancelled import opens nothing, quietly; the letters
// the code page cannot hold are asked about before the window shows.
QMDocument* QPDocumentWindows::ImportRTFScript(const std::string& path, const std::string& bytes) {
    auto document = std::make_unique<QPSPDocument>();
    QMSPDocument& script = document->GetScriptDocument();
    const QMLostLetters lost;
    const std::string name = fs::path(path).filename().string();
    if (!Imported(path, [&] { return QMImportFile::ImportRTFScript(script, bytes, name); })) return nullptr;
    if (!KeepsLostLetters(path, lost)) return nullptr;
    if (QMUndoHistory* undo = script.GetUndoMgr()) undo->ClearAll();
    document->SetTitle(ConvertedTitle(path));
    document->SetConvertedFrom(Canonical(path));
    document->SetModified(true);
    return &Show(std::move(document))->GetDocument().GetScriptDocument();
}

// RTF opened as a text: a rich text document of its own, with the file's
// fonts, styles, alignment and indents. The import fills a document no
// window shows yet; one that fails is dropped, and nothing else changes.
QMDocument* QPDocumentWindows::ImportRichText(const std::string& path, const std::string& bytes,
                                              const std::string& title) {
    auto document = std::make_unique<QPRTDocument>();
    QMRTDocument& rich = document->GetRTDocument();
    const QMLostLetters lost;
    QMTxText& text = *rich.GetText();
    if (!Imported(path, [&] { return QMImportFile::ImportRichText(text, bytes, fs::path(path).filename().string()); }))
        return nullptr;
    if (!KeepsLostLetters(path, lost)) return nullptr;
    if (QMUndoHistory* undo = rich.GetUndoMgr()) undo->ClearAll();
    document->SetTitle(title);
    document->SetConvertedFrom(Canonical(path));
    document->SetModified(true);
    return &ShowRichText(std::move(document))->GetDocument().GetRTDocument();
}

QMDocument* QPDocumentWindows::ImportPlainText(const std::string& path, const std::string& text, bool asScript) {
    const std::string name = fs::path(path).filename().string();
    const std::string title = ConvertedTitle(path);
    if (!asScript) {
        auto document = std::make_unique<QPTextDocument>();
        QMTxText& target = *document->GetTextDocument().GetText();
        if (!Imported(path, [&] { return QMImportFile::ImportPlainTextDocument(target, text, name); })) return nullptr;
        document->SetTitle(title);
        document->SetConvertedFrom(Canonical(path));
        if (QMUndoHistory* undo = document->GetTextDocument().GetUndoMgr()) undo->ClearAll();
        document->SetModified(true);
        return &ShowText(std::move(document))->GetDocument().GetTextDocument();
    }
    auto document = std::make_unique<QPSPDocument>();
    QMSPDocument& script = document->GetScriptDocument();
    if (!Imported(path, [&] { return QMImportFile::ImportPlainTextScript(script, text, name); })) return nullptr;
    if (QMUndoHistory* undo = script.GetUndoMgr()) undo->ClearAll();
    document->SetTitle(title);
    document->SetConvertedFrom(Canonical(path));
    document->SetModified(true);
    return &Show(std::move(document))->GetDocument().GetScriptDocument();
}

QMDocument* QPDocumentWindows::ImportFileConverter(const std::string& path) {
    std::string bytes;
    if (const std::string why = ReadAll(path, bytes); !why.empty()) {
        AlertCannotOpen(path, why);
        return nullptr;
    }
    auto document = std::make_unique<QPSPDocument>();
    QMSPDocument& script = document->GetScriptDocument();
    const std::string name = fs::path(path).filename().string();
    if (!Imported(path, [&] { return QMImportFile::ImportFileConverter(script, bytes, name); })) return nullptr;
    if (QMUndoHistory* undo = script.GetUndoMgr()) undo->ClearAll();
    document->SetTitle(ConvertedTitle(path));
    document->SetConvertedFrom(Canonical(path));
    document->SetModified(true);
    return &Show(std::move(document))->GetDocument().GetScriptDocument();
}

QMDocument* QPDocumentWindows::Revert(QMDocument& document) {
    QPChildFrame* old = nullptr;
    for (QPChildFrame* window : Windows())
        if (&window->GetDocument().GetScriptDocument() == &document) old = window;
    if (!old) return nullptr;
    QPSPDocument& previous = old->GetDocument();
    const std::string path = previous.GetFileSpec().GetPath();
    if (const std::string unopenable = QMWhyNotOpenable(path); !unopenable.empty()) {
        AlertCannotOpen(path, unopenable);
        return nullptr;
    }
    auto fresh = std::make_unique<QPSPDocument>();
    const QMLostLetters lost;
    if (!fresh->OnReadAgain(previous)) {
        AlertCannotOpen(path, fresh->GetOpenProblem());
        return nullptr;
    }
    if (!KeepsLostLetters(path, lost)) return nullptr;
    fresh->TakeOverFile(previous);
    fresh->SetTitle(previous.GetTitle());
    // The writer chose to lose the changes: the old window asks nothing.
    previous.SetModified(false);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(old->parentWidget())) frame->close();
    else old->close();
    return &Show(std::move(fresh))->GetDocument().GetScriptDocument();
}

QMDocument* QPDocumentWindows::OpenRichText(const std::string& path) {
    std::error_code error;
    const std::string canonical = fs::canonical(path, error).string();
    for (QMdiSubWindow* frame : fArea.subWindowList()) {
        auto* open = dynamic_cast<QPRTView*>(frame->widget());
        if (!open || frame->isHidden() || !open->GetDocument().HasFile()) continue;
        if (fs::canonical(open->GetDocument().GetPathName(), error).string() != canonical) continue;
        Bring(*frame);
        return &open->GetDocument().GetRTDocument();
    }
    auto document = std::make_unique<QPRTDocument>();
    const QMLostLetters lost;
    if (!document->OnOpenDocument(canonical)) {
        AlertCannotOpen(path, document->GetOpenProblem());
        return nullptr;
    }
    if (!KeepsLostLetters(path, lost)) return nullptr;
    document->SetTitle(document->GetRTDocument().IsTemplate() ? UniqueTitle(UntitledFrom(canonical))
                                                             : fs::path(canonical).filename().string());
    auto* window = new QPRTView(std::move(document));
    ShowFrame(window);
    TakeTemplateColors(window->GetDocument().GetRTDocument());
    window->GetTextWindow().setFocus();
    return &window->GetDocument().GetRTDocument();
}

QPChildFrame* QPDocumentWindows::FindOpen(const std::string& canonicalPath) const {
    if (canonicalPath.empty()) return nullptr;
    for (QPChildFrame* window : Windows())
        if (window->GetCanonicalPath() == canonicalPath) return window;
    return nullptr;
}

std::vector<QPChildFrame*> QPDocumentWindows::Windows() const {
    std::vector<QPChildFrame*> windows;
    // A closed window may wait for its deletion; it is gone for the writer.
    for (QMdiSubWindow* frame : fArea.subWindowList()) {
        auto* window = dynamic_cast<QPChildFrame*>(frame->widget());
        if (window && !frame->isHidden()) windows.push_back(window);
    }
    return windows;
}

QPChildFrame* QPDocumentWindows::Active() const {
    QMdiSubWindow* frame = fArea.activeSubWindow();
    return frame ? dynamic_cast<QPChildFrame*>(frame->widget()) : nullptr;
}

std::string QPDocumentWindows::ConvertedTitle(const std::string& path) const {
    const std::string name = fs::path(path).stem().string();
    if (name.find("(converted)") != std::string::npos) return UniqueTitle(name);
    return UniqueTitle(name + MakeResourceString(QPDocumentWindowTexts::kConverted));
}

std::string QPDocumentWindows::FolderAtHand() const {
    QMdiSubWindow* frame = fArea.activeSubWindow();
    if (frame == nullptr) return {};
    if (auto* script = dynamic_cast<QPChildFrame*>(frame->widget())) return script->GetDocument().GetFolder();
    if (auto* text = dynamic_cast<QPTextWindow*>(frame->widget())) return text->GetDocument().GetFolder();
    if (auto* rich = dynamic_cast<QPRTView*>(frame->widget())) return rich->GetDocument().GetFolder();
    return {};
}

std::string QPDocumentWindows::UniqueTitle(const std::string& name) const {
    std::set<std::string> taken;
    for (QMdiSubWindow* frame : fArea.subWindowList()) {
        if (frame->isHidden()) continue;
        if (auto* script = dynamic_cast<QPChildFrame*>(frame->widget())) taken.insert(script->GetDocument().GetTitle());
        if (auto* text = dynamic_cast<QPTextWindow*>(frame->widget())) taken.insert(text->GetDocument().GetTitle());
        if (auto* rich = dynamic_cast<QPRTView*>(frame->widget())) taken.insert(rich->GetDocument().GetTitle());
    }
    if (!taken.count(name)) return name;
    for (int number = 2;; ++number) {
        const std::string candidate = name + " " + std::to_string(number);
        if (!taken.count(candidate)) return candidate;
    }
}

QPChildFrame* QPDocumentWindows::ShowNewScript(std::unique_ptr<QPSPDocument> document) {
    return Show(std::move(document));
}

QPChildFrame* QPDocumentWindows::Show(std::unique_ptr<QPSPDocument> document) {
    auto* window = new QPChildFrame(std::move(document));
    ShowFrame(window);
    TakeTemplateColors(window->GetDocument().GetScriptDocument());
    window->setFocus();
    return window;
}

QPRTView* QPDocumentWindows::ShowRichText(std::unique_ptr<QPRTDocument> document) {
    auto* window = new QPRTView(std::move(document));
    ShowFrame(window);
    window->GetTextWindow().setFocus();
    return window;
}

QPTextWindow* QPDocumentWindows::ShowText(std::unique_ptr<QPTextDocument> document) {
    auto* window = new QPTextWindow(std::move(document));
    ShowFrame(window);
    window->GetTextWindow().setFocus();
    return window;
}

void QPDocumentWindows::ShowFrame(QWidget* window) {
    QMdiSubWindow* frame = fArea.addSubWindow(window);
    // The program's icon in its corner and system menu, not the toolkit's.
    frame->setWindowIcon(QApplication::windowIcon());
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->showMaximized();
    Bring(*frame);
}

void QPDocumentWindows::Bring(QMdiSubWindow& frame) {
    if (frame.isMinimized()) frame.showNormal();
    frame.mdiArea()->setActiveSubWindow(&frame);
    frame.raise();
}
