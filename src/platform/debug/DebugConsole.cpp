/*
 * Keeps the registered debug commands and builds a window of buttons that run them and edit their
 * variables. Commands, window and subscriptions share one state object in the Context. Show builds
 * the window when there is none and otherwise reactivates it, while Hide only deactivates it.
 * Registering a command discards a built window, so the next Show lists the newcomer. The buttons
 * write straight through the pointers the commands declared, so those variables must outlive the
 * window.
 */
#include "platform/debug/DebugConsole.h"

#include <algorithm>
#include <cstdint>

#include "platform/Context.h"
#include "platform/InputEvents.h"
#include "platform/SaturatedInt.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr int WINDOW_SORTING_ORDER = 500;  // above every screen and the transition
const Color PANEL(0.08f, 0.09f, 0.12f, 0.94f);
const Color ROW(0.16f, 0.18f, 0.24f, 1.0f);
const Color BUTTON(0.28f, 0.45f, 0.75f, 1.0f);
const Color RUN(0.25f, 0.6f, 0.3f, 1.0f);

struct ConsoleState {
    // Held by pointer, so command addresses stay put when the vector grows; the run buttons and
    // callers of Register rely on that.
    std::vector<std::unique_ptr<DebugCommand>> commands;
    Ref<SceneObject> window;
    // The window's buttons; a new window drops the old window's.
    Subscriptions windowButtons;
    // Ids of the scenes InstallKeys has already handled.
    std::vector<std::uint64_t> keyedScenes;
    Subscriptions keys;
};
ConsoleState& GetConsoleState() { return Context::Get<ConsoleState>(); }

SceneObject& Box(SceneObject& aParent, const char* aName, Vector2 aAnchor, Vector2 aPosition, Vector2 aSize, Color aColor)
{
    SceneObject& o = SceneObject::CreateUI(aName, &aParent);
    RectTransform& r = *o.rectTransform();
    // Both anchors share one point, so the box keeps a fixed size instead of stretching with its
    // parent.
    r.SetAnchors(aAnchor, aAnchor);
    r.SetSizeDelta(aSize);
    r.SetAnchoredPosition(aPosition);
    o.AddComponent<Image>().color = aColor;
    return o;
}

Text& ConsoleLabel(SceneObject& aParent, const std::string& aText, int aSize, TextAnchor aAlign = TextAnchor::MiddleCenter)
{
    SceneObject& o = SceneObject::CreateUI("Label", &aParent);
    o.rectTransform()->StretchToParent();
    Text& t = o.AddComponent<Text>();
    t.text = aText;
    t.fontSize = aSize;
    t.alignment = aAlign;
    t.color = Color::white;
    // Keeps the text from catching clicks meant for the button under it.
    t.raycastTarget = false;
    return t;
}

Button& SmallButton(SceneObject& aParent, const char* aName, const std::string& aText, Vector2 aAnchor, Vector2 aPosition,
                    Vector2 aSize, Color aColor)
{
    SceneObject& o = Box(aParent, aName, aAnchor, aPosition, aSize, aColor);
    Button& b = o.AddComponent<Button>();
    // Box has already added the Image, which the button takes as its target graphic.
    b.targetGraphic = o.GetComponent<Image>();
    ConsoleLabel(o, aText, 36);
    return b;
}

std::string ValueText(const DebugVariable& aVariable)
{
    // kind must be tested first, since DebugVariables leaves the pointer of the other kind null.
    if (aVariable.kind == DebugVariable::Kind::Bool) return *aVariable.boolValue ? "true" : "false";
    return std::to_string(*aVariable.intValue);
}

