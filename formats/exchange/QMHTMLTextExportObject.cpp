/*
 * Wraps the base class's laid-out lines in one HTML page. DoStep writes the page start at position
 * 0, one line through WriteLineAt, and the page end once the position reaches the text's length.
 * The base class sends its text through the overridden WriteText, which escapes it, while markup
 * goes straight to WriteBytes.
 */
#include "QMHTMLTextExportObject.h"

#include "QMExportText.h"
#include "QMMultiPageText.h"
#include "QMOStream.h"

QMHTMLTextExportObject::QMHTMLTextExportObject(QMTextInterface* text, std::unique_ptr<QMOStream> out,
                                               std::string name, std::string title)
    : QMLayoutTextExportObjectBase(text, std::move(out), std::move(name), true),
      fTitle(title.empty() ? "Untitled" : std::move(title)) {
    // The base constructor turned both switches on; this leaves just the scene numbers.
    SetPageMode(false);
}

void QMHTMLTextExportObject::WriteText(std::string text) { WriteBytes(QMEscapeHTML(text)); }

void QMHTMLTextExportObject::WritePageStart() {
    // Markup goes out as it is; only the script's text is escaped. The
    // page is ASCII, which UTF-8 holds as it is.
    WriteBytes("<!DOCTYPE html>\r<html>\r<head>\r<meta charset=\"utf-8\">\r");
    WriteBytes("<title>" + QMEscapeHTML(fTitle) + "</title>\r");
    for (const char* piece : {"</head>\r<body>\r\r", "<A NAME=\"top\"> </A>\r", "<hr>\r", "<center>\r[\r",
                              "<A HREF=\"#bottom\">bottom</A>\r", "]\r", "</center>\r", "<pre>\r"})
        WriteBytes(piece);
}

void QMHTMLTextExportObject::WritePageEnd() {
    for (const char* piece : {"</pre>\r", "<center>\r[\r", "<A HREF=\"#top\">top</A>\r", "]\r", "</center>\r",
                              "<A NAME=\"bottom\"> </A>\r", "<hr>\r", "</body>\r", "</html>\r"})
        WriteBytes(piece);
}

bool QMHTMLTextExportObject::DoStep(int32_t& position) {
    const int32_t length = GetText() ? GetText()->GetTextLength() : 0;
    if (position == 0) WritePageStart();
    if (position < length) WriteLineAt(position);
    // Tested after the line has moved the position, so the last line and the page end share a
    // step. An empty text gets both page parts in a single step.
    if (position >= length) WritePageEnd();
    return position < length;
}
