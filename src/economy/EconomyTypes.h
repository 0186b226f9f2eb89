#pragma once
// Makes the battle's coin and chest components, the consumable buttons' components and their pooled
// templates known to content.
class EconomyTypes {
public:
    static void Register();
};
