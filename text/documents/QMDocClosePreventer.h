#pragma once

// Keeps a document from closing while an operation (a cloud request, a
// print run) still needs it: while any preventer holds the document, its
// platform document refuses to close.

class QMDocument;

class QMDocClosePreventer {
public:
    explicit QMDocClosePreventer(QMDocument* document);
    virtual ~QMDocClosePreventer();

    QMDocClosePreventer(const QMDocClosePreventer&) = delete;
    QMDocClosePreventer& operator=(const QMDocClosePreventer&) = delete;

    static bool IsHeld(const QMDocument* document);

private:
    QMDocument* fDocument;
};
