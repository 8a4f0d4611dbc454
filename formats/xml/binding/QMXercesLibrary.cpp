#include "QMXercesLibrary.h"

#include <xercesc/util/PlatformUtils.hpp>

QMXercesLibrary::QMXercesLibrary() { xercesc::XMLPlatformUtils::Initialize("en_US"); }

QMXercesLibrary::~QMXercesLibrary() { xercesc::XMLPlatformUtils::Terminate(); }
