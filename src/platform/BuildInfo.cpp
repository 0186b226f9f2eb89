#include "platform/BuildInfo.h"

// The build defines the version on this file alone, so that a new version rebuilds only it.
const char* BuildInfo::Version() { return FB_VERSION; }