// Takes the variable by value because the handlers keep copies of it: the list it comes from is
// gone once BuildWindow returns, while the pointers inside still reach the command's own data.
void AddVariableRow(SceneObject& aParent, DebugVariable aVariable, float aY)
{
    SceneObject& row = Box(aParent, "Variable", {0.5f, 1}, {0, aY}, {900, 80}, ROW);
    SceneObject& nameArea = SceneObject::CreateUI("Name", &row);
    nameArea.rectTransform()->StretchToParent();
    nameArea.rectTransform()->SetOffsetMin({24, 0});
    // Keeps the right-hand 520 units free for the value and its buttons.
    nameArea.rectTransform()->SetOffsetMax({-520, 0});
    ConsoleLabel(nameArea, aVariable.name, 32, TextAnchor::MiddleLeft);
    SceneObject& valueArea = Box(row, "Value", {1, 0.5f}, {-300, 0}, {240, 64}, PANEL);
    Text& value = ConsoleLabel(valueArea, ValueText(aVariable), 32);
    // A Ref rather than a plain pointer, so refresh can find the label gone and do nothing.
    Ref<Text> shown(value);
    // Rereads the variable on each call. Only this row's buttons call it, so a change made
    // elsewhere doesn't update the text by itself.
    const auto refresh = [shown, aVariable] {
        if (Text* t = shown.Get()) t->text = ValueText(aVariable);
    };
    if (aVariable.kind == DebugVariable::Kind::Bool) {
        Button& flip = SmallButton(row, "Flip", "flip", {1, 0.5f}, {-80, 0}, {140, 64}, BUTTON);
        GetConsoleState().windowButtons += flip.onClick.Connect(&flip, [aVariable, refresh] {
            *aVariable.boolValue = !*aVariable.boolValue;
            refresh();
        });
        return;
    }
    Button& minus = SmallButton(row, "Minus", "-", {1, 0.5f}, {-130, 0}, {80, 64}, BUTTON);
    // The sum is done in 64 bits: INT_MIN - 1 is -2147483649 there, where plain int arithmetic
    // would overflow, and SaturateToInt then brings it back to int.
    GetConsoleState().windowButtons += minus.onClick.Connect(&minus, [aVariable, refresh] {
        *aVariable.intValue = SaturateToInt(std::int64_t{*aVariable.intValue} - 1);
        refresh();
    });
    Button& plus = SmallButton(row, "Plus", "+", {1, 0.5f}, {-44, 0}, {80, 64}, BUTTON);
    GetConsoleState().windowButtons += plus.onClick.Connect(&plus, [aVariable, refresh] {
        *aVariable.intValue = SaturateToInt(std::int64_t{*aVariable.intValue} + 1);
        refresh();
    });
}

SceneObject& BuildWindow()
{
    // Must come before any button is connected, as the new window's connections go into the same
    // set.
    GetConsoleState().windowButtons.Clear();
    SceneObject& root = SceneObject::CreateUI("DebugConsole");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = WINDOW_SORTING_ORDER;
    root.AddComponent<CanvasScaler>();
    root.AddComponent<GraphicRaycaster>();
    canvas.PlaceOnScreen();
    SceneObject& panel = Box(root, "Panel", {0.5f, 0.5f}, {0, 0}, {1000, 1700}, PANEL);
    SceneObject& title = Box(panel, "Title", {0.5f, 1}, {0, -60}, {900, 90}, ROW);
    ConsoleLabel(title, "Debug console", 44);
    Button& close = SmallButton(panel, "Close", "x", {1, 1}, {-60, -60}, {80, 80}, Color(0.7f, 0.25f, 0.25f, 1));
    GetConsoleState().windowButtons += close.onClick.Connect(&close, [] { DebugConsole::Hide(); });
    // Distance below the panel's top edge, growing more negative. A first command with one
    // variable has its header at -170 and its variable at -260; the next header is at -260 - 86 -
    // 20 = -366.
    float y = -170;
    for (const auto& command : GetConsoleState().commands) {
        SceneObject& head = Box(panel, "Command", {0.5f, 1}, {0, y}, {900, 80}, ROW);
        SceneObject& nameArea = SceneObject::CreateUI("Name", &head);
        nameArea.rectTransform()->StretchToParent();
        nameArea.rectTransform()->SetOffsetMin({24, 0});
        ConsoleLabel(nameArea, command->name(), 36, TextAnchor::MiddleLeft);
        // The loop's unique_ptr can't be copied into the handler. The console keeps the command,
        // so the plain pointer stays good.
        DebugCommand* raw = command.get();
        Button& run = SmallButton(head, "Run", "run", {1, 0.5f}, {-80, 0}, {140, 64}, RUN);
        GetConsoleState().windowButtons += run.onClick.Connect(&run, [raw] { raw->Execute(); });
        y -= 90;
        DebugVariables variables;
        // Runs on every build, so a command must be able to declare its variables repeatedly.
        command->DeclareVariables(variables);
        for (const DebugVariable& v : variables.list()) {
            AddVariableRow(panel, v, y);
            y -= 86;
        }
        y -= 20;
    }
    return root;
}
} // namespace

