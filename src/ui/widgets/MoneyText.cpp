#include "ui/widgets/MoneyText.h"

#include <cmath>

#include "platform/render/Graphics.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "util/IntExtension.h"
#include "util/Text.h"

std::string MoneyText::Digits(int aAmount) { return ToText(aAmount); }

std::string MoneyText::Short(int aAmount) { return IntExtension::Round(aAmount); }

std::string MoneyText::Counter(const Text& aLabel, int aAmount)
{
    std::string digits = Digits(aAmount);
    const RectTransform* rect = aLabel.rectTransform();
    if (!rect) return digits;
    TextLayoutSettings s;
    s.fontSize = aLabel.resizeTextForBestFit ? aLabel.resizeTextMaxSize : aLabel.fontSize;
    s.bold = aLabel.bold;
    s.wrap = false;
    s.width = std::fabs(rect->rect().width);
    s.height = std::fabs(rect->rect().height);
    // Measured at full size: a counter that shrinks with every coin reads worse than "1.2M".
    const TextLayoutResult r = TextLayout::Run(digits, s, Graphics::fonts());
    return r.preferredWidth <= s.width + 0.01f ? digits : Short(aAmount);
}

void MoneyText::ShowCounter(Text& aLabel, int aAmount) { aLabel.SetText(Counter(aLabel, aAmount)); }
