#pragma once

// The program's failure family. Every failure carries a message text and a
// signed 32-bit code; subclasses fix the message or the meaning of the code.
// Thrown by value, caught by reference.

#include <cstdint>
#include <exception>
#include <string>

class QMException : public std::exception {
public:
    QMException(std::string message, int32_t code);
    ~QMException() override;

    const char* what() const noexcept override;

    std::string GetMessage() const { return fMessage; }
    int32_t GetCode() const { return fCode; }

private:
    std::string fMessage;
    int32_t fCode;
};

// Something the program was asked to do and does not offer.
class QMUnimplementedException : public QMException {
public:
    explicit QMUnimplementedException(const char* message);
};

// An internal check that failed. The constructor stores its second value
// first, as the family's record does; the accessors hide that order.
class QMAssert : public QMException {
public:
    QMAssert(int32_t firstValue, int32_t secondValue);

    int32_t GetFirstValue() const { return fFirstValue; }
    int32_t GetSecondValue() const { return fSecondValue; }

private:
    int32_t fSecondValue;
    int32_t fFirstValue;
};

class QMFileException : public QMException {
public:
    // "File error" with the operating system's error number.
    explicit QMFileException(int32_t code);
    // A message of its own, code 0.
    explicit QMFileException(const std::string& message);
    explicit QMFileException(const char* message) : QMFileException(std::string(message)) {}
};

class QMPathNotFoundException : public QMFileException {
public:
    explicit QMPathNotFoundException(int32_t code);
    explicit QMPathNotFoundException(const std::string& message);
    explicit QMPathNotFoundException(const char* message)
        : QMPathNotFoundException(std::string(message)) {}
};

class QMDiskFullException : public QMFileException {
public:
    explicit QMDiskFullException(int32_t code);
};

class QMFileVersionException : public QMFileException {
public:
    QMFileVersionException();
    explicit QMFileVersionException(int32_t code);
};

class QMUnrecognizedOSException : public QMException {
public:
    QMUnrecognizedOSException();
};

// The operating-system family: 0 on Linux and other Unix-like systems; on
// any other system it throws QMUnrecognizedOSException.
int GetOSFamily();
