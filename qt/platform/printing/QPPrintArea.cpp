#include "QPPrintArea.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "QMPrintContext.h"
#include "QPPrintContext.h"

namespace {

QPPrintContext* QtContext(const QMPrintContext& context) {
    return dynamic_cast<QPPrintContext*>(context.GetImp());
}

// The paper of the context's device, and the part of it the device
// prints on.
QMPrinterFacts ContextFacts(QPPrintContext& context) {
    const QMRect paper = context.GetPaperRect();
    const QMarginsF margins = context.GetUnprintableMargins();
    const int32_t width = paper.width - QPRoundPoints(margins.left() + margins.right());
    const int32_t height = paper.height - QPRoundPoints(margins.top() + margins.bottom());
    return {paper, QMRect(0, 0, width, height)};
}

// Whether a local print server listens on the loopback port 631, where the
// print system looks when no server is configured and no socket exists.
bool LoopbackPrintServerListens() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return true;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(631);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool listens = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return listens;
}

}  // namespace

bool QPPrintServiceMayAnswer() {
    namespace fs = std::filesystem;
    // A configured server or a default printer named by the writer.
    for (const char* name : {"CUPS_SERVER", "CUPS_SERVERROOT", "PRINTER", "LPDEST"})
        if (std::getenv(name)) return true;
    std::error_code error;
    for (const char* path : {"/run/cups/cups.sock", "/var/run/cups/cups.sock", "/etc/cups/client.conf",
                             "/etc/cups/lpoptions"})
        if (fs::exists(path, error)) return true;
    if (const char* home = std::getenv("HOME"))
        for (const char* name : {"client.conf", "lpoptions"})
            if (fs::exists(fs::path(home) / ".cups" / name, error)) return true;
    return LoopbackPrintServerListens();
}

QMPrinterFacts QPPrinterFacts(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QRectF paper = layout.fullRectPoints();
    const QMarginsF margins = layout.minimumMargins();
    return {QMRect(0, 0, QPRoundPoints(paper.width()), QPRoundPoints(paper.height())),
            QMRect(0, 0, QPRoundPoints(paper.width() - margins.left() - margins.right()),
                   QPRoundPoints(paper.height() - margins.top() - margins.bottom()))};
}

std::optional<QMPrinterFacts> QPDefaultPrinterFacts() {
    // Qt's printer list loads the print plug-in, the print system's client
    // and their libraries (tens of milliseconds and megabytes); without a
    // server to ask it could only answer "no default printer".
    if (!QPPrintServiceMayAnswer()) return std::nullopt;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return std::nullopt;
    const QPrinter printer(info);
    return QPPrinterFacts(printer);
}

int32_t QPPrintArea::GetTopUnprintable(const QMPrintContext& context) {
    QPPrintContext* qt = QtContext(context);
    return qt ? QPRoundPoints(qt->GetUnprintableMargins().top()) : 0;
}

int32_t QPPrintArea::GetBottomUnprintable(const QMPrintContext& context) {
    QPPrintContext* qt = QtContext(context);
    return qt ? QPRoundPoints(qt->GetUnprintableMargins().bottom()) : 0;
}

QMRect QPPrintArea::GetPageRectForContext(const QMPrintContext& context) {
    QPPrintContext* qt = QtContext(context);
    if (qt && qt->GetKind() == QPPrintDeviceKind::kPrinter) return qt->GetPaperRect();
    return GetPageRect();
}

QMRect QPPrintArea::GetPrintableRectForContext(const QMPrintContext& context) {
    QPPrintContext* qt = QtContext(context);
    if (qt && qt->GetKind() == QPPrintDeviceKind::kPreview) return QMPrintableRectOf(qt->GetPaperRect());
    return GetPrintableRect();
}

QMRect QPPrintArea::GetDeviceRectForContext(const QMPrintContext& context) {
    QPPrintContext* qt = QtContext(context);
    if (qt && qt->GetKind() == QPPrintDeviceKind::kPreview) return ContextFacts(*qt).device;
    return GetDeviceRect();
}
