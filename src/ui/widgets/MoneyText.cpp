#include "ui/widgets/MoneyText.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Context.h"

#include "platform/render/Graphics.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "util/IntExtension.h"
#include "platform/Text.h"

namespace {
// Whether so many digits fit a label. Digits share one width in the game's font, so the answer depends on
// their count, not their values: the counter measures once per length instead of on every frame of a count.
struct DigitsFit {
    std::size_t length;
    int size;
    bool bold;
    float width;
    std::uint64_t fontGeneration;
    bool fits;
};
struct MoneyTextState {
    std::vector<DigitsFit> fits;
};
} // namespace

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
    const std::uint64_t generation = Graphics::fontGeneration();
    std::vector<DigitsFit>& known = Context::Get<MoneyTextState>().fits;
    for (const DigitsFit& f : known)
        if (f.length == digits.size() && f.size == s.fontSize && f.bold == s.bold && f.width == s.width && f.fontGeneration == generation)
            return f.fits ? digits : Short(aAmount);
    // Measured at full size: a counter that shrinks with every coin reads worse than "1.2M".
    const TextLayoutResult r = TextLayout::Run(digits, s, Graphics::fonts());
    const bool fits = r.preferredWidth <= s.width + 0.01f;
    if (known.size() >= 32) known.clear();
    known.push_back({digits.size(), s.fontSize, s.bold, s.width, generation, fits});
    return fits ? digits : Short(aAmount);
}

void MoneyText::ShowCounter(Text& aLabel, int aAmount) { aLabel.SetText(Counter(aLabel, aAmount)); }
