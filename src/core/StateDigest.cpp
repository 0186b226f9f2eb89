/*
 * Writes the state of a scene as plain text lines and hashes that text. Text looks up the game
 * manager, the battle and the board in turn and leaves out the lines of those it does not find; Of
 * shortens the hash of the result. The order of the enemy and cell lists is part of the digest, so
 * the same state listed in another order gives another value.
 */
#include "core/StateDigest.h"

#include <charconv>
#include <sstream>

#include "battle/BattleMaster.h"
#include "battle/characters/CharacterHealth.h"
#include "battle/characters/CharacterMaster.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/ItemChain.h"
#include "board/MergeBoard.h"
#include "core/GameManager.h"
#include "persistence/IntVariable.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "util/StaticFunctions.h"

namespace {

// Exact: a digest that rounds would let two runs drift apart unseen.
std::string Exact(float aValue)
{
    char buf[32];
    // Gives the shortest text that reads back as the same float, whatever the locale: 0.1f becomes
    // 0.1. That fits in 32 characters, so the error code is not looked at.
    auto res = std::to_chars(buf, buf + sizeof buf, aValue);
    return std::string(buf, res.ptr);
}

void Character(std::ostringstream& s, const CharacterMaster& aCharacter)
{
    // Without a health component the text has H0/0; level 3 with 40 of 50 health at (1.5, -2)
    // reads L3 H40/50 @1.5,-2.
    const CharacterHealth* health = aCharacter.gameObject().GetComponent<CharacterHealth>();
    const Vector3 p = aCharacter.transform().position();
    s << " L" << aCharacter.Level() << " H" << (health ? health->Health() : 0) << '/' << (health ? health->MaxHealth() : 0)
      << (aCharacter.IsDead() ? " dead" : "") << " @" << Exact(p.x) << ',' << Exact(p.y);
}

} // namespace

std::string StateDigest::Text(const Scene& aScene)
{
    std::ostringstream s;
    if (const GameManager* gm = aScene.FindObjectOfType<GameManager>(true)) {
        s << "money " << (gm->money ? gm->money->Value() : 0) << " energy " << (gm->energy ? gm->energy->Value() : 0)
          << '\n';
    }
    if (BattleMaster* battle = aScene.FindObjectOfType<BattleMaster>()) {
        s << "stage " << battle->Stage() << '/' << battle->DisplayStage() << ' ' << EnumName(battle->BattleState())
          << '\n';
        const auto& heroes = battle->PlayerCharacters();
        if (!heroes.empty() && heroes.front()) {
            s << "hero";
            Character(s, *heroes.front());
            s << '\n';
        }
        // Counts the references that are still set, so an enemy that reports IsDead is included
        // until its reference is gone.
        int living = 0;
        for (const Ref<CharacterMaster>& enemy : battle->Enemies())
            if (enemy) ++living;
        s << "enemies " << living << '\n';
        for (const Ref<CharacterMaster>& enemy : battle->Enemies())
            if (enemy) {
                s << "enemy";
                Character(s, *enemy);
                s << '\n';
            }
    }
    if (const MergeBoard* board = aScene.FindObjectOfType<MergeBoard>(true)) {
        for (const Ref<Cell>& cell : board->cells()) {
            if (!cell) continue;
            s << "cell " << cell->position.x << ',' << cell->position.y;
            // An empty cell keeps its line with the position alone; itemState goes in as a number,
            // so renumbering that enum changes digests.
            if (const Item* item = cell->item())
                s << ' ' << (item->chain ? item->chain->name() : std::string("?")) << ' ' << item->level << ' '
                  << static_cast<int>(item->itemState);
            s << '\n';
        }
    }
    return s.str();
}

std::string StateDigest::Of(const Scene& aScene) { return StaticFunctions::sha256(Text(aScene)).substr(0, 16); }
