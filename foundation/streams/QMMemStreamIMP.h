#pragma once

// The stream back end over a memory block that someone else owns; the
// block must outlive it.

#include "QMStreamIMP.h"

class QMMemObject;

class QMMemStreamIMP : public QMStreamIMP {
public:
    explicit QMMemStreamIMP(QMMemObject& block) : fBlock(block) {}

    int32_t GetPosition() const override;
    void SetPosition(int32_t position) override;
    int32_t GetLength() const override;
    void SetLength(int32_t length) override;
    int32_t Read(void* buffer, int32_t count) override;
    void Write(const void* data, int32_t count) override;

private:
    QMMemObject& fBlock;
};
