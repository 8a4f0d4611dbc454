#pragma once

// Reading a document from bytes already copied into memory: a whole
// stream copied from its first byte, and the rule that turns every other
// failure of reading those bytes into "Corrupted file".

#include <memory>
#include <string>
#include <utility>

#include "QMDocument.h"
#include "QMException.h"
#include "QMIStream.h"
#include "QMMemObject.h"

// What a reader says of damage found in the record `part` that starts at
// byte `start`, reading having failed where the stream stands: "the file
// ends inside its title page (from byte 812): it is cut short or damaged"
// when the record runs past the file's end, else "the file is damaged in
// its title page (from byte 812), at byte 930", the reason added when it
// says more than "Corrupted file". The stream is left where it stood.
std::string QMDescribeDamage(QMIStream& in, const std::string& part, int32_t start, const std::string& reason);

// The whole stream, from its first byte; a failure of the disk while it is
// read passes unchanged.
std::unique_ptr<QMMemObject> QMCopyWholeStream(QMIStream& in);

// Damage that a reader found and described: which part of the file and
// the byte where reading it failed.
class QMDamagedFileException : public QMException {
public:
    explicit QMDamagedFileException(const std::string& message) : QMException(message, 0) {}
};

// Runs `read`; a failure that is damage to the bytes goes to `damaged`,
// which throws what the caller makes of it. A file of another kind or
// version, and damage a reader has described already, keep their own
// message.
template <class Read, class Damaged>
void QMReadWithDamage(Read read, Damaged damaged) {
    try {
        read();
    } catch (const QMNotAQuillmateFileException&) {
        throw;
    } catch (const QMFileVersionException&) {
        throw;
    } catch (const QMDamagedFileException&) {
        throw;
    } catch (const QMException& failure) {
        damaged(failure);
    }
}

// Runs `read`. Every failure to read bytes that are already in memory is
// damage to them: it reads "Corrupted file", not as a fault of the disk,
// unless the reader said what and where. A file of another kind or version
// keeps its own message.
template <class Read>
void QMReadAsFile(Read read) {
    QMReadWithDamage(std::move(read), [](const QMException&) { QMIStream::ThrowCorrupted(); });
}

// Reads one part of a file (`part` names it: "its title page") with
// `read`. A failure that is damage to the bytes becomes a
// QMDamagedFileException that names the part, where it starts and the
// byte where reading it failed, with the reader's own reason when it gave
// one.
template <class Read>
void QMReadFilePart(QMIStream& in, const std::string& part, Read read) {
    const int32_t start = in.GetPosition();
    QMReadWithDamage(std::move(read), [&](const QMException& failure) {
        throw QMDamagedFileException(QMDescribeDamage(in, part, start, failure.GetMessage()));
    });
}
