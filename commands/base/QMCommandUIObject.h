#pragma once

// The platform-neutral face of the menu item or button whose state a
// command sets while the menus and toolbars are refreshed.

#include <cstdint>
#include <memory>
#include <string>

// The platform side of one item being updated.
class QMCommandUIObjectImp {
public:
    virtual ~QMCommandUIObjectImp() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
    virtual void Enable(bool enabled) = 0;
    // A check mark, and a radio mark (one of a group); items that show
    // neither ignore them.
    virtual void SetCheck(bool) {}
    virtual void SetRadio(bool) {}
    // The command identifier of the item; 0 for an item that has none.
    virtual int32_t GetCommandId() const { return 0; }
};

// The value handle that commands receive; never empty while an update runs.
class QMCommandUIObject {
public:
    explicit QMCommandUIObject(std::shared_ptr<QMCommandUIObjectImp> imp) : fImp(std::move(imp)) {}

    int32_t GetID() const { return fImp->GetCommandId(); }
    void SetText(const std::string& text) { fImp->SetText(text); }
    std::string GetText() const { return fImp->GetText(); }
    void Enable(bool enabled) { fImp->Enable(enabled); }
    void SetCheck(bool checked) { fImp->SetCheck(checked); }
    void SetRadio(bool on) { fImp->SetRadio(on); }

private:
    std::shared_ptr<QMCommandUIObjectImp> fImp;
};
