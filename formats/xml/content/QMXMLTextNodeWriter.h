#pragma once

// The writers of a "Text" run: the character attributes, then the run's
// characters as the element's text.

#include <optional>
#include <string>

#include "QMFontDesc.h"
#include "QMGenericRange.h"
#include "QMXMLNodeWriter.h"

class QMElement;
class QMTxText;

class QMXMLTextNodeWriter : public QMXMLNodeWriter {
public:
    QMXMLTextNodeWriter(QMXMLCursor& cursor, QMGenericRange<int> range)
        : QMXMLNodeWriter(cursor, "Text"), fRange(range) {}

    void Write() override;

protected:
    // Every valid attribute of the run's format.
    virtual void WriteFontAttributes();
    virtual void WriteText();
    QMGenericRange<int> GetRange() const { return fRange; }
    virtual QMFontDesc GetFontDesc(QMGenericRange<int> range) = 0;
    virtual std::string GetRunText(QMGenericRange<int> range) = 0;

private:
    QMGenericRange<int> fRange;
};

// A run of a text object: its format is asked of the text unless the
// writer is given it.
class QMXMLTxTextNodeWriter : public QMXMLTextNodeWriter {
public:
    QMXMLTxTextNodeWriter(QMTxText& text, QMXMLCursor& cursor, QMGenericRange<int> range,
                          std::optional<QMFontDesc> font = std::nullopt)
        : QMXMLTextNodeWriter(cursor, range), fText(text), fFont(std::move(font)) {}

protected:
    QMFontDesc GetFontDesc(QMGenericRange<int> range) override;
    std::string GetRunText(QMGenericRange<int> range) override;

private:
    QMTxText& fText;
    std::optional<QMFontDesc> fFont;
};

// A script run: attributes only when its format differs from its
// element's font.
class QMXMLSPTextNodeWriter : public QMXMLTxTextNodeWriter {
public:
    // The element is borrowed.
    QMXMLSPTextNodeWriter(QMTxText& text, QMXMLCursor& cursor, QMGenericRange<int> range, const QMElement& element,
                          std::optional<QMFontDesc> font = std::nullopt)
        : QMXMLTxTextNodeWriter(text, cursor, range, std::move(font)), fElement(element) {}

protected:
    void WriteFontAttributes() override;

private:
    const QMElement& fElement;
};

// A run given as a string, with no format: the substring over the range.
class QMXMLStringTextNodeWriter : public QMXMLTextNodeWriter {
public:
    QMXMLStringTextNodeWriter(std::string text, QMXMLCursor& cursor, QMGenericRange<int> range)
        : QMXMLTextNodeWriter(cursor, range), fString(std::move(text)) {}

protected:
    QMFontDesc GetFontDesc(QMGenericRange<int>) override { return QMFontDesc(); }
    std::string GetRunText(QMGenericRange<int> range) override;

private:
    std::string fString;
};
