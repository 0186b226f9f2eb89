/*
 * Turns every drop down; what varies is whether Refusal::Deny is called and on which transform,
 * the hero cell's or the equal item's. Awake injects the sound manager that CanAccept passes
 * along.
 */
#include "board/MergeMasterRefusal.h"

#include "audio/SoundManager.h"
#include "board/Item.h"
#include "board/PlayerCell.h"
#include "platform/SceneObject.h"
#include "ui/widgets/Refusal.h"

void MergeMasterRefusal::DeclareFields(Fields& aFields) { aFields.Injected(_soundManager); }

void MergeMasterRefusal::Awake() { KeshInject::InjectMono(*this); }

bool MergeMasterRefusal::CanAccept(SceneObject* aObjectUnderItem, Item* aItem)
{
    if (!aItem || !aObjectUnderItem) return false;
    if (PlayerCell* hero = aObjectUnderItem->GetComponent<PlayerCell>()) {
        Refusal::Deny(hero->transform(), _soundManager.Get());
        return false;
    }
    Item* target = aObjectUnderItem->GetComponent<Item>();
    // An item lying over itself has an equal link too, so the target != aItem test is what keeps
    // that drop silent.
    if (target && target != aItem && target->link() == aItem->link()) Refusal::Deny(target->transform(), _soundManager.Get());
    return false;
}
