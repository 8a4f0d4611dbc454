#pragma once

// A plain text document in a document file ("DocumentType" "Text"): its
// content and the sections a text has (QMXMLSectionOrder::kTextWrite and
// kTextRead). It is also the first part of a script document's file.

#include <memory>
#include <string_view>

#include "QMXMLDocument.h"
#include "QMXMLSection.h"

class QMTextXMLDocument : public QMXMLDocument {
public:
    using QMXMLDocument::QMXMLDocument;

    std::string GetDocumentType() const override { return "Text"; }
    std::unique_ptr<QMXMLText> CreateContentFactory() override;
    void WriteBody(QMXMLText& content) override;
    void ReadBody(QMXMLText& content) override;

protected:
    void WriteTextPart(QMXMLText& content);
    void ReadTextPart(QMXMLText& content);

    // The section of that name for this document; null for a section the
    // program does not store yet, which is then neither written nor read.
    virtual std::unique_ptr<QMXMLSection> CreateSection(std::string_view name);
    void WriteSection(std::string_view name);
    void ReadSection(std::string_view name);
};
