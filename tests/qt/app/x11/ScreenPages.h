#pragma once

// A script window's pages as the writer sees them in page view, and the
// same pages as File > Print writes them to a PDF, for the window tests that
// hold the screen to the paper after something the writer did (the pixels
// compared with PageImages.h).

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PageImages.h"
#include "PdfPrintDialogs.h"
#include "QMAutoContinueds.h"
#include "QMCommonDialogFactory.h"
#include "QMMultiPageText.h"
#include "QMPrintOptions.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QPAppX11Support.h"
#include "QPChildFrame.h"
#include "QPMainFrame.h"
#include "QPSPDisplay.h"
#include "QPSPDocument.h"
#include "QPSplitterWnd.h"
#include "QPTxWindow.h"
#include "QPViewFactory.h"
#include "TxDocumentAreas.h"
#include "TxScroll.h"

namespace qmtest {

// Where each page of the text stands in its document coordinates.
inline std::vector<QMRect> PageRects(QMMultiPageText& text) {
    std::vector<QMRect> pages;
    for (int32_t index = 0; index < text.GetPageCount(QMLayout::kUpdate); ++index) {
        QMRect page = text.GetPageRect();
        TxPoint offset{};
        TxGetPageOffset(text.GetEngineDocument(), index, &offset);
        page.x += offset.h;
        page.y += offset.v;
        pages.push_back(page);
    }
    return pages;
}

// Puts what a grab of the text's window shows of each page into that
// page's picture (white where nothing was shown yet). `rows`, when given,
// keeps for each page how many of its rows from the top a grab reached.
inline void PasteShownParts(QMMultiPageText& text, const std::vector<QMRect>& pages, const QImage& shown,
                            std::vector<QImage>& out, std::vector<int>* rows = nullptr) {
    for (size_t i = 0; i < pages.size(); ++i) {
        const QMRect placed = text.DocumentRectToWindow(pages[i]);
        const QRect onPage(placed.x, placed.y, placed.width, placed.height);
        if (out[i].isNull()) {
            out[i] = QImage(onPage.size(), QImage::Format_RGB32);
            out[i].fill(Qt::white);
        }
        const QRect visible = onPage & shown.rect();
        if (visible.isEmpty()) continue;
        QPainter(&out[i]).drawImage(visible.topLeft() - onPage.topLeft(), shown.copy(visible));
        if (rows) (*rows)[i] = std::max((*rows)[i], visible.bottom() + 1 - onPage.top());
    }
}

// The idle work a writer waits out without noticing: the layout left for
// later, the automatic CONT'D marks.
inline void SettlePages(QPChildFrame& window) {
    QMTxText& text = *window.GetDocument().GetScriptDocument().GetText();
    QMScript& script = window.GetDocument().GetScriptDocument().GetScript();
    WaitFor([&] { return !text.IsLayoutPending() && !script.GetAutoContinueds().HasPendingWork(); });
    QCoreApplication::processEvents();
}

// Every page of the active script pane as it shows them at 100% in page
// view, put together from grabs of the pane scrolled down the text three
// quarters of the pane at a time. Empty when the active pane is no script
// pane.
inline std::vector<QImage> ShownPages(QPChildFrame& window) {
    std::vector<QImage> out;
    auto* view = dynamic_cast<QPScriptView*>(window.GetPanes().ActivePane());
    if (view == nullptr) return out;
    QPSPDisplay& pane = view->Display();
    auto* text = dynamic_cast<QMMultiPageText*>(pane.GetText());
    if (text == nullptr) return out;
    QScrollBar& down = view->VerticalScrollBar();
    QScrollBar& across = view->HorizontalScrollBar();
    const std::vector<QMRect> pages = PageRects(*text);
    if (pages.empty()) return out;
    out.resize(pages.size());
    const TxPoint most = TxGetMaxScroll(text->GetEngineDocument());
    const auto scrollTo = [](QScrollBar& bar, int64_t units, int32_t mostUnits) {
        bar.setValue(mostUnits > 0 ? int(std::clamp<int64_t>(units, 0, mostUnits) * bar.maximum() / mostUnits) : 0);
    };
    const int32_t zoom = std::max(1, text->GetZoom());
    const int64_t step = std::max<int64_t>(1, int64_t(pane.height()) * 75 / zoom);
    const int64_t end = int64_t(pages.back().y) + pages.back().height;
    scrollTo(across, pages.front().x - 4, most.h);
    for (int64_t top = pages.front().y - 4;; top += step) {
        scrollTo(down, top, most.v);
        QCoreApplication::processEvents();
        pane.SetCaretBlinkOn(false);
        const QImage shown = pane.grab().toImage();
        pane.BeginDrawing();
        PasteShownParts(*text, pages, shown, out);
        if (down.value() >= down.maximum() || top + step >= end) break;
    }
    return out;
}

// Every page of a text window that shows its text on pages (a report's
// window), as ShownPages puts them together, the text scrolled through its
// own scroll position.
inline std::vector<QImage> ShownPagesOf(QPTxWindow& pane) {
    std::vector<QImage> out;
    auto* text = dynamic_cast<QMMultiPageText*>(pane.GetText());
    if (text == nullptr) return out;
    const std::vector<QMRect> pages = PageRects(*text);
    if (pages.empty()) return out;
    out.resize(pages.size());
    const int32_t zoom = std::max(1, text->GetZoom());
    const int32_t stepDown = std::max(1, pane.height() * 75 / zoom);
    const int32_t stepAcross = std::max(1, pane.width() * 75 / zoom);
    const int32_t end = pages.back().y + pages.back().height;
    for (int32_t top = pages.front().y - 4; top < end + stepDown; top += stepDown) {
        for (int32_t left = pages.front().x - 4;; left += stepAcross) {
            text->SetScrollPositionAndNotify(QMPoint(std::max(0, left), std::max(0, top)));
            QCoreApplication::processEvents();
            pane.SetCaretBlinkOn(false);
            pane.Redraw();
            QCoreApplication::processEvents();
            const QImage shown = pane.grab().toImage();
            pane.BeginDrawing();
            PasteShownParts(*text, pages, shown, out);
            if (left + stepAcross >= pages.front().x + pages.front().width) break;
        }
    }
    text->SetScrollPositionAndNotify(QMPoint(0, 0));
    return out;
}

// File > Print of the active window into `pdf`; its pages at `dpi`, the
// title page left out when the print options print one.
inline std::vector<QImage> PrintedPages(QPMainFrame& frame, const std::filesystem::path& pdf, int dpi) {
    std::filesystem::remove(pdf);
    PdfDialogs dialogs(pdf.string());
    QMCommonDialogFactory* program = QMCommonDialogFactory::Instance();
    QMCommonDialogFactory::SetInstance(&dialogs);
    frame.DoCommand(57607);
    QMCommonDialogFactory::SetInstance(program);
    std::vector<QImage> pages = PdfPageImages(pdf, dpi);
    if (QMPrintOptions::Instance().printTitlePage && !pages.empty()) pages.erase(pages.begin());
    return pages;
}

// Where each shown page differs from its printed page, left of 8 inches
// (the screen's note flags stand in the last half inch, where nothing
// prints), as far down as the page was shown; the pictures of each pair
// and their difference go to `shots` as <label>-page-<n>.png. Empty when
// the screen shows what prints.
inline std::string PagesDiffer(const std::vector<QImage>& shown, const std::vector<QImage>& paper,
                               const std::filesystem::path& shots, const std::string& label) {
    if (paper.empty()) return "nothing printed";
    if (shown.size() != paper.size())
        return "the screen shows " + std::to_string(shown.size()) + " pages, the paper " + std::to_string(paper.size());
    std::filesystem::create_directories(shots);
    std::string out;
    for (size_t i = 0; i < paper.size(); ++i) {
        const std::string name = label + "-page-" + std::to_string(i + 1) + ".png";
        DifferenceImage(shown[i], paper[i]).save(QString::fromStdString((shots / name).string()));
        const QRect compared(0, 0, 576, std::min(shown[i].height(), paper[i].height()));
        const std::string bands = Describe(InkDifferences(InkOf(shown[i].copy(compared)), InkOf(paper[i].copy(compared))));
        if (!bands.empty()) out += "page " + std::to_string(i + 1) + " (" + name + "):\n" + bands;
    }
    return out;
}

// The text of each page of a PDF as pdftotext lays it out; empty when it
// cannot be read.
inline std::vector<std::string> PdfPageTexts(const std::filesystem::path& pdf) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) return {};
    const std::string all = pdftotext.readAllStandardOutput().toStdString();
    std::vector<std::string> pages(1);
    for (const char c : all) {
        if (c == '\f') pages.emplace_back();
        else pages.back() += c;
    }
    if (pages.back().find_first_not_of(" \n") == std::string::npos) pages.pop_back();
    return pages;
}

// The printed page (from 1) on which each of `lines` stands, taken in
// order: each is looked for after the one before it, as the line of a
// page that it begins (after its indent). 0 for a line not found.
inline std::vector<int> PrintedPageOfEach(const std::vector<std::string>& pages, const std::vector<std::string>& lines) {
    std::vector<int> out;
    size_t page = 0, at = 0;
    for (const std::string& line : lines) {
        int found = 0;
        for (size_t p = page, from = at; p < pages.size() && found == 0; ++p, from = 0) {
            for (size_t hit = pages[p].find(line, from); hit != std::string::npos; hit = pages[p].find(line, hit + 1)) {
                const size_t begin = pages[p].rfind('\n', hit);
                const size_t lineStart = begin == std::string::npos ? 0 : begin + 1;
                if (pages[p].find_first_not_of(' ', lineStart) != hit) continue;
                found = int(p) + 1;
                page = p;
                at = hit + line.size();
                break;
            }
        }
        out.push_back(found);
    }
    return out;
}

}  // namespace qmtest
