#pragma once

// How the cloud client opens documents: the window layer's answer, held
// program-wide. Until the window layer binds its own, nothing opens.

#include <string>

#include "QMAbstractSingleton.h"

class QMDocument;

class QMTarnbeckDocuments : public QMAbstractSingleton<QMTarnbeckDocuments> {
public:
    // The bound one, or the core's own (which opens files through the
    // application and opens nothing untitled).
    static QMTarnbeckDocuments& Get();

    // Opens a file as a document in a window; null when it cannot be.
    virtual QMDocument* OpenFile(const std::string& path);
    // Opens a document given as its file's bytes as a new untitled
    // document window with the title; false when the bytes are no
    // document of the program (then nothing opens and the writer is told).
    virtual bool OpenAsUntitled(const std::string& bytes, const std::string& title) {
        (void)bytes, (void)title;
        return false;
    }
    // Compares two scripts given as their files' bytes (older first) and
    // opens the comparison as a new window with the title.
    virtual bool OpenComparison(const std::string& older, const std::string& newer, const std::string& title) {
        (void)older, (void)newer, (void)title;
        return false;
    }
    // Closes the document's window without saving.
    virtual void CloseWithoutSaving(QMDocument& document);
};
