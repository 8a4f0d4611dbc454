#pragma once

// A numbered text of the program (file-dialog filters, prompts, menu texts
// that change with state). Copies share the platform object made for the
// number. Texts named by string-resource keys are QMStringResourceID's.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QMStringResourceImp;

class QMStringResource {
public:
    // Asks the registered QMStringResourceFactory for the number's object;
    // throws QMException when no factory is registered.
    explicit QMStringResource(int32_t number);

    // The number's text; nothing when the program's texts are not set up
    // (no factory registered, or it makes no object for the number).
    static std::optional<std::string> Find(int32_t number);
    // The number's text, or `fallback` when the texts are not set up or
    // the number has no text.
    static std::string TextOr(int32_t number, std::string_view fallback);

    // The text, read anew on every call; empty for an unknown number.
    std::string GetString() const;

private:
    static std::shared_ptr<QMStringResourceImp> Make(int32_t number);

    std::shared_ptr<QMStringResourceImp> fImp;
};
