#include "QPClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <map>
#include <memory>

#include "QMClipboardFormats.h"
#include "QMCodePage.h"
#include "QMRegisteredNames.h"

namespace {

bool IsPlainText(const QMFourCharCode& format) { return format.GetValue() == kQMPlainTextClipboardFormatNumber; }

QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

// What the clipboard was found to hold, per format, until its contents
// change. Asking the X server's clipboard owner for its formats is a round
// trip to another program, and the Paste command asks after every key.
std::map<uint32_t, bool>& KnownFormats() {
    static std::map<uint32_t, bool> known;
    static const bool following = [] {
        QObject::connect(Clipboard(), &QClipboard::dataChanged, Clipboard(), [] { KnownFormats().clear(); });
        return true;
    }();
    (void)following;
    return known;
}

}  // namespace

QString QPClipboard::MimeName(const QMFourCharCode& format) {
    const std::string name = QMRegisteredNames::NameOf(format.GetValue());
    if (name.empty()) return {};
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QString::fromUtf8(QMCodePage::ToUTF8(name)));
}

bool QPClipboard::IsFormatAvailable(const QMFourCharCode& format) {
    std::map<uint32_t, bool>& known = KnownFormats();
    if (const auto found = known.find(format.GetValue()); found != known.end()) return found->second;
    bool available = false;
    if (const QMimeData* data = Clipboard()->mimeData()) {
        if (IsPlainText(format)) {
            available = data->hasText();
        } else {
            const QString mime = MimeName(format);
            available = !mime.isEmpty() && data->hasFormat(mime);
        }
    }
    known[format.GetValue()] = available;
    return available;
}

void QPClipboard::SetData(const QMFourCharCode& format, const std::string& bytes) {
    QString mime;
    if (!IsPlainText(format)) {
        mime = MimeName(format);
        if (mime.isEmpty()) return;  // a format the program never registered
    }
    // Qt replaces the whole clipboard at once, so the formats already on it
    // are carried over into the new contents.
    auto next = std::make_unique<QMimeData>();
    if (const QMimeData* current = Clipboard()->mimeData()) {
        for (const QString& existing : current->formats()) next->setData(existing, current->data(existing));
    }
    if (IsPlainText(format)) {
        // The stored text ends at its terminating zero.
        const std::string text(bytes.data(), std::min(bytes.size(), bytes.find('\0')));
        next->setText(QString::fromUtf8(QMCodePage::ToUTF8(text)));
    } else {
        next->setData(mime, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    KnownFormats().clear();
    Clipboard()->setMimeData(next.release());
}

std::string QPClipboard::GetData(const QMFourCharCode& format) {
    const QMimeData* data = Clipboard()->mimeData();
    if (!data) return {};
    if (IsPlainText(format)) {
        if (!data->hasText()) return {};
        const QByteArray utf8 = data->text().toUtf8();
        std::string text = QMCodePage::TextFromUTF8(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
        text.push_back('\0');
        return text;
    }
    const QString mime = MimeName(format);
    if (mime.isEmpty() || !data->hasFormat(mime)) return {};
    const QByteArray bytes = data->data(mime);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void QPClipboard::Clear() {
    KnownFormats().clear();
    Clipboard()->clear();
}
