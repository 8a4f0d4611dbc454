#pragma once

// How text commands reach the program's clipboard service. Without a
// clipboard service (a core program, most tests) nothing is ever on the
// clipboard and what is put there is dropped.

#include <memory>
#include <string>

#include "QMFourCharCode.h"

class QMClipboardImp;
class QMMemObject;
class QMStreamObject;

// Null when the program has no clipboard service.
QMClipboardImp* GetClipboard();
bool IsFormatOnClipboard(const QMFourCharCode& format);
// The text and a terminating zero become the clipboard's plain text.
void PutStringOnClipboard(const std::string& text);
// The memory object's bytes (all of them) become the format's data.
void PutDataOnClipboard(const QMFourCharCode& format, const QMMemObject& data);
// The object, written as an object record, becomes the format's data.
void PutObjectOnClipboard(const QMFourCharCode& format, const QMStreamObject& object);
// The format's data at position 0; empty when there is none.
std::unique_ptr<QMMemObject> GetDataFromClipboard(const QMFourCharCode& format);
void ClearClipboard();
