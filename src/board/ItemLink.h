#pragma once
// What an item is: a chain and a level counted from 1.
#include "platform/Fields.h"

class ItemChain;

struct ItemLink {
    ItemChain* chain = nullptr;
    int level = 1;

    ItemLink() = default;
    ItemLink(ItemChain* aChain, int aLevel) : chain(aChain), level(aLevel) {}

    bool operator==(const ItemLink&) const = default;

    void DeclareFields(Fields& aFields);
};
