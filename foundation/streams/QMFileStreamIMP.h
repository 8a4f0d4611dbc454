#pragma once

// The stream back end over a file stream that someone else owns; the file
// stream must outlive it. Moves and length changes that change nothing are
// not passed on, so they cost no buffer traffic.

#include "QMStreamIMP.h"

class QMFileStream;

class QMFileStreamIMP : public QMStreamIMP {
public:
    explicit QMFileStreamIMP(QMFileStream& file) : fFile(file) {}

    int32_t GetPosition() const override;
    void SetPosition(int32_t position) override;
    int32_t GetLength() const override;
    void SetLength(int32_t length) override;
    int32_t Read(void* buffer, int32_t count) override;
    void Write(const void* data, int32_t count) override;

private:
    QMFileStream& fFile;
};
