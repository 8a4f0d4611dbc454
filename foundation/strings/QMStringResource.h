#pragma once

// A numbered text of the program (file-dialog filters, prompts, menu texts
// that change with state). Copies share the platform object made for the
// number. Texts named by string-resource keys are QMStringResourceID's.

#include <cstdint>
#include <memory>
#include <string>

class QMStringResourceImp;

class QMStringResource {
public:
    // Asks the registered QMStringResourceFactory for the number's object;
    // throws QMException when no factory is registered.
    explicit QMStringResource(int32_t number);

    // The text, read anew on every call; empty for an unknown number.
    std::string GetString() const;

private:
    std::shared_ptr<QMStringResourceImp> fImp;
};
