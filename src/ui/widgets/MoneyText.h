#pragma once
// How the money labels print an amount, one rule each: the income badge and the sell price show every digit
// (shrinking to fit), the prices the short form ("4.6M"), and the money counter every digit while they fit
// its label at full size, else the short form.
#include <string>

class Text;

class MoneyText {
public:
    static std::string Digits(int aAmount);
    static std::string Short(int aAmount);
    // What the counter label shows for aAmount.
    static std::string Counter(const Text& aLabel, int aAmount);
    static void ShowCounter(Text& aLabel, int aAmount);
};
