/*
 * Plays a short card animation when the weapon library reports a newly opened weapon. Awake finds
 * the hero's cell and the library and builds one hidden card, which is reused for every
 * celebration. While the component is enabled, the library's event leads to OnWeaponOpened, which
 * picks the weapon by level and hands it to Celebrate. That fills in the card, restarts its tweens
 * and hides it again when the flight ends.
 */
#include "ui/NewWeaponCelebration.h"

#include "audio/SoundManager.h"
#include "battle/WeaponData.h"
#include "battle/WeaponLibrary.h"
#include "board/PlayerCell.h"
#include "core/Settings.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/render/Sprites.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/kit/UIKit.h"
#include "util/Strings.h"

namespace {
// Over the middle of the board, in the board canvas.
constexpr float CARD_X = 0.0f;
// Measured from the parent's centre, where the card is anchored: with a height of 500 it reaches
// from 15 above the centre to 485 below it.
constexpr float CARD_Y = -235.0f;
constexpr float CARD_W = 440.0f;
constexpr float CARD_H = 500.0f;
} // namespace

void NewWeaponCelebration::DeclareFields(Fields& aFields) { aFields.Injected(_soundManager); }

void NewWeaponCelebration::Awake()
{
    KeshInject::InjectMono(*this);
    // The hero's cell stands on the same canvas as the card.
    _hero = GetComponentInChildren<PlayerCell>(true);
    // Must be set before OnEnable, which connects to the library only if it was found.
    _weaponLibrary = Settings::GetReference<WeaponLibrary>();
    BuildCard();
}

void NewWeaponCelebration::OnEnable()
{
    if (_weaponLibrary) _subWeaponOpened = _weaponLibrary->EventWeaponOpened.Connect(this, &NewWeaponCelebration::OnWeaponOpened);
}

void NewWeaponCelebration::OnDisable()
{
    _subWeaponOpened.Reset();
}

SceneObject* NewWeaponCelebration::card() const { return _card.Get(); }

Text* NewWeaponCelebration::nameText() const { return _name.Get(); }

Image* NewWeaponCelebration::weaponImage() const { return _weapon.Get(); }

// Builds the card with empty texts and a placeholder icon, since Celebrate fills them in each
// time, and keeps handles to the three parts that change.
void NewWeaponCelebration::BuildCard()
{
    auto card = SceneObject::CreateDormantUI("NewWeaponCard");
    RectTransform& rect = *card->rectTransform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({CARD_W, CARD_H});
    UIKit::Panel(*card, "ui/panel", UIKit::Parchment()).raycastTarget = false;
    SceneObject& headline = UIKit::Rect(*card, "Headline", {0.5f, 1.0f}, {0, -82}, {CARD_W - 40, 70});
    Text& headlineText = UIKit::Label(headline, "Text", "", 48, UIKit::Gold());
    headlineText.wrap = false;
    _headline = &headlineText;
    _weapon = &UIKit::Icon(*card, "Weapon", "ui/star", {0.5f, 0.5f}, {0, 10}, {250, 250});
    SceneObject& name = UIKit::Rect(*card, "Name", {0.5f, 0.0f}, {0, 88}, {CARD_W - 60, 64});
    Text& nameText = UIKit::Label(name, "Text", "", 42, Color::white);
    nameText.wrap = false;
    _name = &nameText;
    // Switched off before it joins the scene, so nothing shows until the first celebration. The
    // parent then owns the card, and this component holds only a Ref to it.
    card->SetActive(false);
    _card = &gameObject().AddChild(std::move(card));
}

void NewWeaponCelebration::OnWeaponOpened()
{
    const WeaponLibrary* weapons = _weaponLibrary;
    const int level = weapons ? weapons->LastWeaponLevel() : -1;
    // With no library the level is -1, so this returns before the null pointer is used. With 10
    // weapons, levels 0 to 9 pass.
    if (level < 0 || level >= static_cast<int>(weapons->weapons.size())) return;
    if (const WeaponData* weapon = weapons->weapons[static_cast<std::size_t>(level)]) Celebrate(*weapon);
}

void NewWeaponCelebration::Celebrate(const WeaponData& aWeapon)
{
    SceneObject* card = _card.Get();
    if (!card) return;
    // In the language of the moment: it may have changed since the card was built.
    if (Text* headline = _headline.Get()) headline->SetText(Strings::Get(HEADLINE));
    if (Text* name = _name.Get()) name->SetText(Strings::Get(aWeapon.title));
    // A weapon whose sprite does not exist clears the image, so the picture from the previous
    // celebration cannot stay on the card.
    if (Image* image = _weapon.Get())
        image->sprite = Sprites::Exists(aWeapon.weaponSpriteReference) ? Sprites::Get(aWeapon.weaponSpriteReference) : nullptr;
    if (SoundManager* sound = _soundManager.Get()) sound->PlayAudioClip(FANFARE_SOUND, 1.0f, true);

    Transform& t = card->transform();
    // A second weapon opened while a card is up starts the moment over.
    Tweens::Kill(&t);
    card->SetActive(true);
    card->SetAsLastSibling();
    // A killed sequence may have left the card shrunken and halfway to the hero, so position and
    // scale are both set again before the new one starts.
    card->rectTransform()->SetAnchoredPosition({CARD_X, CARD_Y});
    t.SetLocalScale(Vector3(0.2f, 0.2f, 1.0f));

    const PlayerCell* hero = _hero.Get();
    // The target is read once, at the start. Without a hero it is the card's own position, just
    // set above, so the card shrinks where it stands.
    const Vector3 heroAt = hero ? hero->transform().position() : t.position();
    // The closing callback runs about 2 seconds later (0.35 + 1.2 + 0.45), so it holds Refs and
    // checks them, as the card or the hero may be gone by then.
    Ref<SceneObject> cardRef(*card);
    Ref<Transform> heroRef(hero ? &hero->transform() : nullptr);
    // Pop, hold, then move and shrink together, because Join runs the second scale alongside the
    // move. SetTarget ties the sequence to the card's transform, which is what Tweens::Kill looks
    // for on a restart.
    Tweens::CreateSequence()
        .Append(DOScale(t, 1.0f, POP_DURATION).SetEase(Ease::OutBack))
        .AppendInterval(HOLD_DURATION)
        .Append(DOMove(t, heroAt, FLIGHT_DURATION).SetEase(Ease::InSine))
        .Join(DOScale(t, 0.15f, FLIGHT_DURATION).SetEase(Ease::InSine))
        .AppendCallback([cardRef, heroRef] {
            if (SceneObject* c = cardRef.Get()) c->SetActive(false);
            // The hero's cell takes the weapon in.
            if (Transform* h = heroRef.Get()) DOPunchScale(*h, Vector3(0.25f, 0.25f, 0), 0.3f, 6).SetUpdate(true);
        })
        .SetTarget(&t)
        .SetUpdate(true);
}
