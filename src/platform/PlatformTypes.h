#pragma once
// The engine's own component types by the names content uses.
void RegisterPlatformTypes();
