/*
 * Creates the null window together with the peer, which shares its ownership, so GetWindow's
 * pointer is never null.
 */
#include "QMNullPlatformDocument.h"

#include "QMDocument.h"
#include "QMWindow.h"

QMNullPlatformDocument::QMNullPlatformDocument(std::unique_ptr<QMDocument> document)
    : QMPlatformDocument(std::move(document)), fWindow(std::make_shared<QMNullWindow>()) {}

QMNullPlatformDocument::~QMNullPlatformDocument() = default;

QMWindow* QMNullPlatformDocument::GetWindow() const { return fWindow.get(); }
