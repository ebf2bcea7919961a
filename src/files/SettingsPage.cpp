#include "SettingsPage.h"

#include <algorithm>

namespace {

/// A radio group takes an index past its last item as its last item and one below 0 as no
/// choice.
int RadioGroupIndex(int index, int count)
{
    return std::clamp(index, -1, count - 1);
}

/// A list box selects an index in its list and nothing for any other.
int ListBoxIndex(int index, int count)
{
    return index >= 0 && index < count ? index : -1;
}

} // namespace

SettingsPage AsTheControlsTakeIt(SettingsPage page)
{
    for (InputSettings &input : page.Inputs) {
        input.BemTip = RadioGroupIndex(input.BemTip, SettingsPageItems::BemTip);
        input.BemEl = RadioGroupIndex(input.BemEl, SettingsPageItems::BemEl);
    }
    page.MbParitas = RadioGroupIndex(page.MbParitas, SettingsPageItems::MbParitas);
    page.MbSebesseg = ListBoxIndex(page.MbSebesseg, SettingsPageItems::MbSebesseg);
    return page;
}
