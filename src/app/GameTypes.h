#pragma once
// Every component and data-asset type that content may name, registered once per process.
void RegisterGameTypes();
