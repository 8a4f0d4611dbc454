/*
 * Opens, finds, titles and activates the script windows of one QMdiArea. NewScript and Open both
 * prepare a document and hand it to Show, which wraps it in a frame that the area owns. The area's
 * list of frames is the only record of what is open, so searches and free titles are worked out
 * from it each time.
 */
#include "QPDocumentWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include <fcntl.h>
#include <unistd.h>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QPScriptDocument.h"
#include "QPScriptWindow.h"
#include "QMTxText.h"
#include "QPTxWindow.h"

namespace fs = std::filesystem;

namespace {

void AlertCannotOpen(const std::string& path, const std::string& cause) {
    // A path that ends in a slash has an empty file name, so the alert then shows the whole path.
    const std::string name = fs::path(path).filename().string();
    ShowAlert((name.empty() ? path : name) + QPDocumentWindowTexts::kCouldNotOpen + cause + ".", path,
              kQMAlertButtonsOK, ErrorDialogType());
}

// Why the file at the path cannot be read at all; empty when it can.
std::string UnreadableBecause(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) return QPDocumentWindowTexts::kMissing;
    if (fs::is_directory(status)) return QPDocumentWindowTexts::kNotAFile;
    // Opening the file tests whether this process may read it; errno is read at once, before
    // another call can change it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    return {};
}

}  // namespace

QPDocumentWindows::QPDocumentWindows(QMdiArea& area) : fArea(area) {
    // The area reports null when no window is active, and then every text turns inactive. The
    // connection lasts as long as the area and captures this, so this object must not go while the
    // area can still emit.
    QObject::connect(&fArea, &QMdiArea::subWindowActivated, &fArea, [this](QMdiSubWindow* active) {
        for (QPScriptWindow* window : Windows())
            window->SetTextActive(active && active->widget() == window);
    });
}

QPScriptWindow* QPDocumentWindows::NewScript() {
    auto document = std::make_unique<QPScriptDocument>();
    document->SetTitle(UniqueTitle(QPDocumentWindowTexts::kUntitled));
    return Show(std::move(document));
}

QPScriptWindow* QPDocumentWindows::Open(const std::string& path) {
    const std::string unreadable = UnreadableBecause(path);
    if (!unreadable.empty()) {
        AlertCannotOpen(path, unreadable);
        return nullptr;
    }
    std::error_code error;
    // Resolving links and dots lets two spellings of one file find the same window: a link
    // draft.qms to /a/final.qms gives /a/final.qms.
    const std::string canonical = fs::canonical(path, error).string();
    if (QPScriptWindow* open = FindOpen(canonical)) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(open->parentWidget())) Bring(*frame);
        return open;
    }
    // The document gets its window only after it has loaded, so a failed load destroys it here and
    // leaves no empty frame.
    auto document = std::make_unique<QPScriptDocument>();
    if (!document->OnOpenDocument(canonical)) {
        AlertCannotOpen(path, document->GetOpenProblem());
        return nullptr;
    }
    document->SetTitle(fs::path(canonical).filename().string());
    return Show(std::move(document));
}

QPScriptWindow* QPDocumentWindows::FindOpen(const std::string& canonicalPath) const {
    // An empty path must not match a window whose own path is empty too.
    if (canonicalPath.empty()) return nullptr;
    for (QPScriptWindow* window : Windows())
        if (window->GetCanonicalPath() == canonicalPath) return window;
    return nullptr;
}

std::vector<QPScriptWindow*> QPDocumentWindows::Windows() const {
    std::vector<QPScriptWindow*> windows;
    // A closed window may wait for its deletion; it is gone for the writer.
    for (QMdiSubWindow* frame : fArea.subWindowList()) {
        auto* window = dynamic_cast<QPScriptWindow*>(frame->widget());
        if (window && !frame->isHidden()) windows.push_back(window);
    }
    return windows;
}

QPScriptWindow* QPDocumentWindows::Active() const {
    QMdiSubWindow* frame = fArea.activeSubWindow();
    // Null also when the active frame holds another kind of widget than a script window.
    return frame ? dynamic_cast<QPScriptWindow*>(frame->widget()) : nullptr;
}

std::string QPDocumentWindows::UniqueTitle(const std::string& name) const {
    std::set<std::string> taken;
    for (QPScriptWindow* window : Windows()) taken.insert(window->GetDocument().GetTitle());
    if (!taken.count(name)) return name;
    // With "Document" and "Document 3" open, the first candidate "Document 2" is free and is
    // returned. The loop ends because the set of taken titles is finite.
    for (int number = 2;; ++number) {
        const std::string candidate = name + " " + std::to_string(number);
        if (!taken.count(candidate)) return candidate;
    }
}

QPScriptWindow* QPDocumentWindows::Show(std::unique_ptr<QPScriptDocument> document) {
    auto* window = new QPScriptWindow(std::move(document));
    QMdiSubWindow* frame = fArea.addSubWindow(window);
    // Closing the frame deletes it together with the script window inside, so the returned pointer
    // must not be kept past the close.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->showMaximized();
    Bring(*frame);
    window->setFocus();
    return window;
}

void QPDocumentWindows::Bring(QMdiSubWindow& frame) {
    if (frame.isMinimized()) frame.showNormal();
    frame.mdiArea()->setActiveSubWindow(&frame);
    frame.raise();
}
