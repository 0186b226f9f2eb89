#include "core/GameSettings.h"

#include "board/ItemLibrary.h"

void GameSettings::Validate(ContentCheck& aCheck) const
{
    // Judged against the library in the same load; a load without one (a test's few assets) has no chains.
    const ItemLibrary* library = AssetRegistry::FindFirstOfExactType<ItemLibrary>();
    if (!library) return;
    const ItemChain* first = library->GetChain(firstChainId);
    if (!first) aCheck.Error("/firstChainId", "no chain of the item library has the id \"" + firstChainId + "\"");
    else if (first->items.empty()) aCheck.Error("/firstChainId", "the chain \"" + firstChainId + "\" has no levels");
}
