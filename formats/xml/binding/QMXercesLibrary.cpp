#include "QMXercesLibrary.h"

#include <mutex>

#include <xercesc/util/PlatformUtils.hpp>

namespace {

// The library's initialisation and termination are not safe to run on two
// threads at once; the factory may start it on a thread of its own.
std::mutex gLibraryLock;

}  // namespace

QMXercesLibrary::QMXercesLibrary() {
    const std::lock_guard<std::mutex> hold(gLibraryLock);
    xercesc::XMLPlatformUtils::Initialize("en_US");
}

QMXercesLibrary::~QMXercesLibrary() {
    const std::lock_guard<std::mutex> hold(gLibraryLock);
    xercesc::XMLPlatformUtils::Terminate();
}
