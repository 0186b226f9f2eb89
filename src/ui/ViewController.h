#pragma once
// The common controller pattern: Init receives the game from the container and builds the view from its
// template under the game's UI canvas; Show and Hide forward to the view; Destroy takes the view away.
#include <string_view>

#include "core/Game.h"
#include "core/KeshInject.h"
#include "core/ObjectFactory.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "ui/IController.h"


class Transform;

// The game's UI canvas transform (null before the game has one); defined with Game.
Transform* GameCanvasTransform(const Game* aGame);

template <class V>
class ViewController : public IController {
public:
    void Show(bool aInstant) override
    {
        if (V* v = _view.Get()) v->ShowView(aInstant);
    }
    void Hide(bool aInstant) override
    {
        if (V* v = _view.Get()) v->HideView(aInstant);
    }
    void Destroy() override
    {
        if (V* v = _view.Get()) ::Destroy(v->gameObject());
        _view.Reset();
    }

    V* view() const { return _view.Get(); }
    Game* game() const { return _game.Get(); }

    virtual void DeclareFields(Fields& aFields) { aFields.Injected(_game); }

protected:
    // A missing template leaves the controller without a view; it shows at the first use.
    template <class Self>
    void CreateView(Self& aSelf, std::string_view aPath)
    {
        KeshInject::Inject(aSelf);
        _view = ObjectFactory::Create<V>(aPath, GameCanvasTransform(_game.Get()));
    }

    Ref<V> _view;
    Inject<Game> _game;
};
