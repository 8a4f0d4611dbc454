#pragma once

// The margins page of the page layout dialog, without its controls: the
// text's top, bottom, header and footer margins (points) and its paper, as
// the window read them from its controls, written into the text by Apply.
//
// Margins that leave the text less than an inch between the header and
// the footer are refused before anything is written (CheckRoom): a page
// with no room for a line would never end its pagination.

#include <cstdint>
#include <string>
#include <utility>

#include "QMPageSize.h"

class QMMultiPageText;

// A text's margins and paper as a whole, to put back (undo).
struct QMPageGeometry {
    int32_t topMargin = 0;
    int32_t bottomMargin = 0;
    int32_t headerMargin = 0;
    int32_t footerMargin = 0;
    QMPageSize paper;

    static QMPageGeometry Of(QMMultiPageText& text);
    // The text takes them and lays its pages out again.
    void ApplyTo(QMMultiPageText& text) const;
};

// The margins (points) and the paper (by name) entered on the page.
struct QMMarginsEntry {
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t header = 0;
    int32_t footer = 0;
    std::string paperName;
};

class QMDocumentMarginsPage {
public:
    // The least height the text keeps between the header and the footer.
    static constexpr int32_t kLeastTextHeight = 72;
    // The least height a shown header or footer line takes.
    static constexpr int32_t kHeaderLineHeight = 12;

    QMDocumentMarginsPage(QMMultiPageText& text, QMMarginsEntry entry) : fText(text), fEntry(std::move(entry)) {}

    // Why the entered margins cannot go onto the paper they name (the
    // printer's default paper for an unknown name); empty when they can.
    std::string CheckRoom() const;

    // Margins, then the paper (an unknown name: the printer's default),
    // "Page Size has changed", the text laid out again; then header and
    // footer margins inside the printer's unprintable strips are offered
    // to be raised to its printable area ("Fix") or kept ("Ignore").
    void Apply();

    QMMultiPageText& GetText() const { return fText; }

private:
    QMMultiPageText& fText;
    QMMarginsEntry fEntry;
};
