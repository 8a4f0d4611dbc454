#pragma once

// One HTML page that shows the text as preformatted lines, laid out as the
// layout text is (scene numbers on, no page headers or form feeds),
// between a top and a bottom anchor with a small bar that jumps from one
// to the other. The page is a whole document (doctype, a head with its
// character set and the title), so that browsers and other readers take
// its letters as written. The page is ASCII: "<", ">" and "&" are entities
// and every other character outside ASCII a numeric character reference,
// so a script's text can never be taken for markup and reads the same in
// any character set.

#include "QMLayoutTextExportObject.h"

class QMHTMLTextExportObject : public QMLayoutTextExportObjectBase {
public:
    // The title names the page (the document's title); empty gives
    // "Untitled".
    QMHTMLTextExportObject(QMTextInterface* text, std::unique_ptr<QMOStream> out, std::string name,
                           std::string title = {});

    bool DoStep(int32_t& position) override;

protected:
    void WriteText(std::string text) override;

private:
    void WritePageStart();
    void WritePageEnd();

    std::string fTitle;
};
