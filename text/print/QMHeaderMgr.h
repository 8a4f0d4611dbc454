#pragma once

// The header and footer of a document, as far as its pages need them:
// whether each is shown, and on the first page too, the page-number offset
// and the height of each text for a page. The texts themselves and their
// fields arrive with pagination; until then the heights come from the
// QMHeaderTexts given, and are 0 without one.

#include <cstdint>
#include <memory>

#include "QMRect.h"
#include "QMStreamObject.h"

// The laid-out header and footer texts.
class QMHeaderTexts {
public:
    virtual ~QMHeaderTexts() = default;
    virtual int32_t GetHeaderHeight(const QMRect& pageRect) const = 0;
    virtual int32_t GetFooterHeight(const QMRect& pageRect) const = 0;
};

class QMHeaderMgr : public QMStreamObject {
public:
    // Header shown, footer shown, header on the first page, footer on the
    // first page, page-number offset, in that order, without keys.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    bool IsHeaderShown() const { return fHeaderShown; }
    bool IsFooterShown() const { return fFooterShown; }
    bool IsHeaderOnFirstPage() const { return fHeaderOnFirstPage; }
    bool IsFooterOnFirstPage() const { return fFooterOnFirstPage; }
    int32_t GetPageNumberOffset() const { return fPageNumberOffset; }
    void SetHeaderShown(bool shown, bool onFirstPage);
    void SetFooterShown(bool shown, bool onFirstPage);
    void SetPageNumberOffset(int32_t offset) { fPageNumberOffset = offset; }
    void SetTexts(std::shared_ptr<const QMHeaderTexts> texts) { fTexts = std::move(texts); }

    // The text heights for a page; 0 for a text that is not shown.
    int32_t GetHeaderHeight(const QMRect& pageRect) const;
    int32_t GetFooterHeight(const QMRect& pageRect) const;

private:
    bool fHeaderShown = false;
    bool fFooterShown = false;
    bool fHeaderOnFirstPage = false;
    bool fFooterOnFirstPage = true;
    int32_t fPageNumberOffset = 0;
    std::shared_ptr<const QMHeaderTexts> fTexts;
};
