#pragma once

// A stream back end over one binary value of the settings root (the value
// name is in practice a four-character tag such as "FmaP"). The value's
// bytes are loaded into memory when the back end is made and stored back,
// whole, when it is destroyed after a write; in between the streams work
// on the memory copy. Only binary values are taken: a value of another type
// under the name reads as no value.

#include "QMMemObject.h"
#include "QMSettingsStatus.h"
#include "QMStreamIMP.h"

#include <string>

class QMRegistryStore;

class QPRegistryStreamIMP : public QMStreamIMP {
public:
    // Over the user's store.
    explicit QPRegistryStreamIMP(std::string valueName);
    QPRegistryStreamIMP(std::string valueName, QMRegistryStore& store);
    ~QPRegistryStreamIMP() override;

    // Stores the bytes now when they were changed, so that the caller
    // learns whether they reached the settings file; the destructor then
    // has nothing left to store.
    QMSettingsStatus Store();

    int32_t GetPosition() const override;
    void SetPosition(int32_t position) override;
    int32_t GetLength() const override;
    void SetLength(int32_t length) override;
    int32_t Read(void* buffer, int32_t count) override;
    void Write(const void* data, int32_t count) override;

private:
    QMRegistryStore& fStore;
    std::string fValueName;
    QMMemObject fBlock{0, 256};
    bool fChanged = false;
};
