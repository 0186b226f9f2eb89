#pragma once
// Makes the pool components and the pool data asset known to content.
class PoolTypes {
public:
    static void Register();
};
