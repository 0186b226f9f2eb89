/*
 * Scrolls by sliding one container to the left while the background pieces ride along as its
 * children. Preparing a level rebuilds the strip; starting a stage takes the first hero's speed
 * and sets the scroll going; Update then moves the container until the room's distance is passed
 * and raises the start-room event. AddBackground creates pieces until the strip is full and
 * afterwards moves the front piece to the back, so it relies on _backgrounds staying ordered from
 * left to right.
 */
#include "battle/scenery/BattleBackground.h"

#include "battle/BattleData.h"
#include "battle/BattleMaster.h"
#include "battle/CharacterData.h"
#include "battle/characters/CharacterMaster.h"
#include "core/GameManager.h"
#include "core/KeshInject.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/SpriteAssets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Text.h"

void BattleBackground::DeclareFields(Fields& aFields)
{
    aFields.Authored("backgroundPartCount", backgroundPartCount)
        .Authored("backgroundContainer", backgroundContainer)
        .Authored("backgroundDistance", backgroundDistance)
        .Authored("destroyDistance", destroyDistance)
        .Injected(_gameManager);
}

void BattleBackground::Awake()
{
    // Injection has to come before OnEnable, which connects only to a game manager it can already
    // reach.
    KeshInject::InjectMono(*this);
    _battleMaster = GetComponent<BattleMaster>();
}

void BattleBackground::OnEnable()
{
    if (GameManager* gameManager = _gameManager.Get())
        _subEventPrepareLevel = gameManager->EventPrepareLevel.Connect(this, &BattleBackground::OnPrepareLevel);
    if (BattleMaster* master = _battleMaster.Get())
        _subEventStartStage = master->EventStartStage.Connect(this, &BattleBackground::OnStartStage);
}

void BattleBackground::OnDisable()
{
    _subEventPrepareLevel.Reset();
    _subEventStartStage.Reset();
}

void BattleBackground::OnPrepareLevel()
{
    Transform* container = backgroundContainer.Get();
    if (!container) {
        Log::Error("BattleBackground has no backgroundContainer", this);
        return;
    }
    // The first child is the scene's own placeholder; a strip built before (a second preparation) goes, and
    // the new one starts from the unscrolled place so it covers the screen again.
    SceneObject& containerObject = container->gameObject();
    // Counting down keeps the lower indices right even if a destroyed child leaves its parent at
    // once.
    for (int i = containerObject.childCount() - 1; i >= 1; --i) Destroy(containerObject.GetChild(i));
    _backgrounds.clear();
    Vector3 unscrolled = container->localPosition();
    unscrolled.x = 0.0f;
    container->SetLocalPosition(unscrolled);
    for (int i = 0; i < backgroundPartCount; ++i) AddBackground().Forget();
}

Task<void> BattleBackground::AddBackground()
{
    Transform* container = backgroundContainer.Get();
    BattleMaster* master = _battleMaster.Get();
    const BattleData* data = master ? master->battleData() : nullptr;
    if (!container || !data || data->backgrounds.empty()) co_return;

    const AssetReference picture = data->backgrounds[static_cast<std::size_t>(_lastBackgroundIndex)];
    // Wraps round, so three pictures come as 0, 1, 2, 0. The index is kept across preparations,
    // and a rebuilt strip carries on from it.
    _lastBackgroundIndex = (_lastBackgroundIndex + 1) % static_cast<int>(data->backgrounds.size());

    Transform* last = _backgrounds.empty() ? nullptr : _backgrounds.back().Get();
    // Local to the container: with a distance of 1080 the first three pieces land at -1080, 0 and
    // 1080. The front piece is then recycled to 1080 + 1080 = 2160.
    const float x = last ? last->localPosition().x + backgroundDistance : -backgroundDistance;

    Ref<Transform> piece;
    if (static_cast<int>(_backgrounds.size()) >= backgroundPartCount) {
        piece = _backgrounds.front();
        _backgrounds.erase(_backgrounds.begin());
        if (Transform* t = piece.Get()) t->SetLocalPosition(Vector3(x, 0.0f, 0.0f));
        _backgrounds.push_back(piece);
    } else {
        SceneObject& object = SceneObject::Create(Format("Background 0{0}", _lastBackgroundIndex + 1), &container->gameObject());
        object.transform().SetLocalScale(Vector3::one);
        object.AddComponent<SpriteRenderer>().sortingOrder = SceneryTemplates::BACKGROUND_SORTING_ORDER;
        object.transform().SetLocalPosition(Vector3(x, 0.0f, 0.0f));
        piece = &object.transform();
        _backgrounds.push_back(piece);
    }

    // List and position are settled before this wait, so overlapping loads can't disturb the
    // order. A new preparation may destroy the piece meanwhile, hence the Ref; a recycled one
    // shows its old picture until the load ends.
    const Sprite* sprite = co_await SpriteAssets::LoadAsync(picture);
    if (Transform* t = piece.Get())
        if (SpriteRenderer* renderer = t->GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
}

void BattleBackground::OnStartStage()
{
    BattleMaster* master = _battleMaster.Get();
    CharacterMaster* hero = master && !master->PlayerCharacters().empty() ? master->PlayerCharacters()[0].Get() : nullptr;
    // Without a hero there is nobody to walk the room: the scenery stays put.
    if (!hero || !hero->data) {
        Log::Warning("BattleBackground: no hero to set the scroll speed", this);
        return;
    }
    _movedDistance = 0;
    // Read once per walk, so a later change to baseSpeed doesn't affect a scroll under way.
    _moveSpeed = hero->data->baseSpeed;
    _isMoving = true;
}

void BattleBackground::Update()
{
    if (!_isMoving) return;
    Transform* container = backgroundContainer.Get();
    BattleMaster* master = _battleMaster.Get();
    if (!container || !master || !master->battleData()) return;

    const float d = Time::deltaTime() * _moveSpeed;
    _movedDistance += d;
    Vector3 scrolled = container->localPosition();
    scrolled.x -= d;
    container->SetLocalPosition(scrolled);

    // Tested in world space, unlike the placement. If the container's parent is unscaled at the
    // origin, a piece at local -1080 passes -1620 once the container is beyond -540.
    if (!_backgrounds.empty())
        if (Transform* first = _backgrounds.front().Get(); first && first->position().x < destroyDistance) AddBackground().Forget();

    if (_movedDistance > master->battleData()->roomMoveDistance) {
        // Cleared before the event goes out, so a handler that starts another scroll isn't
        // overruled here.
        _isMoving = false;
        master->CallEventStartRoom();
        if (!master->PlayerCharacters().empty())
            if (CharacterMaster* hero = master->PlayerCharacters()[0].Get()) hero->CallEventPlayAnimation("idle", false);
    }
}
