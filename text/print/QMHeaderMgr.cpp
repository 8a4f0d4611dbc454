#include "QMHeaderMgr.h"

#include "QMIStream.h"
#include "QMOStream.h"

void QMHeaderMgr::Read(QMIStream& in) {
    in.ReadBool(fHeaderShown).ReadBool(fFooterShown).ReadBool(fHeaderOnFirstPage).ReadBool(fFooterOnFirstPage);
    in.ReadInt32(fPageNumberOffset);
}

void QMHeaderMgr::Write(QMOStream& out) const {
    out.WriteBool(fHeaderShown);
    out.WriteBool(fFooterShown);
    out.WriteBool(fHeaderOnFirstPage);
    out.WriteBool(fFooterOnFirstPage);
    out.WriteInt32(fPageNumberOffset);
}

void QMHeaderMgr::SetHeaderShown(bool shown, bool onFirstPage) {
    fHeaderShown = shown;
    fHeaderOnFirstPage = onFirstPage;
}

void QMHeaderMgr::SetFooterShown(bool shown, bool onFirstPage) {
    fFooterShown = shown;
    fFooterOnFirstPage = onFirstPage;
}

int32_t QMHeaderMgr::GetHeaderHeight(const QMRect& pageRect) const {
    return fHeaderShown && fTexts ? fTexts->GetHeaderHeight(pageRect) : 0;
}

int32_t QMHeaderMgr::GetFooterHeight(const QMRect& pageRect) const {
    return fFooterShown && fTexts ? fTexts->GetFooterHeight(pageRect) : 0;
}
