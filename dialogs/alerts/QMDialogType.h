#pragma once

// The kind of an alert, which decides its icon. A QMDialogType shares one
// QMDialogTypeImp; alerts take it by value. The program-wide kinds are made
// at start-up (QMDialogTypes).

#include <memory>

class QMDialogTypeImp {
public:
    explicit QMDialogTypeImp(int iconValue) : fIconValue(iconValue) {}
    virtual ~QMDialogTypeImp() = default;

    // The message-box icon value: 16 stop, 64 information, 48 warning,
    // 32 question.
    int GetIconValue() const { return fIconValue; }

private:
    int fIconValue;
};

class QMDialogType {
public:
    QMDialogType() = default;
    explicit QMDialogType(std::shared_ptr<QMDialogTypeImp> imp) : fImp(std::move(imp)) {}

    // 0 for a type that holds nothing.
    int GetIconValue() const { return fImp ? fImp->GetIconValue() : 0; }
    const std::shared_ptr<QMDialogTypeImp>& GetImp() const { return fImp; }

private:
    std::shared_ptr<QMDialogTypeImp> fImp;
};

inline constexpr int kQMStopIconValue = 16;
inline constexpr int kQMInformationIconValue = 64;
inline constexpr int kQMWarningIconValue = 48;
inline constexpr int kQMQuestionIconValue = 32;
