#pragma once

// One HTML page that shows the text as preformatted lines, laid out as the
// layout text is (scene numbers on, no page headers or form feeds),
// between a top and a bottom anchor with a small bar that jumps from one
// to the other. The page is ASCII: "<", ">" and "&" are entities and every
// other character outside ASCII a numeric character reference, so a
// script's text can never be taken for markup.

#include "QMLayoutTextExportObject.h"

class QMHTMLTextExportObject : public QMLayoutTextExportObjectBase {
public:
    QMHTMLTextExportObject(QMTextInterface* text, std::unique_ptr<QMOStream> out, std::string name);

    bool DoStep(int32_t& position) override;

protected:
    void WriteText(std::string text) override;

private:
    void WritePageStart();
    void WritePageEnd();
};