DebugCommand& DebugConsole::Register(std::unique_ptr<DebugCommand> aCommand)
{
    // Taken before the move below empties aCommand, which must not be null.
    DebugCommand& command = *aCommand;
    GetConsoleState().commands.push_back(std::move(aCommand));
    command.InitDefaultVariableValue();
    // A window built before this command does not list it: build it again next time.
    if (SceneObject* window = GetConsoleState().window.Get()) {
        // A window that is open at this moment goes away and stays closed until the next Show.
        Destroy(window);
        GetConsoleState().window = nullptr;
    }
    return command;
}

const std::vector<std::unique_ptr<DebugCommand>>& DebugConsole::Commands() { return GetConsoleState().commands; }

DebugCommand* DebugConsole::Find(std::string_view aName)
{
    // Names match exactly, case included. Register doesn't refuse duplicates, and the earliest
    // registered one wins.
    for (const auto& c : GetConsoleState().commands)
        if (c->name() == aName) return c.get();
    return nullptr;
}

bool DebugConsole::Run(std::string_view aName)
{
    DebugCommand* command = Find(aName);
    if (!command) return false;
    // Runs at once and needs no window or active scene of its own.
    command->Execute();
    return true;
}

void DebugConsole::Show()
{
    // The window needs a scene to live in, so without one the call does nothing.
    if (!Scene::Active()) return;
    SceneObject* window = GetConsoleState().window.Get();
    // Covers the first show, a window dropped by Register and one destroyed in some other way.
    if (!window || window->IsDestroyed()) {
        window = &BuildWindow();
        GetConsoleState().window = window;
    }
    window->SetActive(true);
}

void DebugConsole::Hide()
{
    // The window keeps its objects and connections, so showing it again needs no rebuild.
    if (SceneObject* window = GetConsoleState().window.Get()) window->SetActive(false);
}

void DebugConsole::Toggle()
{
    if (IsShown())
        Hide();
    else
        Show();
}

bool DebugConsole::IsShown()
{
    SceneObject* window = GetConsoleState().window.Get();
    // A hidden window still exists, so existence alone is not enough.
    return window && !window->IsDestroyed() && window->activeSelf();
}

// Null before the first Show and after Register drops the window; a hidden window is still
// returned.
SceneObject* DebugConsole::Window() { return GetConsoleState().window.Get(); }

void DebugConsole::InstallKeys(Scene& aScene)
{
    auto& keyed = GetConsoleState().keyedScenes;
    // A repeated call for one scene must not connect again: two handlers would toggle twice per
    // key press and leave the window as it was.
    if (std::find(keyed.begin(), keyed.end(), aScene.id()) != keyed.end()) return;
    keyed.push_back(aScene.id());
    GetConsoleState().keys += PointerInput::EventAppInput().Connect([](const InputEvent& aEvent) {
        if (aEvent.type == InputEventType::KeyDown && aEvent.key == InputKey::F1) DebugConsole::Toggle();
    });
}
