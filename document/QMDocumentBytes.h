#pragma once

// Reading a document from bytes already copied into memory: a whole
// stream copied from its first byte, and the rule that turns every other
// failure of reading those bytes into "Corrupted file".

#include <memory>

#include "QMDocument.h"
#include "QMException.h"
#include "QMIStream.h"
#include "QMMemObject.h"

// The whole stream, from its first byte; a failure of the disk while it is
// read passes unchanged.
std::unique_ptr<QMMemObject> QMCopyWholeStream(QMIStream& in);

// Runs `read`. Every failure to read bytes that are already in memory is
// damage to them: it reads "Corrupted file", not as a fault of the disk. A
// file of another kind or version keeps its own message.
template <class Read>
void QMReadAsFile(Read read) {
    try {
        read();
    } catch (const QMNotAQuillmateFileException&) {
        throw;
    } catch (const QMFileVersionException&) {
        throw;
    } catch (const QMException&) {
        QMIStream::ThrowCorrupted();
    }
}
