#pragma once

// Web requests over Qt's network access. Every request has its own
// deadline and size limit; redirects are not followed (an update server
// answers directly), and the answer reaches the caller on the main thread.

#include "QMHttpRequestFactory.h"

class QNetworkAccessManager;

class QPHttpRequestFactory : public QMHttpRequestFactory {
public:
    QPHttpRequestFactory();
    ~QPHttpRequestFactory() override;

    void Post(const std::string& address, int32_t deadlineMs, size_t mostBytes, Done done) override;

private:
    QNetworkAccessManager* fManager;
};
