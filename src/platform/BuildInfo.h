#pragma once
// The version, compiled into one unit only (see BuildInfo.cpp).

namespace BuildInfo {
// The project version, "major.minor.patch".
const char* Version();
} // namespace BuildInfo
