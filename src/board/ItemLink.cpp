/*
 * Registers both the chain and the level of a link as required fields.
 */
#include "board/ItemLink.h"

#include "board/ItemChain.h"

void ItemLink::DeclareFields(Fields& aFields) { aFields.Required("chain", chain).Required("level", level); }
