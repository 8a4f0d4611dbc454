/*
 * Passes text, format data and object records to the clipboard service and brings format data
 * back. Each call fetches the service afresh through GetClipboard and tests it for null, so
 * callers need no check of their own. Objects are first written into a memory block and then take
 * the same path as raw data.
 */
#include "QMClipboardAccess.h"

#include "QMClipboardImp.h"
#include "QMMemObject.h"
#include "QMOStream.h"

QMClipboardImp* GetClipboard() { return QMClipboardImp::Instance(); }

bool IsFormatOnClipboard(const QMFourCharCode& format) {
    QMClipboardImp* clipboard = GetClipboard();
    return clipboard && clipboard->IsFormatAvailable(format);
}

void PutStringOnClipboard(const std::string& text) {
    if (QMClipboardImp* clipboard = GetClipboard()) clipboard->SetText(text);
}

void PutDataOnClipboard(const QMFourCharCode& format, const QMMemObject& data) {
    if (QMClipboardImp* clipboard = GetClipboard())
        clipboard->SetData(format, std::string(data.GetData(), static_cast<size_t>(data.GetLength())));
}

void PutObjectOnClipboard(const QMFourCharCode& format, const QMStreamObject& object) {
    // The inner scope destroys the output stream before the block is rewound and its bytes are
    // copied out.
    QMMemObject block(256, 256);
    {
        QMOStream out(block);
        out.WriteObject(object);
    }
    block.SetPosition(0);
    PutDataOnClipboard(format, block);
}

std::unique_ptr<QMMemObject> GetDataFromClipboard(const QMFourCharCode& format) {
    QMClipboardImp* clipboard = GetClipboard();
    // Without a service the bytes stay empty, so the caller still gets a block of length 0 and not
    // a null pointer.
    const std::string bytes = clipboard ? clipboard->GetData(format) : std::string();
    auto block = std::make_unique<QMMemObject>(static_cast<int32_t>(bytes.size()), 256);
    block->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    block->SetPosition(0);
    return block;
}

void ClearClipboard() {
    if (QMClipboardImp* clipboard = GetClipboard()) clipboard->Clear();
}
