#pragma once
// The board's information panel: hidden at boot, shown once the board has shown, then filled by the
// selection. The setters return the controller so callers can chain them.
#include <string>

#include "platform/Vector2.h"
#include "ui/BoardView.h"
#include "ui/ViewController.h"

class BoardController final : public ViewController<BoardView> {
public:
    static constexpr const char* DEFAULT_DESCRIPTION = "board.hint";  // a string-table key

    void Init() override;
    void Show(bool aInstant) override;
    void Hide(bool aInstant) override;
    // A delayed hide has no use yet; asking for one is a programming error.
    [[noreturn]] void Hide(float aDelay);

    BoardController& Reset();
    BoardController& ShowInfoButton(bool aValue);
    BoardController& ShowSellButton(bool aValue);
    // Height stays as authored.
    BoardController& UpdateBoardPanelPosition(Vector2 aPosition, float aWidth);
    // A string-table key (kept in the player's language) or a plain text.
    BoardController& SetTitle(const std::string& aText);
    BoardController& SetDescription(const std::string& aText);
    BoardController& SetSellPrice(int aPrice);
};
