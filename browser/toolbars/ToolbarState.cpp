/*
 * Checks, reads and rewrites the digit text of the toolbar layout, without touching a widget.
 * plan() turns a text into the settings a window applies, after swapping an invalid one for the
 * default; the with... functions and fromEditor return a changed copy. Positions count from 1
 * throughout, while the string's own indexes count from 0.
 */
#include "browser/toolbars/ToolbarState.h"

namespace tw::browser {

// Slots all shown, text and icons, tooltips on, equal width off, then 1, 3, 5, 7: the four bands
// in id order, each visible.
const QString ToolbarState::defaultState = QStringLiteral("111111111111111210135711");

bool ToolbarState::isValid(const QString& state) {
    if (state.trimmed().isEmpty() || state.size() != 24) return false;
    int digit[25] = {};
    for (int pos = 1; pos <= 24; ++pos) {
        const QChar c = state.at(pos - 1);
        // Compared as plain ASCII, since digitValue() below would also accept the digits of other
        // scripts.
        if (c < '0' || c > '9') return false;
        digit[pos] = c.digitValue();
    }
    auto within = [&](int from, int to, int max) {
        for (int pos = from; pos <= to; ++pos) {
            if (digit[pos] > max) return false;
        }
        return true;
    };
    if (!within(1, 15, 1) || !within(16, 16, 2) || !within(17, 18, 1) || !within(19, 22, 7) ||
        !within(23, 24, 1)) {
        return false;
    }
    // Each band named once.
    bool seen[kBands] = {};
    // Four positions and four possible bands: with no repeat, every band is named. Digits 2 and 3
    // are both band 1, so they cannot stand together.
    for (int pos = 19; pos <= 22; ++pos) {
        const int band = digit[pos] / 2;
        if (seen[band]) return false;
        seen[band] = true;
    }
    return true;
}

QString ToolbarState::validOrDefault(const QString& state) {
    return isValid(state) ? state : defaultState;
}

QString ToolbarState::bandKey(int band) {
    static const char* keys[kBands] = {"Menubar", "Toolbar", "Address", "Links"};
    return band >= 0 && band < kBands ? QString::fromLatin1(keys[band]) : QString();
}

int ToolbarState::bandOfKey(const QString& key) {
    for (int band = 0; band < kBands; ++band) {
        if (bandKey(band) == key) return band;
    }
    return -1;
}

QString ToolbarState::bandItem(int band) {
    static const char* items[kBands] = {"MenuBar", "Navigation Toolbar", "Location Toolbar",
                                        "Links Toolbar"};
    return band >= 0 && band < kBands ? QString::fromLatin1(items[band]) : QString();
}

int ToolbarState::digit(const QString& state, int position) {
    // A position outside the text reads as 0, so short texts need no check by the caller.
    if (position < 1 || position > state.size()) return 0;
    const int d = state.at(position - 1).digitValue();
    return d < 0 ? 0 : d;
}

QString ToolbarState::withDigit(const QString& state, int position, int digit) {
    QString out = state;
    // `digit` must be 0 to 9, as it becomes one character; a position outside the text changes
    // nothing.
    if (position >= 1 && position <= out.size()) out[position - 1] = QChar('0' + digit);
    return out;
}

ToolbarState::Plan ToolbarState::plan(const QString& given) {
    const QString state = validOrDefault(given);
    Plan p;
    for (int slot = 1; slot <= 15; ++slot) {
        if (digit(state, slot) == 1) p.shownSlots.append(slot);
    }
    p.appearance = digit(state, 16);
    // Indexed by appearance: 0 gives text mode 2, 1 gives 1 and 2 gives 0. Validation has kept the
    // digit within 0 to 2.
    static const int textModes[3] = {2, 1, 0};
    p.textMode = textModes[p.appearance];
    if (p.appearance == 2) {
        p.logoWidth = 90;
        p.logoHeight = 46;
    } else {
        p.logoWidth = 70;
        p.logoHeight = 32;
    }
    p.tooltips = digit(state, 17) == 1;
    p.equalWidth = digit(state, 18) == 1;
    for (int pos = 19; pos <= 22; ++pos) {
        const int d = digit(state, pos);
        // Half the digit is the band and its lowest bit the visibility: 5 is band 2, shown; 4 is
        // the same band, hidden.
        p.bandOrder.append(d / 2);
        p.bandVisible[d / 2] = d % 2 == 1;
    }
    p.statusBar = digit(state, 23) == 1;
    p.logo = digit(state, 24) == 1;
    return p;
}

QString ToolbarState::withBandVisible(const QString& state, int band, bool visible) {
    for (int pos = 19; pos <= 22; ++pos) {
        if (digit(state, pos) / 2 == band)
            return withDigit(state, pos, 2 * band + (visible ? 1 : 0));
    }
    return state;
}

QString ToolbarState::fromEditor(const QString& before, const QList<bool>& slotShown,
                                 int appearance, bool tooltips, bool equalWidth) {
    QString out = validOrDefault(before);
    // Slots beyond the end of a short list keep their digit from `before`.
    for (int slot = 1; slot <= 15 && slot <= slotShown.size(); ++slot) {
        out = withDigit(out, slot, slotShown[slot - 1] ? 1 : 0);
    }
    out = withDigit(out, 16, appearance);
    out = withDigit(out, 17, tooltips ? 1 : 0);
    return withDigit(out, 18, equalWidth ? 1 : 0);
}

}  // namespace tw::browser
