#pragma once
// SQLite's memory from recycled blocks: the store commits on every change of value (a coin that lands is a
// commit), and each commit would otherwise make a dozen heap allocations inside SQLite. Blocks are kept by
// size class and reused; sanitizer builds leave SQLite on the heap so its faults are still caught.
class SqliteMemory {
public:
    // Before the first connection opens; later calls do nothing. False when SQLite was running already
    // (it then keeps its own allocator).
    static bool Install();
};
