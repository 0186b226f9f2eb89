#pragma once
// Makes the battle's coin and chest components and their pooled templates known to content.
class EconomyTypes {
public:
    static void Register();
};
