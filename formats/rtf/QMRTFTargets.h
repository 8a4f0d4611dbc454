#pragma once

// Where the text an RTF reader finds goes: as plain bytes into a stream
// (text mode), or with its formats to the end of a rich text or of a
// script text (document mode).

#include <cstdint>
#include <string>
#include <vector>

#include "QMRTFFormat.h"

class QMOStream;
class QMSPText;
class QMTxText;

// Text mode: the characters alone, a paragraph mark as CR; text in
// capitals comes out in upper case.
class QMRTFPlainTarget : public QMRTFSink {
public:
    explicit QMRTFPlainTarget(QMOStream& out) : fOut(out) {}
    void Write(const std::string& text, const QMRTFFormat& format) override;

private:
    QMOStream& fOut;  // not owned
};

// Document mode into a rich text: the font, size and style of each run,
// its paragraphs' alignment and, where the file gives them, their left
// and right indents.
class QMRTFRichTextTarget : public QMRTFSink {
public:
    explicit QMRTFRichTextTarget(QMTxText& text) : fText(text) {}
    void Write(const std::string& text, const QMRTFFormat& format) override;
    int32_t GetPageWidth() override;

private:
    QMTxText& fText;  // not owned
};

// Document mode into a script text: each paragraph takes the first
// element of the run's element type (a type the script has no element of
// leaves the paragraph's element as it is), and the run keeps its font,
// size and style.
class QMRTFScriptTarget : public QMRTFSink {
public:
    explicit QMRTFScriptTarget(QMSPText& text) : fText(text) {}
    void Write(const std::string& text, const QMRTFFormat& format) override;

private:
    QMSPText& fText;  // not owned
};

// The paragraphs alone, each with what tells a script's element apart: the
// style sheet's style it names, its first line's indent, its alignment and
// whether a page break came before it. Text set in capitals comes in upper
// case; a line break inside a paragraph becomes a space; paragraphs
// without visible text are left out.
class QMRTFParagraphsTarget : public QMRTFSink {
public:
    struct Paragraph {
        std::string text;
        int32_t styleNumber = -1;
        int32_t indent = 0;  // points
        int32_t alignment = 0;
        bool pageBreakBefore = false;
    };

    void Write(const std::string& text, const QMRTFFormat& format) override;
    // The paragraphs read, the last one ended.
    std::vector<Paragraph> TakeParagraphs();

private:
    void TakeFormat(const QMRTFFormat& format);
    void EndParagraph();

    std::vector<Paragraph> fParagraphs;
    Paragraph fOpen;
    bool fFormatTaken = false;
    bool fPageBreak = false;
};
